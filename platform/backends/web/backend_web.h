// backend_web.h — the backend in a web page (WebAssembly).
//
// Contract
//   The page's canvas element (Module.canvas, else the page's first canvas)
//   shows the back buffer, one putImageData per present. The page's keyboard
//   events become keys with the window backend's codes (web_keys.h); the
//   page losing focus lets go of held keys. Every wait (sleep, a wait for an
//   event, a retrace present, which waits for the next animation frame)
//   yields to the browser through Asyncify, so a game's blocking loop runs
//   unchanged. The clock counts from the backend's creation, the program's
//   start (performance.now underneath), and leaves out the time the page was
//   hidden: while hidden (Page Visibility) the clock stands still, no wait
//   ends (one that falls due ends when the page shows again), and held keys
//   are let go, so a game goes on where it was, with nothing to catch up.
//   The page hears of it through Module.arcadePaused(hidden), when it
//   defines it, while a game runs.
//
//   Module.arcadeKey(down, code, key) presses (down true) or releases a key
//   as a keyboard event with that code and key value would: the page's
//   on-screen buttons.
//
//   Between two runs of a game the page is told that the game ended
//   (Module.arcadeEnded(status), when the page defines it) and waitRestart()
//   yields until the page calls Module.arcadeRestart().
//
//   Module.arcadeState() gives the running game's state as an object, the
//   fields of its trace line (platform/trace.h): ms, the game's clock, and
//   the game's own fields.
//
//   For measuring, Module.arcadeFrames holds, for each of the last 1000
//   presents, the milliseconds the game ran since the previous present, its
//   waits left out (`work`: its update and drawing), and the milliseconds
//   the present itself took (`present`); a run starts it afresh.
#pragma once

#include <cstdint>
#include <vector>

#include "input/held_keys.h"
#include "run/backend.h"

namespace plat {

class WebBackend final : public Backend {
 public:
  WebBackend();
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  std::uint32_t millis() override;
  std::int64_t micros() override;
  void sleepMicros(std::int64_t us) override;

  void openWindow(int width, int height, const std::string& title) override;
  void setTitle(const std::string& title) override;
  void show(const Canvas& canvas, bool waitForRetrace) override;
  bool canWaitForRetrace() const override { return true; }
  int displayRefreshRate() const override { return 0; }
  void pumpEvents(Input& input) override;
  void waitForEvent() override;

  // A run is starting: forget keys and events left from the previous one.
  void beginRun();
  // Tells the page the run ended with `status` and yields until it asks for
  // another.
  void waitRestart(int status);

 private:
  // Every wait of the browser's is framed by these, so that the time the
  // game itself runs can be told from the time it waits.
  void yielding();
  void wokeUp();

  double startMs_;
  double wokeAtMs_;
  double busyMs_ = 0;
  HeldKeys heldKeys_;
  std::vector<std::uint32_t> rgba_;
};

}  // namespace plat
