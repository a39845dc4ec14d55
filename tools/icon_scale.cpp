#include "icon_scale.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace icon {

namespace {

struct Share {
  int pixel;   // picture column or row
  int weight;  // how much of it one icon pixel covers, in 1/size of a pixel
};

// Along one axis, icon pixel i covers [i * side, (i + 1) * side) and picture
// pixel k (counted from the square's edge) covers [k * size, (k + 1) * size),
// both in units of 1/size picture pixel: whole numbers, so the weights of
// one icon pixel add up to exactly side.
std::vector<std::vector<Share>> sharesAlong(int start, int side, int size) {
  std::vector<std::vector<Share>> shares(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) {
    const long long from = static_cast<long long>(i) * side;
    const long long to = from + side;
    for (long long k = from / size; k * size < to; ++k) {
      const long long overlap = std::min(to, (k + 1) * size) - std::max(from, k * size);
      shares[static_cast<std::size_t>(i)].push_back({start + static_cast<int>(k), static_cast<int>(overlap)});
    }
  }
  return shares;
}

}  // namespace

std::vector<std::uint32_t> scaleSquare(const plat::Picture& picture, int x, int y, int side, int size) {
  if (side < 1 || size < 1) throw std::invalid_argument("the square's side and the icon's size must be 1 or more");
  if (x < 0 || y < 0 || x > picture.width() - side || y > picture.height() - side)
    throw std::invalid_argument("the square " + std::to_string(side) + " x " + std::to_string(side) + " at (" +
                                std::to_string(x) + ", " + std::to_string(y) + ") does not lie inside the " +
                                std::to_string(picture.width()) + " x " + std::to_string(picture.height()) +
                                " picture");
  const auto columns = sharesAlong(x, side, size);
  const auto rows = sharesAlong(y, side, size);
  const unsigned long long total = static_cast<unsigned long long>(side) * side;

  std::vector<std::uint32_t> icon;
  icon.reserve(static_cast<std::size_t>(size) * size);
  for (const auto& row : rows) {
    for (const auto& column : columns) {
      unsigned long long sum[3] = {0, 0, 0};
      for (const Share& r : row) {
        for (const Share& c : column) {
          const std::uint32_t p = picture.pixel(c.pixel, r.pixel);
          const unsigned long long w = static_cast<unsigned long long>(r.weight) * c.weight;
          sum[0] += w * ((p >> 16) & 0xFF);
          sum[1] += w * ((p >> 8) & 0xFF);
          sum[2] += w * (p & 0xFF);
        }
      }
      std::uint32_t pixel = 0xFF000000u;
      for (int channel = 0; channel < 3; ++channel)
        pixel |= static_cast<std::uint32_t>((sum[channel] + total / 2) / total) << (16 - 8 * channel);
      icon.push_back(pixel);
    }
  }
  return icon;
}

}  // namespace icon
