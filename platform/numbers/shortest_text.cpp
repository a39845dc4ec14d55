// shortest_text.cpp — shortest round-trip digits by trying each precision
// with the C library's correctly rounded printf and strtod.
#include "numbers/shortest_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace plat {

namespace {

// A decimal number digits x 10^(exponent - digits.size() + 1): the first
// digit stands for 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// `value` rounded to `precision` significant digits (printf's %.*e).
Decimal rounded(double value, int precision) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", precision - 1, value < 0 ? -value : value);
  Decimal d;
  const char* p = text;
  for (; *p != '\0' && *p != 'e'; ++p)
    if (*p != '.') d.digits += *p;
  d.exponent = *p != '\0' ? std::atoi(p + 1) : 0;
  return d;
}

std::string scientific(const Decimal& d) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) text += '.' + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                d.exponent < 0 ? -d.exponent : d.exponent);
  return text + exponent;
}

// Plain notation. A whole number is written exactly: its text is no longer
// than the shortest digits padded with zeros, and the closer of two texts of
// one length wins.
std::string plain(const Decimal& d, double magnitude) {
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  if (n <= d.exponent + 1) {
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", magnitude);
    return whole;
  }
  return d.digits.substr(0, static_cast<std::size_t>(d.exponent) + 1) + '.' +
         d.digits.substr(static_cast<std::size_t>(d.exponent) + 1);
}

// The neighbour one unit in the last digit up or down ("199" + 1 = "200").
Decimal step(Decimal d, int direction) {
  int i = static_cast<int>(d.digits.size()) - 1;
  if (direction > 0) {
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.exponent;
    } else {
      ++d.digits[i];
    }
  } else {
    while (i >= 0 && d.digits[i] == '0') d.digits[i--] = '9';
    --d.digits[i];  // the first digit is never 0, so i >= 0 here
    if (d.digits[0] == '0') {
      // "100" - 1 = "099": one digit fewer in front, so a 9 at the end.
      d.digits.erase(d.digits.begin());
      d.digits += '9';
      --d.exponent;
    }
  }
  return d;
}

template <typename Real>
bool readsBack(const Decimal& d, Real value) {
  const std::string text = scientific(d);
  if constexpr (sizeof(Real) == sizeof(float)) {
    return std::strtof(text.c_str(), nullptr) == value;
  } else {
    return std::strtod(text.c_str(), nullptr) == value;
  }
}

// The closest `precision`-digit decimal that reads back as `magnitude`, if
// there is one.
template <typename Real>
std::optional<Decimal> digitsAt(Real magnitude, int precision) {
  const Decimal nearest = rounded(static_cast<double>(magnitude), precision);
  if (readsBack(nearest, magnitude)) return nearest;
  // At a power of two the values that read back reach twice as far above it
  // as below, so the next digits above the nearest may read back where the
  // nearest (below) does not; elsewhere nothing farther can.
  int exponent = 0;
  if (std::frexp(magnitude, &exponent) == Real(0.5)) {
    for (int direction : {-1, 1}) {
      const Decimal other = step(nearest, direction);
      if (readsBack(other, magnitude)) return other;
    }
  }
  return std::nullopt;
}

// A precision that reads back stays so with more digits (its digits are
// among theirs), so the fewest are found by halving.
template <typename Real>
Decimal shortestDigits(Real magnitude) {
  int low = 1;
  int high = std::numeric_limits<Real>::max_digits10;  // always reads back
  Decimal best = *digitsAt(magnitude, high);
  while (low < high) {
    const int middle = (low + high) / 2;
    if (const auto d = digitsAt(magnitude, middle)) {
      best = *d;
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return best;
}

template <typename Real>
std::string shortest(Real value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return sign + "0";
  Decimal d = shortestDigits(value < 0 ? -value : value);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  const std::string p = plain(d, std::fabs(static_cast<double>(value)));
  const std::string s = scientific(d);
  return sign + (p.size() <= s.size() ? p : s);
}

}  // namespace

std::string shortestText(double value) { return shortest(value); }
std::string shortestText(float value) { return shortest(value); }

}  // namespace plat
