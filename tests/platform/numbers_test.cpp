#include "numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Numbers, IntToText) {
  EXPECT_EQ(plat::intToText(0), "0");
  EXPECT_EQ(plat::intToText(-3), "-3");
  EXPECT_EQ(plat::intToText(1234567), "1234567");
  EXPECT_EQ(plat::intToText(-2147483648LL), "-2147483648");
}

TEST(Numbers, ToIntTruncatesTowardZeroAndIsDefinedEverywhere) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double in;
    std::int32_t out;
  } cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {-0.5, 0},
      {std::nan(""), 0},
      {inf, 2147483647},
      {-inf, -2147483647 - 1},
      {3e9, 2147483647},
      {-3e9, -2147483647 - 1},
      {2147483647.5, 2147483647},
      {-2147483648.9, -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::toInt(c.in), c.out) << c.in;
}

TEST(Numbers, DegreeTrigonometryIsExactAtQuarterTurns) {
  EXPECT_EQ(plat::sinDeg(0), 0.0);
  EXPECT_EQ(plat::sinDeg(90), 1.0);
  EXPECT_EQ(plat::sinDeg(180), 0.0);
  EXPECT_EQ(plat::sinDeg(-90), -1.0);
  EXPECT_EQ(plat::cosDeg(90), 0.0);
  EXPECT_EQ(plat::cosDeg(180), -1.0);
  EXPECT_EQ(plat::cosDeg(2000 - 1800), plat::cosDeg(2000));
  EXPECT_NEAR(plat::sinDeg(30), 0.5, 1e-15);
  EXPECT_NEAR(plat::cosDeg(-60), 0.5, 1e-15);
  EXPECT_NEAR(plat::sinDeg(360.0 * 2778 + 30), 0.5, 1e-12);
  EXPECT_TRUE(std::isnan(plat::sinDeg(std::nan(""))));
}

TEST(Numbers, ArcTangentTakesYFirstAndGivesDegrees) {
  EXPECT_DOUBLE_EQ(plat::atan2Deg(1, 0), 90.0);
  EXPECT_DOUBLE_EQ(plat::atan2Deg(0, -1), 180.0);
  EXPECT_DOUBLE_EQ(plat::atan2Deg(-1, -1), -135.0);
  EXPECT_DOUBLE_EQ(plat::atan2Deg(0, 1), 0.0);
}

}  // namespace
