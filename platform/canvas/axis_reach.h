// axis_reach.h — along one axis of an unturned placement, which of a
// drawing's own coordinates land on the buffer: worked out once for the
// placement, so that a polygon wholly off the buffer is told by comparing
// its own extreme coordinates, without placing a corner.
//
// Contract
//   AxisReach::of(map, increasing, size, toZero, toSize) takes a map m from
//   a drawing's own coordinate (a float, widened exactly) to the screen that
//   grows with it (increasing) or falls with it, over every float including
//   the infinities, with m(+inf) and m(-inf) infinite; toZero and toSize are
//   guesses of the coordinates that m takes to 0 and to size (any value,
//   even infinite: they only speed the search). For floats min <= max,
//   reaches(min, max) is true exactly when the placed span between m(min)
//   and m(max) reaches into (0, size): its upper end above 0 and its lower
//   end below size. A NaN extreme never reaches.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstring>

namespace plat {

namespace reach {

// Floats in order as integers: -inf .. -0 and +0 .. +inf as -kInfinity .. 0
// .. kInfinity (both zeros as 0).
constexpr std::int32_t kInfinity = 0x7f800000;

inline std::int32_t orderedKey(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  const auto magnitude = static_cast<std::int32_t>(bits & 0x7fffffffu);
  return (bits >> 31) != 0 ? -magnitude : magnitude;
}

inline float fromKey(std::int32_t key) {
  const std::uint32_t bits = key < 0 ? 0x80000000u | static_cast<std::uint32_t>(-key) : static_cast<std::uint32_t>(key);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// A float near v: the guess a search starts from.
inline std::int32_t keyNear(double v) {
  if (!(v == v)) return 0;
  return orderedKey(static_cast<float>(std::clamp(v, -double{FLT_MAX}, double{FLT_MAX})));
}

// The first key from which holds(key) is true, for a predicate false up to
// some key and true from it on, true at +inf; looked for first near `near`.
template <class Holds>
std::int32_t firstHolding(const Holds& holds, std::int32_t near) {
  constexpr std::int32_t kNear = 4;
  std::int64_t lo = -kInfinity, hi = kInfinity;  // the answer lies in [lo, hi]
  if (holds(near)) {
    hi = near;
    const std::int32_t below = std::max(near - kNear, -kInfinity);
    if (holds(below))
      hi = below;
    else
      lo = below + 1;
  } else {
    lo = std::int64_t{near} + 1;
    const std::int32_t above = std::min(near + kNear, kInfinity);
    if (holds(above))
      hi = above;
    else
      lo = std::int64_t{above} + 1;
  }
  while (lo < hi) {
    const std::int64_t mid = lo + (hi - lo) / 2;
    if (holds(static_cast<std::int32_t>(mid)))
      hi = mid;
    else
      lo = mid + 1;
  }
  return static_cast<std::int32_t>(lo);
}

}  // namespace reach

class AxisReach {
 public:
  template <class Map>
  static AxisReach of(const Map& m, bool increasing, double size, double toZero, double toSize) {
    using namespace reach;
    const auto at = [&m](std::int32_t key) { return m(static_cast<double>(fromKey(key))); };
    const auto above0 = [&](std::int32_t k) { return at(k) > 0; };
    const auto atOrBelow0 = [&](std::int32_t k) { return !(at(k) > 0); };
    const auto belowSize = [&](std::int32_t k) { return at(k) < size; };
    const auto atOrAboveSize = [&](std::int32_t k) { return !(at(k) < size); };
    AxisReach r;
    // Growing, the upper end is m(max) and the lower m(min); falling, the
    // other way round. Each bound is the first or last float that passes.
    if (increasing) {
      r.lo_ = fromKey(firstHolding(above0, keyNear(toZero)));
      r.hi_ = fromKey(firstHolding(atOrAboveSize, keyNear(toSize)) - 1);
    } else {
      r.lo_ = fromKey(firstHolding(belowSize, keyNear(toSize)));
      r.hi_ = fromKey(firstHolding(atOrBelow0, keyNear(toZero)) - 1);
    }
    return r;
  }

  bool reaches(float min, float max) const { return max >= lo_ && min <= hi_; }
  // The bounds themselves: reaches(min, max) is max >= lo() && min <= hi().
  float lo() const { return lo_; }
  float hi() const { return hi_; }

 private:
  float lo_ = 0, hi_ = 0;
};

}  // namespace plat
