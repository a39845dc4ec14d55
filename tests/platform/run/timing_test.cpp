// Frame timers, the paced present and the refresh wait, on a fake clock.
#include "run/timing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace plat {
namespace {

// A clock that moves only when slept on or advanced by the test ("the game
// worked for a while"); records every sleep.
class FakeClock : public Clock {
 public:
  explicit FakeClock(std::int64_t startMs = 0) : micros_(startMs * 1000) {}
  std::uint32_t millis() override { return static_cast<std::uint32_t>(micros_ / 1000); }
  std::int64_t micros() override { return micros_; }
  void sleepMicros(std::int64_t us) override {
    sleeps.push_back(us);
    micros_ += us;
  }
  void work(std::int64_t ms) { micros_ += ms * 1000; }

  std::vector<std::int64_t> sleeps;

 private:
  std::int64_t micros_;
};

TEST(TimerPeriod, TruncatesAndKeepsEveryRateSafe) {
  struct Case {
    double rate;
    std::int64_t period;
  };
  const Case cases[] = {
      {40, 25},
      {50, 20},
      {60, 16},
      {30, 33},
      {1000, 1},
      {1, 1000},
      {0.5, 2000},
      // No division by zero, no spinning timer, no conversion of NaN:
      {3000, 1},
      {0, std::numeric_limits<std::int32_t>::max()},
      {-5, std::numeric_limits<std::int32_t>::max()},
      {std::nan(""), 1},
      {1e-12, std::numeric_limits<std::int32_t>::max()},
  };
  for (const Case& c : cases) EXPECT_EQ(timerPeriodMs(c.rate), c.period) << "rate " << c.rate;
}

TEST(FrameTimer, WaitsForTheNextTickAndCountsMissedOnesWithoutMakingThemUp) {
  FakeClock clock(1000);
  FrameTimer timer(40, clock.millis());  // ticks at 1025, 1050, 1075, ...

  EXPECT_EQ(timer.wait(clock), 1);
  EXPECT_EQ(clock.millis(), 1025u);

  clock.work(10);  // a short frame: sleeps the rest of the period
  EXPECT_EQ(timer.wait(clock), 1);
  EXPECT_EQ(clock.millis(), 1050u);

  clock.work(60);  // overran two ticks (1075, 1100): returns at once
  clock.sleeps.clear();
  EXPECT_EQ(timer.wait(clock), 2);
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_EQ(clock.millis(), 1110u);

  // The next wait goes to the next tick on the grid, not 25 ms from now.
  EXPECT_EQ(timer.wait(clock), 1);
  EXPECT_EQ(clock.millis(), 1125u);
}

TEST(FrameTimer, KeepsTicking_AcrossTheWrapOfTheMillisecondClock) {
  FakeClock clock(0xFFFFFFF0u);  // 16 ms before the wrap
  FrameTimer timer(50, clock.millis());
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(timer.wait(clock), 1);
    EXPECT_EQ(clock.millis(), static_cast<std::uint32_t>(0xFFFFFFF0u + 20u * i));
  }
}

TEST(PacedPresent, SixtyPresentsTakeExactlyOneSecond) {
  FakeClock clock(5000);
  PacedPresent paced;
  paced.start(clock.millis(), 60);
  std::vector<std::uint32_t> times;
  for (int i = 0; i < 60; ++i) {
    paced.wait(clock);
    times.push_back(clock.millis() - 5000);
  }
  EXPECT_EQ(times.back(), 1000u);
  // 16 ms a call, plus 1 ms whenever the remainder (40 a call) reaches 60.
  const std::vector<std::uint32_t> first{16, 33, 50, 66, 83, 100};
  EXPECT_EQ(std::vector<std::uint32_t>(times.begin(), times.begin() + 6), first);
}

TEST(PacedPresent, ALateFrameIsNotCaughtUp) {
  FakeClock clock;
  PacedPresent paced;
  paced.start(clock.millis(), 60);
  paced.wait(clock);  // target 16
  paced.wait(clock);  // target 33
  EXPECT_EQ(clock.millis(), 33u);

  clock.work(100);  // now 133, the next target (50) long gone
  clock.sleeps.clear();
  paced.wait(clock);
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_EQ(clock.millis(), 133u);

  // Pacing resumes from the late frame: no burst of quick presents.
  paced.wait(clock);
  EXPECT_EQ(clock.millis(), 133u + 16u);
  paced.wait(clock);
  EXPECT_EQ(clock.millis(), 133u + 16u + 17u);
}

TEST(PacedPresent, PacesAcrossTheWrapOfTheMillisecondClock) {
  FakeClock clock(0xFFFFFFFFu - 100);
  PacedPresent paced;
  paced.start(clock.millis(), 60);
  for (int i = 0; i < 60; ++i) paced.wait(clock);
  EXPECT_EQ(clock.millis(), static_cast<std::uint32_t>(0xFFFFFFFFu - 100 + 1000));
  EXPECT_EQ(clock.micros(), (0xFFFFFFFFll - 100 + 1000) * 1000);
}

TEST(RefreshWait, NeverReturnsSoonerThanOnePeriodAfterThePreviousPresent) {
  FakeClock clock;
  RefreshWait refresh;
  const std::int64_t period = refreshPeriodMicros(60);
  EXPECT_EQ(period, 16667);

  refresh.wait(clock, period);  // the first present does not wait
  EXPECT_TRUE(clock.sleeps.empty());
  refresh.presented(clock.micros());

  clock.work(5);
  refresh.wait(clock, period);
  EXPECT_EQ(clock.micros(), period);
  refresh.presented(clock.micros());

  clock.work(40);  // a slow frame: no sleep, and nothing owed afterwards
  clock.sleeps.clear();
  refresh.wait(clock, period);
  EXPECT_TRUE(clock.sleeps.empty());
}

TEST(Pause, SleepsOnlyForPositiveTimes) {
  FakeClock clock;
  pauseMs(clock, -20);
  pauseMs(clock, 0);
  EXPECT_TRUE(clock.sleeps.empty());
  pauseMs(clock, 200);
  EXPECT_EQ(clock.millis(), 200u);
}

TEST(ProgramClock, StartsAtZeroHoweverLongTheSystemHasBeenUp) {
  // System clocks that read negative as 32-bit signed milliseconds (up
  // 2^31 ms and more: 24.9 days), about to wrap, or counting from far away.
  const std::int64_t systemStarts[] = {0, (1ll << 31) + 500, 0xFFFFFFF0ll, 1ll << 40};
  for (const std::int64_t start : systemStarts) {
    FakeClock system(start);
    ProgramClock clock(system);
    EXPECT_EQ(clock.millis(), 0u) << start;
    EXPECT_EQ(clock.micros(), 0) << start;
    system.work(41);  // the race's footprint rule needs (clock - 0) > 40 here
    EXPECT_EQ(static_cast<std::int32_t>(clock.millis()), 41) << start;
    pauseMs(clock, 200);  // sleeping goes to the system's clock
    EXPECT_EQ(system.sleeps, std::vector<std::int64_t>{200000}) << start;
    EXPECT_EQ(clock.millis(), 241u) << start;
    system.work((1ll << 32) - 241);  // 49.7 days of one run: wraps like any 32-bit clock
    EXPECT_EQ(clock.millis(), 0u) << start;
    EXPECT_EQ(clock.micros(), (1ll << 32) * 1000) << start;
  }
}

}  // namespace
}  // namespace plat
