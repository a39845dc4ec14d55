// canvas_polygon.cpp — the filled shapes. Every one is a polygon put on
// screen by the placement rule and covered by the rule of coverage.h, which
// makes neighbouring shapes meet without overlap or gap.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "canvas/blend.h"
#include "canvas/canvas.h"
#include "canvas/coverage.h"
#include "canvas/pixel_lanes.h"
#include "canvas/placed_quad.h"
#include "platform/numbers.h"

namespace plat {

namespace {

// Larger ovals keep this many corners. The n of the rule grows with the size
// without bound (a 1e9-pixel oval would need half a billion corners); at this
// count the polygon lies within a thousandth of a pixel of the rule's own up
// to sizes of 32768 pixels, far beyond the screen.
constexpr int kMaxOvalCorners = 16384;

// Corner counts up to this keep their unit corners between frames.
constexpr int kKeptOvalCorners = 1024;

// Fills the runs that walk(span) gives as span(y, x0, x1) in the current
// colour, opacity and blend mode.
template <class Walk>
void fillRuns(Canvas& canvas, const Walk& walk) {
  const DrawState& s = canvas.state();
  std::uint32_t* pixels = canvas.pixels();
  const std::size_t stride = static_cast<std::size_t>(canvas.width());
  withRunWriter(s.colorRgb(), static_cast<std::uint32_t>(s.alpha), s.blend, [&](const auto& write) {
    // Captured by value: the run loop then keeps it in registers.
    walk([pixels, stride, write](int y, int x0, int x1) { write(pixels + y * stride + x0, x1 - x0); });
  });
}

template <class Corner>
void fillCorners(Canvas& canvas, int n, const Corner& corner) {
  const PixelBox box{0, 0, canvas.width(), canvas.height()};
  fillRuns(canvas, [&](const auto& span) { rasterConvex(box, n, corner, span); });
}

Placement placeAt(const DrawState& s, double x, double y) { return Placement::of(s, x, y, s.handleX, s.handleY); }

// The placement of polygon corners (drawn at 0, 0). A scene sends thousands
// of polygons a frame under one unchanged state, so the last one made is
// kept, keyed on the exact bits of everything it is made of: any change, a
// NaN or the sign of a zero makes it anew.
Placement polygonPlacement(const DrawState& s) {
  using Key = std::array<std::uint64_t, 7>;
  // Copied as bits (std::bit_cast is missing from the browser's library).
  const double parts[] = {s.rotation, s.scaleX, s.scaleY, s.originX, s.originY, s.handleX, s.handleY};
  Key key;
  static_assert(sizeof key == sizeof parts);
  std::memcpy(key.data(), parts, sizeof key);
  struct Kept {
    bool made = false;
    Key key{};
    Placement placement;
  };
  thread_local Kept kept;
  if (!kept.made || kept.key != key) {
    kept.placement = placeAt(s, 0, 0);
    kept.key = key;
    kept.made = true;
  }
  return kept.placement;
}

// Corner k of the oval polygon with n corners on the unit circle: the cosine
// and sine of k * 360 / n degrees, exact at the quarter turns.
Point unitCorner(int k, int n) {
  const double angle = k * 360.0 / n;
  return {cosDeg(angle), sinDeg(angle)};
}

// The unit corners of the last few corner counts drawn: a scene draws the
// same ovals frame after frame. They depend on nothing but the count.
const Point* keptUnitCorners(int n) {
  struct Kept {
    int n = 0;
    std::array<Point, kKeptOvalCorners> unit;
  };
  thread_local std::array<Kept, 4> kept;
  thread_local std::size_t nextSlot = 0;
  for (const Kept& k : kept)
    if (k.n == n) return k.unit.data();
  Kept& slot = kept[nextSlot];
  nextSlot = (nextSlot + 1) % kept.size();
  for (int k = 0; k < n; ++k) slot.unit[static_cast<std::size_t>(k)] = unitCorner(k, n);
  slot.n = n;
  return slot.unit.data();
}

// Whether an unturned polygon's corners all lie off the buffer on one side,
// decided on its own coordinates: unturned, each screen coordinate grows or
// falls with one of them alone, so the placed bounds are the placed extremes.
// Decides as the coverage's own bounding-box test would (a polygon with a
// NaN corner is left to it).
bool unturnedMissesCanvas(const Placement& p, const float* v, std::size_t n, int width, int height) {
  float minU = v[0], maxU = v[0], minV = v[1], maxV = v[1];
  for (std::size_t i = 1; i < n; ++i) {
    minU = std::min(minU, v[2 * i]);
    maxU = std::max(maxU, v[2 * i]);
    minV = std::min(minV, v[2 * i + 1]);
    maxV = std::max(maxV, v[2 * i + 1]);
  }
  const double x0 = p.mapX(p.a >= 0 ? minU : maxU, 0), x1 = p.mapX(p.a >= 0 ? maxU : minU, 0);
  const double y0 = p.mapY(0, p.d >= 0 ? minV : maxV), y1 = p.mapY(0, p.d >= 0 ? maxV : minV);
  return !(x1 > 0 && y1 > 0 && x0 < width && y0 < height);
}

}  // namespace

int ovalCorners(double w, double h) noexcept {
  const double half = std::fabs(w / 2) + std::fabs(h / 2);
  const int n = std::clamp(toInt(half), 12, kMaxOvalCorners);  // toInt: NaN gives 0, huge saturates
  return n - n % 4;
}

namespace {

// Fills the polygon of n corners v placed by p. Kept out of line: the many
// polygons that miss the buffer then return from a small function.
#if defined(__GNUC__)
[[gnu::noinline]]
#endif
void fillPlacedPolygon(Canvas& canvas, const Placement& p, const float* v, int n) {
  fillCorners(canvas, n, [&p, v](int i) {
    const double u = v[2 * i], w = v[2 * i + 1];
    return Point{p.mapX(u, w), p.mapY(u, w)};
  });
}

}  // namespace

void Canvas::fillPolygon(std::span<const float> xy) noexcept {
  if (xy.size() < 6 || xy.size() % 2 != 0 || xy.size() / 2 > static_cast<std::size_t>(1 << 30)) return;
  const Placement p = polygonPlacement(state_);
  const float* v = xy.data();
  // A scrolling scene sends most of its polygons off the buffer.
  if (p.axisAligned() && unturnedMissesCanvas(p, v, xy.size() / 2, width_, height_)) return;
  fillPlacedPolygon(*this, p, v, static_cast<int>(xy.size() / 2));
}

void Canvas::fillRect(double x, double y, double w, double h) noexcept {
  const Placement p = placeAt(state_, x, y);
  const PlacedQuad quad(p, 0, 0, w, h);
  if (!p.axisAligned()) {
    fillCorners(*this, 4, quad);
    return;
  }
  // Unturned, the rectangle covers a box of pixels.
  const PixelBox box = alignedCoverage(quad.corner(0), quad.corner(2), PixelBox{0, 0, width_, height_});
  fillRuns(*this, [&box](const auto& span) {
    for (int y = box.y0; y < box.y1; ++y) span(y, box.x0, box.x1);
  });
}

void Canvas::fillOval(double x, double y, double w, double h) noexcept {
  const Placement p = placeAt(state_, x, y);
  if (PlacedQuad(p, 0, 0, w, h).misses(PixelBox{0, 0, width_, height_})) return;
  const int n = ovalCorners(w, h);
  const double rx = w / 2, ry = h / 2;
  const auto place = [&](Point unit) {
    const double u = rx + rx * unit.x, v = ry + ry * unit.y;
    return Point{p.mapX(u, v), p.mapY(u, v)};
  };
  if (n > kKeptOvalCorners) {
    fillCorners(*this, n, [&](int k) { return place(unitCorner(k, n)); });
    return;
  }
  const Point* unit = keptUnitCorners(n);
  Point placed[kKeptOvalCorners];
  for (int k = 0; k < n; ++k) placed[k] = place(unit[k]);
  fillCorners(*this, n, [&placed](int k) { return placed[k]; });
}

}  // namespace plat
