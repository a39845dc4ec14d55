#include "platform/numbers.h"

#include <cmath>
#include <limits>

namespace plat {

std::string intToText(std::int64_t value) { return std::to_string(value); }

std::int32_t toInt(double value) noexcept {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);  // truncates toward zero
}

}  // namespace plat
