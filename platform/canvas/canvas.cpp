// canvas.cpp — the back buffer itself: its size, clearing it, and single points.
#include "canvas/canvas.h"

#include <algorithm>
#include <cmath>

#include "canvas/blend.h"
#include "canvas/pixel_lanes.h"

namespace plat {

namespace {
// Far beyond any window; keeps width * height well inside memory and int.
constexpr int kMaxSide = 1 << 14;
}  // namespace

void Canvas::resize(int width, int height) {
  width_ = std::clamp(width, 0, kMaxSide);
  height_ = std::clamp(height, 0, kMaxSide);
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0xFF000000u | state_.clearRgb());
}

void Canvas::clear() noexcept { fillArea(pixels_.data(), pixels_.size(), 0xFF000000u | state_.clearRgb()); }

void Canvas::plot(double x, double y) noexcept {
  // The pixel that contains the point; handle, scale and rotation do not apply.
  const double px = std::floor(x + state_.originX);
  const double py = std::floor(y + state_.originY);
  // The comparisons are false for NaN, so NaN is rejected with the rest.
  if (!(px >= 0 && px < width_ && py >= 0 && py < height_)) return;
  std::uint32_t* p = pixels_.data() + static_cast<std::size_t>(py) * width_ + static_cast<std::size_t>(px);
  *p = blendPixel(*p, state_.colorRgb(), static_cast<std::uint32_t>(state_.alpha), normalizeBlend(state_.blend));
}

}  // namespace plat
