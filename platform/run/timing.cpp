#include "run/timing.h"

#include <cmath>
#include <limits>

namespace plat {

namespace {
constexpr std::int64_t kMaxPeriodMs = std::numeric_limits<std::int32_t>::max();

int sanitizedRate(int rate) { return (rate >= 1 && rate <= 1000) ? rate : 60; }
}  // namespace

std::uint32_t ProgramClock::millis() {
  // Kept to its low 32 bits: the clock wraps like the one it stands for.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(micros() / 1000));
}

std::int64_t timerPeriodMs(double rate) {
  if (std::isnan(rate)) return 1;
  if (rate <= 0) return kMaxPeriodMs;
  const double period = std::trunc(1000.0 / rate);
  if (period < 1) return 1;
  if (period > static_cast<double>(kMaxPeriodMs)) return kMaxPeriodMs;
  return static_cast<std::int64_t>(period);
}

FrameTimer::FrameTimer(double rate, std::uint32_t nowMs) : period_(timerPeriodMs(rate)), lastRead_(nowMs) {}

void FrameTimer::advance(std::uint32_t nowMs) {
  // Unsigned difference: correct across the 32-bit wrap.
  elapsed_ += static_cast<std::uint32_t>(nowMs - lastRead_);
  lastRead_ = nowMs;
}

int FrameTimer::wait(Clock& clock) {
  advance(clock.millis());
  while (elapsed_ / period_ <= ticksSeen_) {
    const std::int64_t nextTick = (ticksSeen_ + 1) * period_;
    clock.sleepMicros((nextTick - elapsed_) * 1000);
    advance(clock.millis());
  }
  const std::int64_t ticks = elapsed_ / period_;
  const std::int64_t came = ticks - ticksSeen_;
  ticksSeen_ = ticks;
  return came > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(came);
}

void PacedPresent::start(std::uint32_t nowMs, int rate) {
  rate_ = sanitizedRate(rate);
  wholeMs_ = 1000 / rate_;
  remainderStep_ = 1000 % rate_;
  remainder_ = 0;
  target_ = nowMs;
}

void PacedPresent::wait(Clock& clock) {
  target_ += static_cast<std::uint32_t>(wholeMs_);
  remainder_ += remainderStep_;
  if (remainder_ >= rate_) {
    remainder_ -= rate_;
    target_ += 1;
  }
  const std::uint32_t now = clock.millis();
  const auto ahead = static_cast<std::int32_t>(target_ - now);
  if (ahead > 0) {
    clock.sleepMicros(static_cast<std::int64_t>(ahead) * 1000);
  } else {
    target_ = now;  // late: start again from now, catching nothing up
  }
}

void RefreshWait::presented(std::int64_t nowMicros) {
  previous_ = nowMicros;
  havePrevious_ = true;
}

void RefreshWait::wait(Clock& clock, std::int64_t periodMicros) {
  if (!havePrevious_) return;
  const std::int64_t due = previous_ + periodMicros;
  const std::int64_t now = clock.micros();
  if (now < due) clock.sleepMicros(due - now);
}

std::int64_t refreshPeriodMicros(int rate) {
  const std::int64_t r = sanitizedRate(rate);
  return (1000000 + r - 1) / r;
}

void pauseMs(Clock& clock, int ms) {
  if (ms > 0) clock.sleepMicros(static_cast<std::int64_t>(ms) * 1000);
}

}  // namespace plat
