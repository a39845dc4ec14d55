// canvas_polygon.cpp — the filled shapes. Every one is a polygon put on
// screen by the placement rule and covered by the rule of coverage.h, which
// makes neighbouring shapes meet without overlap or gap.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "canvas/axis_reach.h"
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

// The placement of polygon corners (drawn at 0, 0) and, unturned, the reach
// of the polygon's own coordinates on a buffer of the given size.
struct PolygonPlacement {
  Placement placement;
  bool unturned = false;  // across and down apply
  AxisReach across, down;

  // Whether the polygon of n corners v, placed, may cover a pixel of the
  // buffer; false only when its corners lie off the buffer on one side, as
  // the coverage's own bounding-box test would find.
  bool mayReach(const float* v, std::size_t n) const {
    if (!unturned) return true;
    // Triangles, the most common, with the corners' loop unrolled.
    return n == 3 ? reachesOwnBox(v, 3) : reachesOwnBox(v, n);
  }

 private:
  bool reachesOwnBox(const float* v, std::size_t n) const {
    float minU = v[0], maxU = v[0], minV = v[1], maxV = v[1];
    for (std::size_t i = 1; i < n; ++i) {
      minU = std::min(minU, v[2 * i]);
      maxU = std::max(maxU, v[2 * i]);
      minV = std::min(minV, v[2 * i + 1]);
      maxV = std::max(maxV, v[2 * i + 1]);
    }
    return across.reaches(minU, maxU) && down.reaches(minV, maxV);
  }
};

PolygonPlacement makePolygonPlacement(const DrawState& s, int width, int height) {
  PolygonPlacement made;
  const Placement p = placeAt(s, 0, 0);
  made.placement = p;
  // Unturned, each screen coordinate grows or falls with one of the
  // polygon's own alone; a placement that is not a number, infinite or of
  // scale 0 is left to the coverage.
  const auto finite = [](double v) { return std::isfinite(v); };
  made.unturned = p.axisAligned() && p.a != 0 && p.d != 0 && finite(p.a) && finite(p.d) && finite(p.tx) && finite(p.ty);
  if (!made.unturned) return made;
  made.across =
      AxisReach::of([&p](double u) { return p.mapX(u, 0); }, p.a > 0, width, -p.tx / p.a, (width - p.tx) / p.a);
  made.down =
      AxisReach::of([&p](double v) { return p.mapY(0, v); }, p.d > 0, height, -p.ty / p.d, (height - p.ty) / p.d);
  return made;
}

// A scene sends thousands of polygons a frame under one unchanged state, so
// the last placement made is kept, keyed on the exact bits of everything it
// is made of (the state's placement fields, side by side, and the buffer's
// size): any change, a NaN or the sign of a zero makes it anew.
constexpr std::size_t kPlacementFirst = offsetof(DrawState, rotation);
constexpr std::size_t kPlacementBytes = offsetof(DrawState, handleY) + sizeof(double) - kPlacementFirst;
static_assert(kPlacementBytes == 7 * sizeof(double), "rotation, scale, origin and handle lie side by side");

struct KeptPlacement {
  bool made = false;
  int width = 0, height = 0;
  unsigned char key[kPlacementBytes] = {};
  PolygonPlacement placement;
};

// Made anew out of line: the check of an unchanged state stays small.
#if defined(__GNUC__)
[[gnu::noinline]]
#endif
void remake(KeptPlacement& kept, const DrawState& s, int width, int height) {
  kept.placement = makePolygonPlacement(s, width, height);
  std::memcpy(kept.key, reinterpret_cast<const unsigned char*>(&s) + kPlacementFirst, kPlacementBytes);
  kept.width = width;
  kept.height = height;
  kept.made = true;
}

const PolygonPlacement& polygonPlacement(const DrawState& s, int width, int height) {
  thread_local KeptPlacement kept;
  if (!kept.made || kept.width != width || kept.height != height ||
      std::memcmp(kept.key, reinterpret_cast<const unsigned char*>(&s) + kPlacementFirst, kPlacementBytes) != 0)
    remake(kept, s, width, height);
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

}  // namespace

int ovalCorners(double w, double h) {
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

void Canvas::fillPolygon(std::span<const float> xy) {
  if (xy.size() < 6 || xy.size() % 2 != 0 || xy.size() / 2 > static_cast<std::size_t>(1 << 30)) return;
  const PolygonPlacement& p = polygonPlacement(state_, width_, height_);
  const float* v = xy.data();
  // A scrolling scene sends most of its polygons off the buffer.
  if (!p.mayReach(v, xy.size() / 2)) return;
  fillPlacedPolygon(*this, p.placement, v, static_cast<int>(xy.size() / 2));
}

void Canvas::fillRect(double x, double y, double w, double h) {
  const Placement p = placeAt(state_, x, y);
  const PlacedQuad quad(p, 0, 0, w, h);
  if (!p.axisAligned()) {
    fillCorners(*this, 4, [&quad](int i) { return quad.corner(i); });
    return;
  }
  // Unturned, the rectangle covers a box of pixels.
  const PixelBox box = alignedCoverage(quad.corner(0), quad.corner(2), PixelBox{0, 0, width_, height_});
  fillRuns(*this, [&box](const auto& span) {
    for (int y = box.y0; y < box.y1; ++y) span(y, box.x0, box.x1);
  });
}

void Canvas::fillOval(double x, double y, double w, double h) {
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
