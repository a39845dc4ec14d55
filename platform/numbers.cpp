#include "numbers.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace plat {

std::string intToText(std::int64_t value) { return std::to_string(value); }

std::int32_t toInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);  // truncates toward zero
}

namespace {

// Reduces to [0, 360) first, so large angles keep their precision and the
// quarter turns give exact 0 and +-1.
double reduceDegrees(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  return r;
}

double sinReduced(double r) {
  if (r == 0 || r == 180) return 0;
  if (r == 90) return 1;
  if (r == 270) return -1;
  return std::sin(r * (std::numbers::pi / 180.0));
}

}  // namespace

double sinDeg(double degrees) {
  if (!std::isfinite(degrees)) return std::numeric_limits<double>::quiet_NaN();
  return sinReduced(reduceDegrees(degrees));
}

double cosDeg(double degrees) {
  if (!std::isfinite(degrees)) return std::numeric_limits<double>::quiet_NaN();
  return sinReduced(reduceDegrees(degrees + 90.0));
}

double atan2Deg(double y, double x) { return std::atan2(y, x) * (180.0 / std::numbers::pi); }

}  // namespace plat
