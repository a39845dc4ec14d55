// The build keeps the rounding the rules ask for: a * b rounded to a float,
// then the subtraction rounded, even where the CPU could fuse the two.
#include <gtest/gtest.h>

#include <cmath>

#include "tier.h"

namespace stackband {

float leaned_x_built_for_fma(float below_x, float v);

namespace {

TEST(FloatRounding, AMultiplyAndASubtractionAreRoundedSeparatelyOnAnFmaTarget) {
#ifndef ARCADE_FMA_TARGET
  GTEST_SKIP() << "this compiler or target builds no code with fused multiply-add";
#else
#if defined(__x86_64__) || defined(__i386__)
  if (!__builtin_cpu_supports("fma")) GTEST_SKIP() << "this CPU has no fused multiply-add";
#endif
  struct Case {
    float below_x, v;
  };
  const Case cases[] = {
      {6.0f, std::nextafter(1.0f, 2.0f)},  // v * 6 is not a float: the two roundings differ
      {533.0f, 4.9f},
      {-50.0f, -0.04f * 3},
      {850.0f, 0.98f * 0.98f},
  };
  int fusedWouldDiffer = 0;
  for (const Case& c : cases) {
    volatile float product = c.v * kLean;  // rounded to a float on its own
    const float separately = c.below_x - product;
    EXPECT_EQ(leaned_x_built_for_fma(c.below_x, c.v), separately) << c.below_x << " - " << c.v << " * 6";
    fusedWouldDiffer += std::fma(-c.v, kLean, c.below_x) != separately;
  }
  EXPECT_GT(fusedWouldDiffer, 0) << "no case tells a fused result from a separately rounded one";
#endif
}

}  // namespace
}  // namespace stackband
