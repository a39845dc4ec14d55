// The rotation's cosine and sine: the table of whole degrees gives the bits
// sinDeg and cosDeg give, for every whole angle the games can reach and far
// beyond, and any other angle is left to them.
#include "canvas/turn.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/numbers.h"

namespace plat {
namespace {

// Bits, so that -0 and +0 (and NaNs) count as different.
void expectSameBits(double angle) {
  const Turn t = turnOf(angle);
  ASSERT_EQ(std::bit_cast<std::uint64_t>(t.cos), std::bit_cast<std::uint64_t>(cosDeg(angle))) << angle;
  ASSERT_EQ(std::bit_cast<std::uint64_t>(t.sin), std::bit_cast<std::uint64_t>(sinDeg(angle))) << angle;
}

TEST(Turn, GivesTheBitsOfSinDegAndCosDeg) {
  for (int k = -100000; k <= 100000; ++k) expectSameBits(k);
  // The ends of the table's range and beyond it.
  for (double big : {2147483647.0, 2147483648.0, 4294967296.0 * 360 + 30, 1e15, 1e300})
    for (double angle : {big, -big, big - 1, -(big - 1)}) expectSameBits(angle);
  const double inf = std::numeric_limits<double>::infinity();
  for (double angle : {-0.0, 0.5, -0.5, 29.999999999999996, 359.5, 1e-300, inf, -inf}) expectSameBits(angle);
  const Turn nan = turnOf(std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(nan.cos) && std::isnan(nan.sin));
}

}  // namespace
}  // namespace plat
