#include "numbers/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Random, StepsFromInitialState) {
  plat::Random rng;
  const std::vector<std::int32_t> expected = {224942860, 539475828, 650989866, 1951098782, 1446483090, 2049422479};
  for (std::int32_t want : expected) EXPECT_EQ(rng.step(), want);
}

TEST(Random, RealTakesTwoStepsAndMasksBothHalves) {
  plat::Random rng;
  EXPECT_DOUBLE_EQ(rng.real(), 0.4189887270692887);
  EXPECT_EQ(rng.state(), 539475828);
  EXPECT_DOUBLE_EQ(rng.real(), 0.21256311710331344);
  EXPECT_DOUBLE_EQ(rng.real(), 0.694284713397524);
}

TEST(Random, IntegerIncludesBothBoundsInEitherOrder) {
  plat::Random up;
  for (int want : {13, 7, 22, 4, 18}) EXPECT_EQ(up.integer(0, 32), want);
  plat::Random down;
  for (int want : {-2, -6, 4, -7, 1}) EXPECT_EQ(down.integer(10, -10), want);

  plat::Random rng;
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = rng.integer(3, 1);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    sawLow |= v == 1;
    sawHigh |= v == 3;
  }
  EXPECT_TRUE(sawLow && sawHigh);
}

TEST(Random, EveryIntegerCallTakesTwoSteps) {
  plat::Random a, b;
  a.integer(5, 5);
  a.integer(-2147483647 - 1, 2147483647);
  b.step();
  b.step();
  b.step();
  b.step();
  EXPECT_EQ(a.state(), b.state());
}

TEST(Random, ExtremeBoundsStayInRange) {
  plat::Random rng;
  for (int i = 0; i < 1000; ++i) {
    const int v = rng.integer(-2147483647 - 1, 2147483647);
    (void)v;  // any int is in range; the point is no overflow under the sanitizers
  }
  SUCCEED();
}

TEST(Random, ResetReturnsToTheInitialState) {
  plat::Random rng;
  rng.integer(0, 100);
  rng.reset();
  EXPECT_EQ(rng.state(), 4660);
}

}  // namespace
