// canvas_line.cpp — one-pixel-wide lines.
//
// The line joins the pixel that holds its placed start point to the pixel
// that holds its placed end point. Along the major axis (the longer of the
// two extents) it takes every pixel column (or row) between them once; the
// minor coordinate is the exact straight line between the two pixels rounded
// to nearest, halves rounding up, always measured from the end with the
// smaller major coordinate so that a line and its reverse cover the same
// pixels. Without its last pixel the pixel of the end point is left out; a
// line that starts and ends in one pixel is then nothing at all.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "canvas/blend.h"
#include "canvas/canvas.h"
#include "canvas/clip.h"
#include "canvas/coverage.h"

namespace plat {

namespace {

// Below this every product of the stepping stays under 2^62.
constexpr double kLineSafe = 536870912.0;  // 2^29
// Lines that reach beyond it are cut to this box first: far outside any
// buffer, so the pixels that show are those of the full line.
constexpr double kLineGuard = 268435456.0;  // 2^28

}  // namespace

void Canvas::drawLine(double x1, double y1, double x2, double y2, bool drawLastPixel) noexcept {
  if (width_ == 0) return;
  const std::uint32_t opacity = static_cast<std::uint32_t>(state_.alpha);
  const int mode = normalizeBlend(state_.blend);
  if (blendIsNoop(opacity, mode)) return;
  const std::uint32_t color = state_.colorRgb();

  const Placement p = Placement::of(state_, x1, y1, state_.handleX, state_.handleY);
  const double du = x2 - x1, dv = y2 - y1;
  Point a{p.mapX(0, 0), p.mapY(0, 0)};
  Point b{p.mapX(du, dv), p.mapY(du, dv)};
  if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))) return;
  if (std::max(std::max(std::fabs(a.x), std::fabs(a.y)), std::max(std::fabs(b.x), std::fabs(b.y))) > kLineSafe) {
    // The far end was cut away and is not the line's last pixel any more.
    const Point farEnd = b;
    if (!clipSegment(a, b, kLineGuard)) return;
    if (b.x != farEnd.x || b.y != farEnd.y) drawLastPixel = false;
  }

  std::int64_t ax = static_cast<std::int64_t>(std::floor(a.x)), ay = static_cast<std::int64_t>(std::floor(a.y));
  std::int64_t bx = static_cast<std::int64_t>(std::floor(b.x)), by = static_cast<std::int64_t>(std::floor(b.y));
  const std::int64_t lastX = bx, lastY = by;
  if (ax == bx && ay == by) {
    if (drawLastPixel && ax >= 0 && ax < width_ && ay >= 0 && ay < height_) {
      std::uint32_t& px = pixels_[static_cast<std::size_t>(ay) * width_ + static_cast<std::size_t>(ax)];
      px = blendPixel(px, color, opacity, mode);
    }
    return;
  }

  // Walk the major axis as "m", the minor as "k"; swap the roles for steep lines.
  const bool steep = std::llabs(by - ay) > std::llabs(bx - ax);
  if (steep) {
    std::swap(ax, ay);
    std::swap(bx, by);
  }
  if (ax > bx) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  const std::int64_t majorSize = steep ? height_ : width_;
  const std::int64_t minorSize = steep ? width_ : height_;
  const std::int64_t mFirst = std::max<std::int64_t>(ax, 0);
  const std::int64_t mLast = std::min<std::int64_t>(bx, majorSize - 1);
  if (mFirst > mLast) return;
  const std::int64_t span = bx - ax, rise = by - ay;
  // k(m) = ay + floor(((m - ax) * rise * 2 + span) / (2 * span)): nearest, halves up.
  raster::ExactStepper minor((mFirst - ax) * rise * 2 + span, rise * 2, span * 2);
  for (std::int64_t m = mFirst; m <= mLast; ++m, minor.next()) {
    const std::int64_t k = ay + minor.floor();
    if (k < 0 || k >= minorSize) continue;
    const std::int64_t x = steep ? k : m, y = steep ? m : k;
    if (!drawLastPixel && x == lastX && y == lastY) continue;
    std::uint32_t& px = pixels_[static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)];
    px = blendPixel(px, color, opacity, mode);
  }
}

}  // namespace plat
