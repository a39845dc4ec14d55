// Degree trigonometry of our own. The C runtimes of Linux, Windows and the
// browser round their sin, cos and atan2 differently in the last bit, and the
// games keep these results in their state, so a script would replay
// differently on each. Everything here is made of +, -, *, / and exact bit
// and integer operations, each rounded once to nearest, so every target gives
// the same bits. Angles are reduced exactly (360 and its octants are exact in
// degrees), and the small remaining angle is carried to about 106 bits, so
// that the last rounding is nearly the only error.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "numbers/double_double.h"
#include "platform/numbers.h"

namespace plat {

namespace {

// pi / 180 and 180 / pi to about 106 bits (hi + lo).
constexpr DoubleDouble kRadiansPerDegree{0x1.1df46a2529d39p-6, 0x1.5c1d8becdd291p-62};
constexpr DoubleDouble kDegreesPerRadian{0x1.ca5dc1a63c1f8p+5, -0x1.1e7ab456405f9p-49};

// atan(k / 8) in degrees for k = 0..8, to about 106 bits.
constexpr DoubleDouble kAtanOfEighths[9] = {
    {0.0, 0.0},
    {0x1.c80044927fe83p+2, -0x1.2a9346eb4b87bp-53},
    {0x1.c128e80fae02ep+3, -0x1.0fc10e257c651p-53},
    {0x1.48e58fac13547p+4, 0x1.bdef92fae944fp-51},
    {0x1.a90a731a61dc4p+4, -0x1.80b27b26e182bp-51},
    {0x1.000b0659f5545p+5, 0x1.0e62435c62f2fp-49},
    {0x1.26f58ce59e23cp+5, 0x1.80b27b26e182bp-50},
    {0x1.497cc65551cf8p+5, -0x1.2dd089737cc28p-49},
    {45.0, 0.0},
};

// The bits of a double and back (memcpy rather than std::bit_cast, which
// some toolchains of the targets lack).
std::uint64_t bitsOf(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

double fromBits(std::uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

constexpr double factorial(int n) { return n <= 1 ? 1.0 : n * factorial(n - 1); }

constexpr int kFractionBits = 52;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;

// 2^n for n in [-1074, 1023], built from its bits.
double powerOfTwo(int n) {
  if (n >= -1022) return fromBits(static_cast<std::uint64_t>(n + 1023) << kFractionBits);
  return fromBits(std::uint64_t{1} << (n + 1074));
}

// x * 2^n for |n| <= 1300. Large n take two steps so that the power stays
// representable; each step is exact while its result is normal, so callers
// keep the intermediate normal and only the final result may round.
double scaled(double x, int n) {
  if (n > 1000) return (x * 0x1p300) * powerOfTwo(n - 300);
  if (n < -1000) return (x * 0x1p-300) * powerOfTwo(n + 300);
  return x * powerOfTwo(n);
}

// e with x = m * 2^e and m in [1, 2), for finite x > 0, subnormals included.
int exponentOf(double x) {
  const auto bits = bitsOf(x);
  const int biased = static_cast<int>(bits >> kFractionBits);
  if (biased != 0) return biased - 1023;
  return -1011 - std::countl_zero(bits & kFractionMask);
}

// x mod 360 for finite x >= 0, exactly: x = m * 2^e with a whole m, and the
// remainder is worked out on whole numbers.
double remainderOf360(double x) {
  if (x < 360) return x;
  const auto bits = bitsOf(x);
  const std::uint64_t m = (bits & kFractionMask) | (std::uint64_t{1} << kFractionBits);
  const int e = static_cast<int>(bits >> kFractionBits) - 1075;
  if (e >= 0) {
    // (m * 2^e) mod 360 = (m mod 360) * (2^e mod 360) mod 360
    std::uint64_t power = 1, base = 2;
    for (int n = e; n != 0; n >>= 1) {
      if (n & 1) power = power * base % 360;
      base = base * base % 360;
    }
    return static_cast<double>(m % 360 * power % 360);
  }
  // x >= 360 with m < 2^53 means e >= -44, so 360 * 2^-e fits in 64 bits;
  // the remainder is below m, so it converts and scales exactly.
  const std::uint64_t period = std::uint64_t{360} << -e;
  return static_cast<double>(m % period) * powerOfTwo(e);
}

// An angle in [0, 360) as 90 * quarter + rest with rest in [-45, 45]. The
// subtraction is exact: rest is small next to an angle near 90 * quarter.
struct Octant {
  int quarter;
  double rest;
};

Octant octantOf(double r) {
  const int q = r <= 45 ? 0 : r <= 135 ? 1 : r <= 225 ? 2 : r <= 315 ? 3 : 4;
  return {q & 3, r - 90.0 * q};
}

// t degrees in radians, to about 106 bits, for |t| <= 45 (t not tiny).
DoubleDouble radians(double t) {
  const DoubleDouble p = twoProduct(t, kRadiansPerDegree.hi);
  return fastTwoSum(p.hi, p.lo + t * kRadiansPerDegree.lo);
}

// sin(t degrees) for 0 < |t| <= 45, by the Taylor series up to z^17 (less
// than 2^-62 of the value left out), with z - z^3 / 6 + z^5 / 120 carried to
// about 106 bits, so that little more than the last rounding is left.
double sinOfDegrees(double t) {
  if (std::abs(t) < 0x1p-500) {
    // sin z = z far below one rounding. Worked out on t * 2^600, where the
    // exact product still works, and scaled back (rounding once more only
    // when the result is subnormal).
    const double s = t * 0x1p600;
    const DoubleDouble p = twoProduct(s, kRadiansPerDegree.hi);
    return (p.hi + (p.lo + s * kRadiansPerDegree.lo)) * 0x1p-600;
  }
  const DoubleDouble z = radians(t);
  DoubleDouble square = twoProduct(z.hi, z.hi);
  square.lo += 2 * z.hi * z.lo;  // z.lo^2 lies below 2^-106
  const DoubleDouble cube = multiply(square, z);
  const DoubleDouble sixth = divide(cube, {6.0, 0.0});
  const DoubleDouble quintic = divide(multiply(cube, square), {120.0, 0.0});
  const double w = square.hi;
  constexpr double c7 = -1 / factorial(7), c9 = 1 / factorial(9), c11 = -1 / factorial(11), c13 = 1 / factorial(13),
                   c15 = -1 / factorial(15), c17 = 1 / factorial(17);
  const double tail = z.hi * w * w * w * (c7 + w * (c9 + w * (c11 + w * (c13 + w * (c15 + w * c17)))));
  const DoubleDouble head = add(add(z, {-sixth.hi, -sixth.lo}), quintic);
  return head.hi + (head.lo + tail);
}

// cos(t degrees) for 0 < |t| <= 45, by the series up to z^18 (less than
// 2^-67 left out), with 1 - z^2 / 2 + z^4 / 24 carried to about 106 bits.
double cosOfDegrees(double t) {
  const DoubleDouble z = radians(t);
  DoubleDouble square = twoProduct(z.hi, z.hi);
  square.lo += 2 * z.hi * z.lo;  // z.lo^2 lies below 2^-106
  const DoubleDouble quartic = divide(multiply(square, square), {24.0, 0.0});
  const double w = square.hi;
  constexpr double c6 = -1 / factorial(6), c8 = 1 / factorial(8), c10 = -1 / factorial(10), c12 = 1 / factorial(12),
                   c14 = -1 / factorial(14), c16 = 1 / factorial(16), c18 = -1 / factorial(18);
  const double tail = w * w * w * (c6 + w * (c8 + w * (c10 + w * (c12 + w * (c14 + w * (c16 + w * c18))))));
  const DoubleDouble head = add(fastTwoSum(1.0, -0.5 * square.hi), quartic);
  return head.hi + (head.lo + (tail - 0.5 * square.lo));
}

// atan(a / b) in degrees for 2^-62 <= a / b <= 1 and b in [1, 2). With c the
// nearest eighth to a / b, atan(a / b) = atan(c) + atan(u) where
// u = (a - c b) / (b + c a) lies within 1/16 of 0, where the series up to
// u^15 leaves less than 2^-64 of the value out.
DoubleDouble atanDegreesOfRatio(double a, double b) {
  const int k = static_cast<int>(a / b * 8 + 0.5);
  const double c = k * 0.125;
  DoubleDouble numerator{a, 0.0};
  DoubleDouble denominator{b, 0.0};
  if (k != 0) {
    // a - c b cancels, but exactly: a - cb.hi is exact and cb.lo is below
    // one unit of it.
    const DoubleDouble cb = twoProduct(c, b);
    numerator = add(numerator, {-cb.hi, -cb.lo});
    denominator = add(denominator, twoProduct(c, a));
  }
  const DoubleDouble u = divide(numerator, denominator);
  const double w = u.hi * u.hi;
  const double tail =
      u.hi * w *
      (-1.0 / 3 + w * (1.0 / 5 + w * (-1.0 / 7 + w * (1.0 / 9 + w * (-1.0 / 11 + w * (1.0 / 13 + w * (-1.0 / 15)))))));
  const DoubleDouble atanU = fastTwoSum(u.hi, u.lo + tail);
  return add(kAtanOfEighths[k], multiply(kDegreesPerRadian, atanU));
}

// atan(a / b) in degrees for a / b < 2^-60, where atan(a / b) is a / b far
// below one rounding: (180 / pi) (a / b) on the mantissas, scaled back once.
double atanDegreesOfTinyRatio(double a, int ea, double b, int eb) {
  const int n = ea - eb;
  if (n < -1300) return 0.0;  // below half the smallest subnormal
  const DoubleDouble ratio = divide({scaled(a, -ea), 0.0}, {scaled(b, -eb), 0.0});
  return scaled(multiply(kDegreesPerRadian, ratio).hi, n);
}

// The angle of (x, y) when both are infinite or one is infinite; y != 0.
double atan2DegOfInfinities(double y, double x) {
  double angle = 90;
  if (std::isinf(x)) {
    if (std::isinf(y))
      angle = x > 0 ? 45 : 135;
    else
      angle = x > 0 ? 0 : 180;
  }
  return std::copysign(angle, y);
}

}  // namespace

double sinDeg(double degrees) noexcept {
  if (!std::isfinite(degrees)) return std::numeric_limits<double>::quiet_NaN();
  const double sign = degrees < 0 ? -1.0 : 1.0;  // sin(-x) = -sin(x)
  const Octant o = octantOf(remainderOf360(std::abs(degrees)));
  // Quarter turns are exact; their zeros are +0 whatever the sign.
  if (o.rest == 0) return o.quarter == 1 ? sign : o.quarter == 3 ? -sign : 0.0;
  // sin(90q + t) = sin t, cos t, -sin t, -cos t
  const double s = (o.quarter & 1) != 0 ? cosOfDegrees(o.rest) : sinOfDegrees(o.rest);
  return o.quarter >= 2 ? -sign * s : sign * s;
}

double cosDeg(double degrees) noexcept {
  if (!std::isfinite(degrees)) return std::numeric_limits<double>::quiet_NaN();
  const Octant o = octantOf(remainderOf360(std::abs(degrees)));  // cos(-x) = cos(x)
  if (o.rest == 0) return o.quarter == 0 ? 1.0 : o.quarter == 2 ? -1.0 : 0.0;
  // cos(90q + t) = cos t, -sin t, -cos t, sin t
  const double c = (o.quarter & 1) != 0 ? sinOfDegrees(o.rest) : cosOfDegrees(o.rest);
  return o.quarter == 1 || o.quarter == 2 ? -c : c;
}

double atan2Deg(double y, double x) noexcept {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  if (y == 0) return std::signbit(x) ? std::copysign(180.0, y) : std::copysign(0.0, y);
  if (x == 0) return std::copysign(90.0, y);
  if (std::isinf(x) || std::isinf(y)) return atan2DegOfInfinities(y, x);

  // The first octant: a <= b, then mirrored into place.
  const double ax = std::abs(x), ay = std::abs(y);
  const bool steep = ay > ax;
  const double a = steep ? ax : ay, b = steep ? ay : ax;
  const int ea = exponentOf(a), eb = exponentOf(b);
  if (ea - eb < -61) {
    // The small angle vanishes next to 90 and 180 in the final rounding.
    const double angle = steep ? 90.0 : x < 0 ? 180.0 : atanDegreesOfTinyRatio(a, ea, b, eb);
    return std::copysign(angle, y);
  }
  // Both scaled by one power of two (exactly: a / b >= 2^-62 keeps a normal).
  const DoubleDouble r = atanDegreesOfRatio(scaled(a, -eb), scaled(b, -eb));
  const DoubleDouble minusR{-r.hi, -r.lo};
  DoubleDouble angle = r;
  if (steep)
    angle = x > 0 ? add({90.0, 0.0}, minusR) : add({90.0, 0.0}, r);
  else if (x < 0)
    angle = add({180.0, 0.0}, minusR);
  return std::copysign(angle.hi, y);
}

}  // namespace plat
