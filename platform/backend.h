// backend.h — what the platform needs from a window system.
//
// Contract
//   A backend opens the one window, shows finished back buffers, turns the
//   window system's events into Input, and supplies the clock and sleeping
//   (Clock, timing.h). The platform's free functions do all the rest on top
//   of it, so the SDL2 window and the headless backend differ only here.
//   Nothing waits by spinning: sleepMicros and waitForEvent block.
#pragma once

#include <stdexcept>
#include <string>

#include "timing.h"

namespace plat {

class Canvas;
class Input;

// A window could not be opened; what() is the reason.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Backend : public Clock {
 public:
  // Opens (or reopens) a width x height window; throws WindowError.
  virtual void openWindow(int width, int height, const std::string& title) = 0;
  virtual void setTitle(const std::string& title) = 0;
  // Shows the canvas. waitForRetrace only when canWaitForRetrace().
  virtual void show(const Canvas& canvas, bool waitForRetrace) = 0;
  virtual bool canWaitForRetrace() const = 0;
  // The display's refresh rate in Hz, or 0 when unknown.
  virtual int displayRefreshRate() const = 0;
  // Takes in every pending window event.
  virtual void pumpEvents(Input& input) = 0;
  // Takes in the events that came before a wait for a key began, for the
  // wait's flush to forget; events that come later are left for pumpEvents.
  // A real window has only had those yet, so by default all of them.
  virtual void pumpEventsBeforeWait(Input& input) { pumpEvents(input); }
  // Blocks until an event may be pending (it may return early; callers pump
  // and ask again).
  virtual void waitForEvent() = 0;
};

}  // namespace plat
