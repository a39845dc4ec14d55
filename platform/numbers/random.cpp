#include "numbers/random.h"

namespace plat {

std::int32_t Random::step() noexcept {
  // Schrage's method: 48271 * s mod (2^31 - 1) without overflowing 32 bits.
  std::int32_t s = 48271 * (state_ % 44488) - 3399 * (state_ / 44488);
  if (s < 0) s += 2147483647;
  state_ = s;
  return s;
}

double Random::real() noexcept {
  const std::int32_t hi = step() & 0x1FFFFFFC;
  const std::int32_t lo = step() & 0x1FFFFFF8;
  return (hi + lo / 134217728.0) / 536870912.0;
}

int Random::integer(int min, int max) noexcept {
  const double r = real();
  // In 64 bits so that extreme bounds cannot overflow; the result always lies
  // between the bounds, so it fits an int.
  const std::int64_t d = static_cast<std::int64_t>(max) - min;
  if (d > 0) return static_cast<int>(min + static_cast<std::int64_t>(r * static_cast<double>(d + 1)));
  return static_cast<int>(max + static_cast<std::int64_t>(r * static_cast<double>(1 - d)));
}

}  // namespace plat
