// backend_headless.h — the backend without a display.
//
// Contract
//   A virtual clock that moves only when the game waits, so a run goes as
//   fast as the machine allows and every run of one script is identical.
//   The clock starts at 0 ms. The window is a size and nothing more.
//   Scripted events for frame N become pending right after the N-th show
//   (frame 0: from the start); pumpEvents hands pending events to Input.
//   An event of frame N stands for a key pressed after seeing frame N, so a
//   wait for a key that directly follows the N-th show (no pump since) gets
//   frame N's events after its own flush: pumpEventsBeforeWait hands over
//   only the events pending from before that show (frame 0's too).
//   waitForEvent, called only while the game waits for a key, makes the next
//   scripted frame's events pending at once (one 60 Hz frame, 16.667 ms, of
//   virtual time later), and throws StopRun{"script exhausted"} when there are
//   none left. show() counts frames, calls onPresent, writes the trace line
//   (frame, ms and the game's fields, Backend::traceGame) and throws
//   StopRun{"frame limit"} after the last allowed frame. A stall (stallAfter,
//   stallMs) moves the clock on by stallMs inside the present of that frame,
//   after its trace line, as a busy machine or a dragged window holds a game.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <vector>

#include "backends/headless/script.h"
#include "platform/picture.h"
#include "run/backend.h"

namespace plat {

class HeadlessBackend : public Backend {
 public:
  struct Settings {
    std::vector<ScriptEvent> script;  // sorted by frame
    int maxFrames = 0;                // 0 or less: no limit
    std::function<void(int frame, const Picture& picture)> onPresent;
    std::ostream* trace = nullptr;
    int stallAfter = 0;  // the frame whose present stalls; 0: none
    std::int64_t stallMs = 0;
  };

  explicit HeadlessBackend(Settings settings);

  std::uint32_t millis() override { return static_cast<std::uint32_t>(virtualMicros_ / 1000); }
  std::int64_t micros() override { return virtualMicros_; }
  void sleepMicros(std::int64_t us) override;

  void openWindow(int width, int height, const std::string& title) override;
  void setTitle(const std::string& title) override { title_ = title; }
  void show(const Canvas& canvas, bool waitForRetrace) override;
  bool canWaitForRetrace() const override { return false; }
  int displayRefreshRate() const override { return 0; }
  void pumpEvents(Input& input) override;
  void pumpEventsBeforeWait(Input& input) override;
  void waitForEvent() override;

  int frames() const { return frames_; }
  const std::string& title() const { return title_; }

 private:
  void releaseUpTo(int frame);
  void deliver(Input& input, std::size_t count);

  Settings settings_;
  std::int64_t virtualMicros_ = 0;
  int frames_ = 0;
  std::size_t nextEvent_ = 0;
  std::vector<ScriptEvent> pending_;
  std::size_t releasedByLastShow_ = 0;  // where pending_'s events of the latest show begin
  std::string title_;
};

}  // namespace plat
