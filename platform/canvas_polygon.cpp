// canvas_polygon.cpp — the filled shapes. Every one is a convex polygon put on
// screen by the placement rule and filled by rasterConvex (raster.h), whose
// coverage rule makes neighbouring shapes meet without overlap or gap.
#include <algorithm>
#include <cmath>

#include "blend.h"
#include "canvas.h"
#include "numbers.h"
#include "raster.h"

namespace plat {

namespace {

// Larger ovals keep this many corners. The n of the rule grows with the size
// without bound (a 1e9-pixel oval would need half a billion corners); at this
// count the polygon lies within a thousandth of a pixel of the rule's own up
// to sizes of 32768 pixels, far beyond the screen, and the corners of the
// largest oval cost about a millisecond.
constexpr int kMaxOvalCorners = 16384;

// Ovals up to this many corners compute them once into the stack.
constexpr int kCachedOvalCorners = 1024;

template <class Corner>
void fillCorners(Canvas& canvas, int n, const Corner& corner) {
  const DrawState& s = canvas.state();
  std::uint32_t* pixels = canvas.pixels();
  const std::size_t stride = static_cast<std::size_t>(canvas.width());
  withSpanWriter(s.colorRgb(), static_cast<std::uint32_t>(s.alpha), s.blend, [&](const auto& writer) {
    // Captured by value: the span loop then keeps them in registers.
    rasterConvex(canvas.width(), canvas.height(), n, corner, [pixels, stride, write = writer](int y, int x0, int x1) {
      write(pixels + static_cast<std::size_t>(y) * stride + x0, x1 - x0);
    });
  });
}

Placement placeAt(const DrawState& s, double x, double y) { return Placement::of(s, x, y, s.handleX, s.handleY); }

// Whether the placed box (0, 0)-(w, h) lies wholly outside the buffer, or is
// not finite: lets an oval skip computing its corners.
bool boxMissesCanvas(const Placement& p, double w, double h, int width, int height) {
  double minX = p.tx, maxX = p.tx, minY = p.ty, maxY = p.ty;
  const double us[3] = {w, w, 0}, vs[3] = {0, h, h};
  for (int i = 0; i < 3; ++i) {
    const double X = p.mapX(us[i], vs[i]), Y = p.mapY(us[i], vs[i]);
    minX = std::min(minX, X);
    maxX = std::max(maxX, X);
    minY = std::min(minY, Y);
    maxY = std::max(maxY, Y);
  }
  if (!(std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY))) return true;
  return maxX <= 0 || maxY <= 0 || minX >= width || minY >= height;
}

}  // namespace

int ovalCorners(double w, double h) {
  const double half = std::fabs(w / 2) + std::fabs(h / 2);
  const int n = std::clamp(toInt(half), 12, kMaxOvalCorners);  // toInt: NaN gives 0, huge saturates
  return n - n % 4;
}

void Canvas::fillConvexScreen(const double* xs, const double* ys, int n) {
  if (xs == nullptr || ys == nullptr) return;
  fillCorners(*this, n, [xs, ys](int i) { return Point{xs[i], ys[i]}; });
}

void Canvas::fillPolygon(std::span<const float> xy) {
  if (xy.size() < 6 || xy.size() % 2 != 0 || xy.size() / 2 > static_cast<std::size_t>(1 << 30)) return;
  const Placement p = placeAt(state_, 0, 0);
  const float* v = xy.data();
  fillCorners(*this, static_cast<int>(xy.size() / 2), [&p, v](int i) {
    const double u = v[2 * i], w = v[2 * i + 1];
    return Point{p.mapX(u, w), p.mapY(u, w)};
  });
}

void Canvas::fillRect(double x, double y, double w, double h) {
  const Placement p = placeAt(state_, x, y);
  const double us[4] = {0, w, w, 0}, vs[4] = {0, 0, h, h};
  fillCorners(*this, 4, [&](int i) { return Point{p.mapX(us[i], vs[i]), p.mapY(us[i], vs[i])}; });
}

void Canvas::fillOval(double x, double y, double w, double h) {
  const Placement p = placeAt(state_, x, y);
  if (width_ == 0 || boxMissesCanvas(p, w, h, width_, height_)) return;
  const int n = ovalCorners(w, h);
  const double rx = w / 2, ry = h / 2;
  // Corner k lies on the ellipse at k * 360 / n degrees about the centre,
  // corner 0 at the end of the horizontal axis; exact at the quarter turns.
  auto corner = [&](int k) {
    const double angle = k * 360.0 / n;
    const double u = rx + rx * cosDeg(angle), v = ry + ry * sinDeg(angle);
    return Point{p.mapX(u, v), p.mapY(u, v)};
  };
  if (n > kCachedOvalCorners) {
    fillCorners(*this, n, corner);
    return;
  }
  Point cached[kCachedOvalCorners];
  for (int k = 0; k < n; ++k) cached[k] = corner(k);
  fillCorners(*this, n, [&cached](int k) { return cached[k]; });
}

}  // namespace plat
