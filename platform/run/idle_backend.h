// idle_backend.h — the backend of the platform between runs.
//
// Contract
//   Outside a run the free functions of platform.h still act on a backend:
//   this one. It has no display and no input: opening a window or showing
//   the canvas does nothing, no event ever comes. Its clock is
//   virtual, as a headless run's: it starts at 0 ms and moves only by
//   sleepMicros. A wait for an event can never end, so waitForEvent throws
//   StopRun{"script exhausted"}, as a headless run whose script has ended.
#pragma once

#include <cstdint>
#include <string>

#include "run/backend.h"

namespace plat {

class IdleBackend final : public Backend {
 public:
  std::uint32_t millis() override { return static_cast<std::uint32_t>(virtualMicros_ / 1000); }
  std::int64_t micros() override { return virtualMicros_; }
  void sleepMicros(std::int64_t us) override {
    if (us > 0) virtualMicros_ += us;
  }

  void openWindow(int, int, const std::string&) override {}
  void setTitle(const std::string&) override {}
  void show(const Canvas&, bool) override {}
  bool canWaitForRetrace() const override { return false; }
  int displayRefreshRate() const override { return 0; }
  void pumpEvents(Input&) override {}
  void pumpEventsBeforeWait(Input&) override {}
  void waitForEvent() override { throw StopRun{"script exhausted"}; }

 private:
  std::int64_t virtualMicros_ = 0;
};

}  // namespace plat
