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
#include "canvas/placed_quad.h"
#include "canvas/run_writer.h"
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

#if ARCADE_LANES4
// _mm_min_ps and _mm_max_ps, lane by lane a < b ? a : b and a > b ? a : b.
// Emscripten spells them with a comparison and a select, four instructions
// under V8; WebAssembly's pmin and pmax, the operands swapped, are those
// very lanes (NaNs included) in one.
inline __m128 minLanes(__m128 a, __m128 b) {
#ifdef __wasm_simd128__
  return reinterpret_cast<__m128>(wasm_f32x4_pmin(reinterpret_cast<v128_t>(b), reinterpret_cast<v128_t>(a)));
#else
  return _mm_min_ps(a, b);
#endif
}
inline __m128 maxLanes(__m128 a, __m128 b) {
#ifdef __wasm_simd128__
  return reinterpret_cast<__m128>(wasm_f32x4_pmax(reinterpret_cast<v128_t>(b), reinterpret_cast<v128_t>(a)));
#else
  return _mm_max_ps(a, b);
#endif
}
#endif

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
  // The bounds of across and down, as lanes (u, v, u, v).
  alignas(16) float lows[4] = {}, highs[4] = {};

  // Whether the polygon of n corners v, placed, may cover a pixel of the
  // buffer; false only when its corners lie off the buffer on one side, as
  // the coverage's own bounding-box test would find. (Of a corner that is
  // not a number, which draws nothing either way, the ways below may decide
  // differently.)
  bool mayReach(const float* v, std::size_t n) const noexcept {
    if (!unturned) return true;
#if ARCADE_LANES4
    if (n == 3) return triangleReaches(v);
#endif
    return reachesOwnBox(v, n);
  }

 private:
#if ARCADE_LANES4
  // A triangle's box in lanes: (u0, v0, u1, v1) against (u2, v2, u2, v2),
  // then the two halves against each other, leaving u and v in lanes 0, 1.
  bool triangleReaches(const float* v) const noexcept {
    const __m128 first = _mm_loadu_ps(v);
    const __m128i third = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + 4));
    const __m128 last = _mm_castsi128_ps(_mm_unpacklo_epi64(third, third));
    const __m128 low = minLanes(first, last), high = maxLanes(first, last);
    const __m128 min = minLanes(low, _mm_movehl_ps(low, low));
    const __m128 max = maxLanes(high, _mm_movehl_ps(high, high));
    const __m128 in = _mm_and_ps(_mm_cmpge_ps(max, _mm_load_ps(lows)), _mm_cmple_ps(min, _mm_load_ps(highs)));
    return (_mm_movemask_ps(in) & 3) == 3;
  }
#endif

  bool reachesOwnBox(const float* v, std::size_t n) const noexcept {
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

PolygonPlacement makePolygonPlacement(const DrawState& s, int width, int height) noexcept {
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
  for (int lane = 0; lane < 4; ++lane) {
    const AxisReach& r = lane % 2 == 0 ? made.across : made.down;
    made.lows[lane] = r.lo();
    made.highs[lane] = r.hi();
  }
  return made;
}

// A scene sends thousands of polygons a frame under one unchanged state, so
// the last placement made is kept, keyed on the exact bits of everything it
// is made of (the state's placement fields, side by side, and the buffer's
// size): any change, a NaN or the sign of a zero makes it anew.
constexpr std::size_t kPlacementFirst = offsetof(DrawState, rotation);
constexpr std::size_t kPlacementBytes = offsetof(DrawState, handleY) + sizeof(double) - kPlacementFirst;
static_assert(kPlacementBytes == 7 * sizeof(double), "rotation, scale, origin and handle lie side by side");
constexpr std::size_t kKeyBytes = kPlacementBytes + 2 * sizeof(int);

const unsigned char* placementFields(const DrawState& s) {
  return reinterpret_cast<const unsigned char*>(&s) + kPlacementFirst;
}

// A key no placement has: a width of -1 (all bits set).
constexpr std::array<unsigned char, kKeyBytes> noKey() {
  std::array<unsigned char, kKeyBytes> key{};
  for (std::size_t i = kPlacementBytes; i < kPlacementBytes + sizeof(int); ++i) key[i] = 0xFF;
  return key;
}

struct KeptPlacement {
  // The placement fields' bits, then the buffer's width and height.
  alignas(16) std::array<unsigned char, kKeyBytes> key = noKey();
  PolygonPlacement placement;

  bool keptFor(const DrawState& s, int width, int height) const noexcept {
    const unsigned char* fields = placementFields(s);
#if ARCADE_LANES4
    // The 64 bytes as four lanes of 16, compared at once.
    const auto lanes = [](const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const __m128i size = _mm_unpacklo_epi32(_mm_cvtsi32_si128(width), _mm_cvtsi32_si128(height));
    const __m128i last = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(fields + 48)), size);
    const __m128i* kept = reinterpret_cast<const __m128i*>(key.data());
    const __m128i same = _mm_and_si128(
        _mm_and_si128(_mm_cmpeq_epi32(lanes(fields), kept[0]), _mm_cmpeq_epi32(lanes(fields + 16), kept[1])),
        _mm_and_si128(_mm_cmpeq_epi32(lanes(fields + 32), kept[2]), _mm_cmpeq_epi32(last, kept[3])));
    return _mm_movemask_epi8(same) == 0xFFFF;
#else
    const int size[2] = {width, height};
    return std::memcmp(key.data(), fields, kPlacementBytes) == 0 &&
           std::memcmp(key.data() + kPlacementBytes, size, sizeof size) == 0;
#endif
  }
};
static_assert(kKeyBytes == 64 && kPlacementBytes == 48 + 8, "the key's lanes");

KeptPlacement& keptPlacement() noexcept {
  constinit thread_local KeptPlacement kept;
  return kept;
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

int ovalCorners(double w, double h) noexcept {
  const double half = std::fabs(w / 2) + std::fabs(h / 2);
  const int n = std::clamp(toInt(half), 12, kMaxOvalCorners);  // toInt: NaN gives 0, huge saturates
  return n - n % 4;
}

namespace {

// Corners placed beforehand, one array for every shape that places them so.
struct PlacedCorners {
  const Point* points;
  Point operator()(int i) const { return points[i]; }
};

// Polygons up to this many corners are placed once, before the coverage
// takes their corners (more than once).
constexpr int kPlacedPolygonCorners = 64;

// Fills the polygon of n corners v placed by p. Kept out of line: the many
// polygons that miss the buffer then return from a small function.
#if defined(__GNUC__)
[[gnu::noinline]]
#endif
void fillPlacedPolygon(Canvas& canvas, const Placement& p, const float* v, int n) noexcept {
  const auto place = [&p, v](int i) {
    const double u = v[2 * i], w = v[2 * i + 1];
    return Point{p.mapX(u, w), p.mapY(u, w)};
  };
  if (n > kPlacedPolygonCorners) {
    fillCorners(canvas, n, place);
    return;
  }
  Point placed[kPlacedPolygonCorners];
  for (int i = 0; i < n; ++i) placed[i] = place(i);
  fillCorners(canvas, n, PlacedCorners{placed});
}

// Makes the kept placement anew, then fills. Out of line, as the fill is:
// the check of an unchanged state and the test of a polygon that misses then
// need no saved registers.
#if defined(__GNUC__)
[[gnu::noinline]]
#endif
void remakeAndFill(Canvas& canvas, const float* v, std::size_t n) noexcept {
  KeptPlacement& kept = keptPlacement();
  const DrawState& s = canvas.state();
  const int size[2] = {canvas.width(), canvas.height()};
  kept.placement = makePolygonPlacement(s, size[0], size[1]);
  std::memcpy(kept.key.data(), placementFields(s), kPlacementBytes);
  std::memcpy(kept.key.data() + kPlacementBytes, size, sizeof size);
  if (kept.placement.mayReach(v, n)) fillPlacedPolygon(canvas, kept.placement.placement, v, static_cast<int>(n));
}

}  // namespace

void Canvas::fillPolygon(std::span<const float> xy) noexcept {
  if (xy.size() < 6 || xy.size() % 2 != 0 || xy.size() / 2 > static_cast<std::size_t>(1 << 30)) return;
  const float* v = xy.data();
  const std::size_t n = xy.size() / 2;
  const KeptPlacement& kept = keptPlacement();
  if (!kept.keptFor(state_, width_, height_)) return remakeAndFill(*this, v, n);
  // A scrolling scene sends most of its polygons off the buffer.
  if (kept.placement.mayReach(v, n)) fillPlacedPolygon(*this, kept.placement.placement, v, static_cast<int>(n));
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
  fillCorners(*this, n, PlacedCorners{placed});
}

}  // namespace plat
