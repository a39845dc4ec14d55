// The build keeps the rounding the rules ask for: a * b rounded to a float,
// then the subtraction rounded, even where the CPU could fuse the two.
#include <gtest/gtest.h>

#include <cmath>

#include "animal.h"

namespace stackband {

float leanedXBuiltForFma(float belowX, float speed);

namespace {

TEST(FloatRounding, AMultiplyAndASubtractionAreRoundedSeparatelyOnAnFmaTarget) {
#ifndef ARCADE_FMA_TARGET
  GTEST_SKIP() << "this compiler or target builds no code with fused multiply-add";
#else
#if defined(__x86_64__) || defined(__i386__)
  if (!__builtin_cpu_supports("fma")) GTEST_SKIP() << "this CPU has no fused multiply-add";
#endif
  struct Case {
    float belowX, speed;
  };
  const Case cases[] = {
      {6.0f, std::nextafter(1.0f, 2.0f)},  // v * 6 is not a float: the two roundings differ
      {533.0f, 4.9f},
      {-50.0f, -0.04f * 3},
      {850.0f, 0.98f * 0.98f},
  };
  int fusedWouldDiffer = 0;
  for (const Case& c : cases) {
    volatile float product = c.speed * kLean;  // rounded to a float on its own
    const float separately = c.belowX - product;
    EXPECT_EQ(leanedXBuiltForFma(c.belowX, c.speed), separately) << c.belowX << " - " << c.speed << " * 6";
    fusedWouldDiffer += std::fma(-c.speed, kLean, c.belowX) != separately;
  }
  EXPECT_GT(fusedWouldDiffer, 0) << "no case tells a fused result from a separately rounded one";
#endif
}

}  // namespace
}  // namespace stackband
