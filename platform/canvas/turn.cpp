#include "canvas/turn.h"

#include <array>
#include <cmath>

#include "platform/numbers.h"

namespace plat {

namespace {

// sinDeg and cosDeg reduce angles exactly, so a whole angle has the bits of
// its remainder by 360 (the test of turnOf holds the table to them).
const std::array<Turn, 360>& wholeDegrees() {
  static const std::array<Turn, 360> table = [] {
    std::array<Turn, 360> t{};
    for (int k = 0; k < 360; ++k) t[static_cast<std::size_t>(k)] = {cosDeg(k), sinDeg(k)};
    return t;
  }();
  return table;
}

}  // namespace

Turn turnOf(double degrees) noexcept {
  // Within +-2^31 the conversion is defined; NaN fails the range test.
  if (std::abs(degrees) < 2147483648.0 && degrees == static_cast<int>(degrees)) {
    const int k = static_cast<int>(degrees) % 360;
    return wholeDegrees()[static_cast<std::size_t>(k < 0 ? k + 360 : k)];
  }
  return {cosDeg(degrees), sinDeg(degrees)};
}

}  // namespace plat
