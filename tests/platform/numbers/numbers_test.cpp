#include "platform/numbers.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// ---- Degree trigonometry ----------------------------------------------------

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The same value with the same sign of zero; any NaN matches any NaN.
bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

// The parts one after the other, doubles in hexadecimal (every bit shown).
template <typename... Parts>
std::string hex(const Parts&... parts) {
  std::ostringstream out;
  out << std::hexfloat;
  (out << ... << parts);
  return out.str();
}

// The failures of a loop over many arguments: how many, and the first few.
class Failures {
 public:
  void add(const std::string& what) {
    if (++count_ <= 5) examples_ += "\n  " + what;
  }
  int count() const { return count_; }
  const std::string& examples() const { return examples_; }

 private:
  int count_ = 0;
  std::string examples_;
};

TEST(Trig, QuarterTurnsAreExactAndTheirZerosArePositive) {
  const double sines[4] = {0.0, 1.0, 0.0, -1.0};
  const double cosines[4] = {1.0, 0.0, -1.0, 0.0};
  Failures failures;
  // 90 m 2^j is quarter turn number (m 2^j) mod 4.
  auto check = [&](std::int64_t m, int j) {
    const double degrees = std::ldexp(90.0 * static_cast<double>(m), j);
    const int q = static_cast<int>((m * (std::int64_t{1} << std::min(j, 2)) % 4 + 4) % 4);
    const double s = plat::sinDeg(degrees), c = plat::cosDeg(degrees);
    if (!sameBits(s, sines[q]) || !sameBits(c, cosines[q]))
      failures.add(hex(degrees, " gives sine ", s, ", cosine ", c));
  };
  for (std::int64_t m = -1000; m <= 1000; ++m) check(m, 0);
  std::mt19937_64 rng(90);
  for (int i = 0; i < 4000; ++i) {
    const auto m = static_cast<std::int64_t>(rng() >> 18) - (std::int64_t{1} << 45);  // |90 m| < 2^53
    check(m, static_cast<int>(rng() % 950));
  }
  EXPECT_EQ(failures.count(), 0) << failures.examples();
  EXPECT_TRUE(sameBits(plat::sinDeg(-0.0), 0.0));
  EXPECT_TRUE(sameBits(plat::cosDeg(-0.0), 1.0));
}

using Trig1 = double (*)(double);

TEST(Trig, ExactValuesBetweenQuarterTurnsAndNonFiniteAngles) {
  struct Case {
    const char* name;
    Trig1 f;
    double degrees, want;
  } cases[] = {
      {"sin", plat::sinDeg, 30, 0.5},    {"sin", plat::sinDeg, 150, 0.5},        {"sin", plat::sinDeg, -30, -0.5},
      {"sin", plat::sinDeg, 210, -0.5},  {"sin", plat::sinDeg, 360e6 + 30, 0.5}, {"cos", plat::cosDeg, 60, 0.5},
      {"cos", plat::cosDeg, -60, 0.5},   {"cos", plat::cosDeg, 120, -0.5},       {"cos", plat::cosDeg, -240, -0.5},
      {"sin", plat::sinDeg, kInf, kNaN}, {"sin", plat::sinDeg, -kInf, kNaN},     {"sin", plat::sinDeg, kNaN, kNaN},
      {"cos", plat::cosDeg, kInf, kNaN}, {"cos", plat::cosDeg, -kInf, kNaN},     {"cos", plat::cosDeg, kNaN, kNaN},
  };
  for (const Case& c : cases) {
    const double got = c.f(c.degrees);
    EXPECT_TRUE(sameBits(got, c.want)) << c.name << "(" << c.degrees << ") = " << hex(got);
  }
}

TEST(Trig, ArcTangentFollowsTheUsualRulesForZerosInfinitiesAndDiagonals) {
  struct Case {
    double y, x, want;
  } cases[] = {
      {0.0, 0.0, 0.0},      {-0.0, 0.0, -0.0},      {0.0, -0.0, 180},       {-0.0, -0.0, -180},
      {0.0, 1, 0.0},        {-0.0, 1, -0.0},        {0.0, -1, 180},         {-0.0, -1, -180},
      {0.0, kInf, 0.0},     {-0.0, -kInf, -180},    {1, 0.0, 90},           {1, -0.0, 90},
      {-1, 0.0, -90},       {-1, -0.0, -90},        {1, kInf, 0.0},         {-1, kInf, -0.0},
      {1, -kInf, 180},      {-1, -kInf, -180},      {kInf, 1, 90},          {-kInf, -1, -90},
      {kInf, kInf, 45},     {kInf, -kInf, 135},     {-kInf, kInf, -45},     {-kInf, -kInf, -135},
      {kNaN, 1, kNaN},      {1, kNaN, kNaN},        {kInf, kNaN, kNaN},     {kNaN, 0.0, kNaN},
      {1, 1, 45},           {-2, -2, -135},         {3, -3, 135},           {-5e-324, 5e-324, -45},
      {1e308, -1e308, 135}, {1e-300, 1e300, 0.0},   {-1e-300, 1e300, -0.0}, {1e-300, -1e300, 180},
      {1e300, 1e-300, 90},  {-1e300, -1e-300, -90},
  };
  for (const Case& c : cases) {
    const double got = plat::atan2Deg(c.y, c.x);
    EXPECT_TRUE(sameBits(got, c.want)) << "atan2Deg(" << c.y << ", " << c.x << ") = " << hex(got);
  }
}

// Beyond 2^53 every angle is a whole number, and beyond about 1e16 adding a
// quarter turn before reducing loses it; both functions must see the exact
// remainder (glibc's fmod is exact).
TEST(Trig, HugeAnglesReduceExactly) {
  std::mt19937_64 rng(17);
  std::vector<double> angles = {1e17, -1e17, 1e300, -1e300, 0x1p100, 0x1.fffffffffffffp1023, 360.0 * 0x1p44 + 45};
  for (int i = 0; i < 2000; ++i)
    angles.push_back(std::ldexp(1.0 + (rng() >> 12) * 0x1p-52, 40 + static_cast<int>(rng() % 983)));
  Failures failures;
  for (double x : angles) {
    const double r = std::fmod(x, 360.0);
    if (!sameBits(plat::sinDeg(x), plat::sinDeg(r)) || !sameBits(plat::cosDeg(x), plat::cosDeg(r)))
      failures.add(hex(x, " (", r, " degrees) gives sine ", plat::sinDeg(x), ", cosine ", plat::cosDeg(x)));
  }
  EXPECT_EQ(failures.count(), 0) << failures.examples();
}

// The games keep these results in their state, so a script replays the same
// on another target or compiler only if every bit agrees. This pins the bits
// over many arguments; a deliberate change of the functions changes every
// trace and this figure with it.
TEST(Trig, SameBitsOnEveryTargetAndCompiler) {
  std::mt19937_64 rng(2024);                   // the standard fixes this generator's sequence
  std::uint64_t hash = 14695981039346656037u;  // FNV-1a over the result bits
  auto mix = [&](double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 64; i += 8) hash = (hash ^ ((bits >> i) & 0xff)) * 1099511628211u;
  };
  for (int i = 0; i < 100000; ++i) {
    // Angles of play in steps of 1/64, finite doubles from the whole range,
    // and vectors of play in steps of 1/8.
    const double angle = static_cast<double>(static_cast<std::int64_t>(rng() % 720000) - 360000) / 64;
    const double any = std::bit_cast<double>(rng() & 0xffefffffffffffffu);
    const double y = static_cast<double>(static_cast<std::int64_t>(rng() % 4001) - 2000) / 8;
    const double x = static_cast<double>(static_cast<std::int64_t>(rng() % 4001) - 2000) / 8;
    for (double v : {plat::sinDeg(angle), plat::cosDeg(angle), plat::sinDeg(any), plat::cosDeg(any),
                     plat::atan2Deg(y, x), plat::atan2Deg(any, x)})
      mix(v);
  }
  EXPECT_EQ(hash, 15129262832417225450u);
}

// ---- Against the correctly rounded values -----------------------------------

// The correctly rounded double of sin, cos and atan2 in degrees, subnormals
// included. A long double (64-bit) estimate, off by a few of its own units at
// most, settles the rounding unless it lies within 1/128 of a double's
// spacing of a midpoint between two doubles; there (about one time in 64)
// MPFR, with the exponent range of doubles, decides. MPFR alone would do,
// but it is many times slower.
class Reference {
 public:
  Reference() : oldMin_(mpfr_get_emin()), oldMax_(mpfr_get_emax()) {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_inits2(53, a_, b_, r_, static_cast<mpfr_ptr>(nullptr));
  }
  ~Reference() {
    mpfr_clears(a_, b_, r_, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_emin(oldMin_);
    mpfr_set_emax(oldMax_);
    mpfr_free_cache();
  }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  double sinDeg(double x) {
    const Quarter q = quarterOf(x);
    const long double sines[4] = {std::sin(q.radians), std::cos(q.radians), -std::sin(q.radians), -std::cos(q.radians)};
    return settle(std::signbit(x) ? -sines[q.quarter] : sines[q.quarter], [&] {
      mpfr_set_d(a_, x, MPFR_RNDN);
      return mpfr_sinu(r_, a_, 360, MPFR_RNDN);
    });
  }
  double cosDeg(double x) {
    const Quarter q = quarterOf(x);
    const long double cosines[4] = {std::cos(q.radians), -std::sin(q.radians), -std::cos(q.radians),
                                    std::sin(q.radians)};
    return settle(cosines[q.quarter], [&] {
      mpfr_set_d(a_, x, MPFR_RNDN);
      return mpfr_cosu(r_, a_, 360, MPFR_RNDN);
    });
  }
  double atan2Deg(double y, double x) {
    constexpr long double kDegreesPerRadian = 57.295779513082320876798154814105170332L;
    return settle(std::atan2(static_cast<long double>(y), static_cast<long double>(x)) * kDegreesPerRadian, [&] {
      mpfr_set_d(a_, y, MPFR_RNDN);
      mpfr_set_d(b_, x, MPFR_RNDN);
      return mpfr_atan2u(r_, a_, b_, 360, MPFR_RNDN);
    });
  }

 private:
  // |x| degrees as 90 * quarter + t with t in [-45, 45], exactly, and t in
  // radians: one rounding, so a relative error of 2^-64 whatever the result.
  struct Quarter {
    int quarter;
    long double radians;
  };
  static Quarter quarterOf(double x) {
    constexpr long double kRadiansPerDegree = 0.017453292519943295769236907684886127134L;
    const long double r = std::fmod(std::fabs(static_cast<long double>(x)), 360.0L);
    const long double q = std::nearbyint(r / 90);
    return {static_cast<int>(q) % 4, (r - 90 * q) * kRadiansPerDegree};
  }

  template <typename Exact>
  double settle(long double estimate, Exact exact) {
    const double d = static_cast<double>(estimate);
    const double below = std::nextafter(d, -kInf), above = std::nextafter(d, kInf);
    const long double low = (static_cast<long double>(d) + below) / 2, high = (static_cast<long double>(d) + above) / 2;
    if (estimate - low > (d - static_cast<long double>(below)) / 128 &&
        high - estimate > (static_cast<long double>(above) - d) / 128)
      return d;
    mpfr_subnormalize(r_, exact(), MPFR_RNDN);
    return mpfr_get_d(r_, MPFR_RNDN);
  }

  mpfr_exp_t oldMin_, oldMax_;
  mpfr_t a_, b_, r_;
};

// How many doubles apart a and b lie (+0 and -0 count as one), for |a|, |b| < 2^1000.
std::int64_t unitsApart(double a, double b) {
  auto ordered = [](double v) {
    const auto bits = std::bit_cast<std::int64_t>(v);
    return bits < 0 ? -(bits & std::numeric_limits<std::int64_t>::max()) : bits;
  };
  const std::int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

// Random doubles built from random bits, so that every standard library draws
// the same arguments.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : rng_(seed) {}
  int integer(int lo, int hi) { return lo + static_cast<int>(rng_() % static_cast<std::uint64_t>(hi - lo + 1)); }
  bool coin() { return (rng_() & 1) != 0; }
  double withRandomSign(double v) { return coin() ? -v : v; }
  double uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(rng_() >> 11) * 0x1p-53; }
  // A random mantissa times 2^e with e uniform in [lo, hi]; below -1022 the
  // result is subnormal.
  double magnitude(int lo, int hi) {
    return std::ldexp(1.0 + static_cast<double>(rng_() >> 12) * 0x1p-52, integer(lo, hi));
  }
  // v moved by a few units in the last place, or by a small power of two.
  double near(double v) {
    if (v != 0 && coin()) return std::bit_cast<double>(std::bit_cast<std::int64_t>(v) + integer(-64, 64));
    return v + withRandomSign(std::ldexp(1.0, integer(-60, -1)));
  }

 private:
  std::mt19937_64 rng_;
};

// Sanitizer and debug builds run a tenth of the arguments.
#ifdef NDEBUG
constexpr int kPerFamily = 1'000'000;
#else
constexpr int kPerFamily = 100'000;
#endif

struct Family {
  const char* name;
  std::function<double(Draw&)> angle;
};

const Family kAngleFamilies[] = {
    {"game angles", [](Draw& d) { return d.uniform(-3000, 3000); }},
    {"any magnitude", [](Draw& d) { return d.withRandomSign(d.magnitude(-1074, 1023)); }},
    {"near multiples of 45", [](Draw& d) { return d.near(45.0 * d.integer(-100000, 100000)); }},
    {"near large multiples of 45",
     [](Draw& d) { return d.near(std::ldexp(45.0 * d.integer(1, 1 << 30), d.integer(0, 40))); }},
    {"near multiples of 30 (results near 1/2)", [](Draw& d) { return d.near(30.0 * d.integer(-6000, 6000)); }},
    {"huge", [](Draw& d) { return d.withRandomSign(d.magnitude(53, 1023)); }},
    {"tiny and subnormal", [](Draw& d) { return d.withRandomSign(d.magnitude(-1074, -20)); }},
};

// Draws kPerFamily arguments of each family (each family from its own seed)
// and expects check, which names a failing argument or returns "", to pass
// them all.
template <typename FamilyList, typename Check>
void expectAllPass(const FamilyList& families, std::uint64_t seed, Check check) {
  for (const auto& family : families) {
    Draw draw(seed++);
    Failures failures;
    for (int i = 0; i < kPerFamily; ++i) {
      const std::string failure = check(family, draw);
      if (!failure.empty()) failures.add(failure);
    }
    EXPECT_EQ(failures.count(), 0) << family.name << ":" << failures.examples();
  }
}

void expectWithinOneUnit(Trig1 f, double (Reference::*exact)(double)) {
  Reference reference;
  expectAllPass(kAngleFamilies, 1, [&](const Family& family, Draw& draw) {
    const double x = family.angle(draw);
    const double got = f(x), want = (reference.*exact)(x);
    return unitsApart(got, want) <= 1 ? "" : hex(x, " gives ", got, ", correctly rounded ", want);
  });
}

TEST(Trig, SineWithinOneUnitOfTheCorrectlyRoundedValue) { expectWithinOneUnit(plat::sinDeg, &Reference::sinDeg); }

TEST(Trig, CosineWithinOneUnitOfTheCorrectlyRoundedValue) { expectWithinOneUnit(plat::cosDeg, &Reference::cosDeg); }

struct Point {
  double y, x;
};

// A point whose y / x lies near r, in a random quadrant, y and x swapped at
// random (so r also stands for 1 / r).
Point nearRatio(Draw& d, double r, double x) {
  double y = d.near(r * x);
  if (d.coin()) std::swap(x, y);
  return {d.withRandomSign(y), d.withRandomSign(x)};
}

struct PointFamily {
  const char* name;
  std::function<Point(Draw&)> point;
};

const PointFamily kPointFamilies[] = {
    {"game vectors",
     [](Draw& d) {
       return Point{d.uniform(-2000, 2000), d.uniform(-2000, 2000)};
     }},
    {"small whole numbers",
     [](Draw& d) {
       return Point{1.0 * d.integer(-50, 50), 1.0 * d.integer(-50, 50)};
     }},
    {"any magnitudes",
     [](Draw& d) {
       return Point{d.withRandomSign(d.magnitude(-1074, 1023)), d.withRandomSign(d.magnitude(-1074, 1023))};
     }},
    {"comparable magnitudes", [](Draw& d) { return nearRatio(d, d.magnitude(-4, 0), d.magnitude(-1000, 1000)); }},
    {"near the axes", [](Draw& d) { return nearRatio(d, d.magnitude(-1100, -20), d.magnitude(80, 1020)); }},
    {"near eighths and sixteenths of the diagonal",
     [](Draw& d) { return nearRatio(d, d.integer(1, 16) / 16.0, d.magnitude(-1000, 1000)); }},
    {"subnormal components",
     [](Draw& d) {
       return Point{d.withRandomSign(d.magnitude(-1074, -1000)), d.withRandomSign(d.magnitude(-1074, -1000))};
     }},
};

TEST(Trig, ArcTangentWithinOneUnitOfTheCorrectlyRoundedValue) {
  Reference reference;
  expectAllPass(kPointFamilies, 100, [&](const PointFamily& family, Draw& draw) {
    const Point p = family.point(draw);
    const double got = plat::atan2Deg(p.y, p.x), want = reference.atan2Deg(p.y, p.x);
    return unitsApart(got, want) <= 1 ? "" : hex("(", p.y, ", ", p.x, ") gives ", got, ", correctly rounded ", want);
  });
}

}  // namespace
