// image_collide.cpp — pixel-exact collision of two placed images.
//
// Each image is placed exactly as Canvas::drawImage places it, and a screen
// pixel belongs to it by the same rules: the image's rectangle covers the
// pixel (coverage.h) and the image pixel nearest its centre, sampled through
// the snapped corners as drawing samples them (sampler.h; filtered or not),
// has opacity 128 or more. Two images collide when some pixel belongs
// to both: their covered runs are walked row by row side by side. Unrotated,
// unscaled images map one to one onto screen pixels, so their overlap is
// scanned along plain rows. The pixels looked at lie within kReach of the
// screen's top-left corner: far beyond any window, and a bound on the work
// however large the scale.
#include "canvas/image_collide.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "canvas/coverage.h"
#include "canvas/images.h"
#include "canvas/placed_quad.h"
#include "canvas/sampler.h"

namespace plat {

namespace {

constexpr int kReach = 1 << 14;
constexpr std::uint32_t kSolidBit = 0x80000000u;  // opacity >= 128

// Only moved: one screen pixel per picture pixel, rows along rows; nearest
// ties then round up, as the plain rows below have them.
bool isStraight(const TexelMap& m) {
  constexpr std::int64_t kTexel = std::int64_t{1} << 32;
  return m.ux == kTexel && m.uy == 0 && m.vx == 0 && m.vy == kTexel;
}

// One image as placed: its pixels, its inverse mapping and its covered runs.
struct Placed {
  const std::uint32_t* pixels;
  TexelMap map;
  PlacedQuad quad;

  Placed(const Image& image, int frame, const Placement& p)
      : pixels(image.frame(frame)),
        map(TexelMap::of(PlacedQuad::snapped(p, image.width, image.height), image.width, image.height).forNearest()),
        quad(p, 0, 0, image.width, image.height) {}

  const std::uint32_t* row(int y) const {
    return pixels + static_cast<std::size_t>(nearestIndex(map.v(0, y), map.h)) * map.w;
  }
};

// Whether some pixel of [x0, x1) in row y is solid in both images, each
// placed by any placement: every pixel's texel by the nearest rule.
bool runsShareSolidPixel(const Placed& a, const Placed& b, int y, int x0, int x1) noexcept {
  std::int64_t ua = a.map.u(x0, y), va = a.map.v(x0, y), ub = b.map.u(x0, y), vb = b.map.v(x0, y);
  for (int x = x0; x < x1; ++x) {
    const std::uint32_t pa =
        a.pixels[static_cast<std::size_t>(nearestIndex(va, a.map.h)) * a.map.w + nearestIndex(ua, a.map.w)];
    if (pa & kSolidBit) {
      const std::uint32_t pb =
          b.pixels[static_cast<std::size_t>(nearestIndex(vb, b.map.h)) * b.map.w + nearestIndex(ub, b.map.w)];
      if (pb & kSolidBit) return true;
    }
    ua += a.map.ux, va += a.map.vx, ub += b.map.ux, vb += b.map.vx;
  }
  return false;
}

// The same for two images that are only moved (isStraight): a row of each
// is a plain row of its pixels, at a fixed column offset.
bool straightRunsShareSolidPixel(const Placed& a, const Placed& b, int y, int x0, int x1) noexcept {
  // Columns x + offset, clamped as the nearest rule clamps them; they need
  // it only outside [lo, hi), at most a pixel at either end.
  const std::int64_t offA = (a.map.u0 + (std::int64_t{1} << 31)) >> 32;
  const std::int64_t offB = (b.map.u0 + (std::int64_t{1} << 31)) >> 32;
  const std::uint32_t* rowA = a.row(y);
  const std::uint32_t* rowB = b.row(y);
  const auto clamped = [&](int x) {
    const auto colA = std::clamp<std::int64_t>(x + offA, 0, a.map.w - 1);
    const auto colB = std::clamp<std::int64_t>(x + offB, 0, b.map.w - 1);
    return (rowA[colA] & rowB[colB] & kSolidBit) != 0;
  };
  const int lo = static_cast<int>(std::clamp<std::int64_t>(std::max(-offA, -offB), x0, x1));
  const int hi = static_cast<int>(std::clamp<std::int64_t>(std::min(a.map.w - offA, b.map.w - offB), lo, x1));
  for (int x = x0; x < lo; ++x)
    if (clamped(x)) return true;
  const std::uint32_t* pa = rowA + (lo + offA);
  const std::uint32_t* pb = rowB + (lo + offB);
  for (int i = 0; i < hi - lo; ++i)
    if (pa[i] & pb[i] & kSolidBit) return true;
  for (int x = hi; x < x1; ++x)
    if (clamped(x)) return true;
  return false;
}

}  // namespace

bool imagesCollide(const DrawState& state, const Image& a, int ax, int ay, int frameA, const Image& b, int bx, int by,
                   int frameB) noexcept {
  if (!frameUsable(a, frameA) || !frameUsable(b, frameB)) return false;
  const Placement qa = Placement::of(state, ax, ay, a.handleX, a.handleY);
  const Placement qb = Placement::of(state, bx, by, b.handleX, b.handleY);
  const PlacedQuad quadA(qa, 0, 0, a.width, a.height), quadB(qb, 0, 0, b.width, b.height);
  const PixelBox reach{-kReach, -kReach, kReach, kReach};

  if (qa.axisAligned() && qb.axisAligned()) {
    // Both cover boxes of pixels: their overlap is a box too.
    const PixelBox boxA = alignedCoverage(quadA.corner(0), quadA.corner(2), reach);
    const PixelBox boxB = alignedCoverage(quadB.corner(0), quadB.corner(2), reach);
    const PixelBox both{std::max(boxA.x0, boxB.x0), std::max(boxA.y0, boxB.y0), std::min(boxA.x1, boxB.x1),
                        std::min(boxA.y1, boxB.y1)};
    if (both.empty()) return false;
    const Placed pa(a, frameA, qa), pb(b, frameB, qb);
    if (!pa.map.valid || !pb.map.valid) return false;
    const auto share = isStraight(pa.map) && isStraight(pb.map) ? straightRunsShareSolidPixel : runsShareSolidPixel;
    for (int y = both.y0; y < both.y1; ++y)
      if (share(pa, pb, y, both.x0, both.x1)) return true;
    return false;
  }
  // At least one image is turned or sheared: no straight rows here.
  // Images whose corners' bounds do not meet share no pixel.
  if (quadA.misses(quadB.pixelBounds(reach))) return false;
  const Placed pa(a, frameA, qa), pb(b, frameB, qb);
  if (!pa.map.valid || !pb.map.valid) return false;
  Coverage coverA(reach, 4, pa.quad);
  Coverage coverB(reach, 4, pb.quad);
  // Set by next() whenever it answers true; zero only for the compilers that cannot see that.
  int ya = 0, xa0 = 0, xa1 = 0, yb = 0, xb0 = 0, xb1 = 0;
  bool moreA = coverA.next(ya, xa0, xa1), moreB = coverB.next(yb, xb0, xb1);
  while (moreA && moreB) {
    if (ya < yb) {
      moreA = coverA.next(ya, xa0, xa1);
    } else if (yb < ya) {
      moreB = coverB.next(yb, xb0, xb1);
    } else {
      const int x0 = std::max(xa0, xb0), x1 = std::min(xa1, xb1);
      if (x0 < x1 && runsShareSolidPixel(pa, pb, ya, x0, x1)) return true;
      moreA = coverA.next(ya, xa0, xa1);
      moreB = coverB.next(yb, xb0, xb1);
    }
  }
  return false;
}

}  // namespace plat
