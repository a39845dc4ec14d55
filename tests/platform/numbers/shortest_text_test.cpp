// shortestText must write what std::to_chars writes, so that traces made
// where the library lacks floating-point to_chars read the same.
#include "numbers/shortest_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

template <typename Real>
std::string libraryText(Real value) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

TEST(ShortestText, ChoosesPlainOrExponentNotationByLength) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {0.001, "0.001"},
      {0.0001, "1e-04"},
      {1e22, "1e+22"},
      {-2.5, "-2.5"},
      {1250.0, "1250"},
      {0.1, "0.1"},
      {1.5e300, "1.5e+300"},
      {5e-324, "5e-324"},
      {397605984.0, "397605984"},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::shortestText(c.value), c.text) << c.text;
  EXPECT_EQ(plat::shortestText(0.1f), "0.1");
  EXPECT_EQ(plat::shortestText(16777216.0f), "16777216");
  EXPECT_EQ(plat::shortestText(3.4028235e38f), "3.4028235e+38");
}

// Powers of two are where the values that read back lie lopsided about the
// number (e.g. 2^-1017, whose nearest 16 digits do not read back but the
// next ones up do); around them, powers of ten and the plain/exponent
// boundaries, and random bit patterns.
template <typename Real, typename Bits>
void expectSameAsLibrary(int minExponent, int maxExponent) {
  std::vector<Real> values;
  for (int k = minExponent; k <= maxExponent; ++k) {
    const Real p = static_cast<Real>(std::ldexp(1.0, k));
    values.insert(values.end(), {p, -p, std::nextafter(p, Real(0)), std::nextafter(p, Real(1e30))});
  }
  for (int k = -40; k <= 40; ++k) {
    const Real p = static_cast<Real>(std::pow(10.0, k));
    values.insert(values.end(), {p, Real(1.5) * p, std::nextafter(p, Real(0))});
  }
  values.push_back(std::numeric_limits<Real>::max());
  values.push_back(std::numeric_limits<Real>::denorm_min());
  std::mt19937_64 random(12);
  for (int i = 0; i < 5000; ++i) {
    const Bits bits = static_cast<Bits>(random());
    Real value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
  }
  for (Real value : values) {
    if (!std::isfinite(value)) continue;  // 1e40 as a float
    ASSERT_EQ(plat::shortestText(value), libraryText(value)) << libraryText(value);
  }
}

TEST(ShortestText, DoublesMatchTheLibrary) { expectSameAsLibrary<double, std::uint64_t>(-1074, 1023); }

TEST(ShortestText, FloatsMatchTheLibrary) { expectSameAsLibrary<float, std::uint32_t>(-149, 127); }

}  // namespace
