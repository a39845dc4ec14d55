// timing.h — frame timers, paced presents and pauses over an abstract clock.
//
// Contract
//   All waiting arithmetic lives here, written once over Clock, so a real
//   window and the headless virtual clock pace identically and a fake clock
//   can test it. Clock::millis() is the 32-bit millisecond clock and may wrap
//   at any moment: every comparison here uses wrap-safe differences.
//   Sleeping goes through Clock::sleepMicros, which never spins.
//
//   FrameTimer: ticks every trunc(1000 / rate) ms from its creation (at least
//     1 ms). wait() sleeps until at least one tick has come since the previous
//     wait and returns how many came; missed ticks are not made up.
//   PacedPresent: a target advancing by 1000 / rate ms per call, split into
//     whole ms plus a running remainder (16 ms + 1 ms every time the remainder,
//     raised by 40, reaches 60, at rate 60), so `rate` calls take exactly
//     1000 ms. A call sleeps until the target; when it is already late the
//     target moves to now and nothing is caught up.
//   RefreshWait: never lets a present return sooner than one refresh period
//     after the previous present, for displays that cannot wait for the
//     vertical retrace.
#pragma once

#include <cstdint>

namespace plat {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the system started (or a run's origin); wraps.
  virtual std::uint32_t millis() = 0;
  // Monotonic microseconds from any origin; finer pacing than millis().
  virtual std::int64_t micros() = 0;
  // Sleeps at least us microseconds; a virtual clock moves on instead.
  virtual void sleepMicros(std::int64_t us) = 0;
};

class ProgramClock : public Clock {
 public:
  // The system's clock must outlive this one.
  explicit ProgramClock(Clock& system) : system_(system), origin_(system.micros()) {}
  std::uint32_t millis() override;
  std::int64_t micros() override { return system_.micros() - origin_; }
  void sleepMicros(std::int64_t us) override { system_.sleepMicros(us); }

 private:
  Clock& system_;
  std::int64_t origin_;
};

// Period of a timer of `rate` ticks per second: trunc(1000 / rate), kept to
// 1 ms .. 2^31 - 1 ms so that no rate (zero, negative, NaN, huge) divides by
// zero or spins: a rate of 0 or less never really ticks, NaN and rates above
// 1000 tick every millisecond.
std::int64_t timerPeriodMs(double rate);

class FrameTimer {
 public:
  FrameTimer(double rate, std::uint32_t nowMs);

  std::int64_t periodMs() const { return period_; }
  // Sleeps until a tick has come since the previous wait; returns the ticks.
  int wait(Clock& clock);

 private:
  void advance(std::uint32_t nowMs);

  std::int64_t period_;
  std::uint32_t lastRead_;
  std::int64_t elapsed_ = 0;  // ms since creation, immune to the clock's wrap
  std::int64_t ticksSeen_ = 0;
};

class PacedPresent {
 public:
  // Sets the first target to now; rate is the window's refresh rate (60 when
  // out of 1..1000).
  void start(std::uint32_t nowMs, int rate);
  void wait(Clock& clock);

 private:
  std::uint32_t target_ = 0;
  int wholeMs_ = 16;
  int remainderStep_ = 40;
  int rate_ = 60;
  int remainder_ = 0;
};

class RefreshWait {
 public:
  void presented(std::int64_t nowMicros);
  void wait(Clock& clock, std::int64_t periodMicros);
  void reset() { havePrevious_ = false; }

 private:
  bool havePrevious_ = false;
  std::int64_t previous_ = 0;
};

// One refresh period in microseconds, rounded up (16667 at 60 Hz); 60 Hz for
// rates out of 1..1000.
std::int64_t refreshPeriodMicros(int rate);

// Sleeps ms milliseconds; a negative value does nothing.
void pauseMs(Clock& clock, int ms);

}  // namespace plat
