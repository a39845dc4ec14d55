// image_collide.cpp — pixel-exact collision of two placed images.
//
// Each image is placed exactly as Canvas::drawImage places it, and a screen
// pixel belongs to it by the same rule: its centre falls inside the placed
// image, and the image pixel found there (nearest, filtered or not) has
// opacity 128 or more. Two images collide when some pixel belongs to both.
// Unrotated, unscaled images map one to one onto screen pixels, so that case
// intersects two rectangles and scans the overlap. The pixels looked at lie
// within kReach of the screen's top-left corner: far beyond any window, and a
// bound on the work however large the scale.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "images.h"
#include "placed_quad.h"

namespace plat {

namespace {

constexpr int kReach = 1 << 14;
constexpr std::uint32_t kSolidBit = 0x80000000u;  // opacity >= 128

bool frameUsable(const Image& image, int frame) {
  return image.width > 0 && image.height > 0 && frame >= 0 && frame < image.frames &&
         image.pixels.size() >= static_cast<std::size_t>(image.frames) * image.width * image.height;
}

bool isStraight(const Placement& p) { return p.a == 1 && p.b == 0 && p.c == 0 && p.d == 1; }

// Screen pixel of an unrotated, unscaled image's top-left pixel (see drawImage);
// false when it is not a number or beyond reach.
bool straightOffset(double t, int& offset) {
  const double f = std::ceil(t - 0.5);
  if (!(f > -2.0 * kReach && f < 2.0 * kReach)) return false;
  offset = static_cast<int>(f);
  return true;
}

bool collideStraight(const Image& a, const std::uint32_t* pa, const Placement& qa, const Image& b,
                     const std::uint32_t* pb, const Placement& qb) {
  int ax, ay, bx, by;
  if (!straightOffset(qa.tx, ax) || !straightOffset(qa.ty, ay) || !straightOffset(qb.tx, bx) ||
      !straightOffset(qb.ty, by))
    return false;
  const int x0 = std::max({ax, bx, -kReach}), x1 = std::min({ax + a.width, bx + b.width, kReach});
  const int y0 = std::max({ay, by, -kReach}), y1 = std::min({ay + a.height, by + b.height, kReach});
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* rowA = pa + static_cast<std::size_t>(y - ay) * a.width;
    const std::uint32_t* rowB = pb + static_cast<std::size_t>(y - by) * b.width;
    for (int x = x0; x < x1; ++x)
      if (rowA[x - ax] & rowB[x - bx] & kSolidBit) return true;
  }
  return false;
}

std::uint32_t texelAt(const std::uint32_t* pixels, int w, int h, double u, double v) {
  const int x = std::min(static_cast<int>(u), w - 1);
  const int y = std::min(static_cast<int>(v), h - 1);
  return pixels[static_cast<std::size_t>(y) * w + x];
}

bool collideMapped(const Image& a, const std::uint32_t* pa, const Placement& qa, const Image& b,
                   const std::uint32_t* pb, const Placement& qb) {
  const PlacedQuad quadA(qa, 0, 0, a.width, a.height);
  const PlacedQuad quadB(qb, 0, 0, b.width, b.height);
  const PixelBox reach{-kReach, -kReach, kReach, kReach};
  const PixelBox boxA = quadA.bounds(reach), boxB = quadB.bounds(reach);
  const PixelBox both{std::max(boxA.x0, boxB.x0), std::max(boxA.y0, boxB.y0), std::min(boxA.x1, boxB.x1),
                      std::min(boxA.y1, boxB.y1)};
  if (both.empty()) return false;
  const bool allCovered = forEachCovered(quadA, both, [&](int x, int y, double u, double v) {
    if (!(texelAt(pa, a.width, a.height, u, v) & kSolidBit)) return true;
    const double Xc = x + 0.5, Yc = y + 0.5;
    const double ub = quadB.uAt(Xc, Yc), vb = quadB.vAt(Xc, Yc);
    if (!quadB.inside(ub, vb)) return true;
    return !(texelAt(pb, b.width, b.height, ub, vb) & kSolidBit);  // a shared solid pixel stops the walk
  });
  return !allCovered;
}

}  // namespace

bool imagesCollide(const DrawState& state, const Image& a, int ax, int ay, int frameA, const Image& b, int bx,
                   int by, int frameB) {
  if (!frameUsable(a, frameA) || !frameUsable(b, frameB)) return false;
  const Placement qa = Placement::of(state, ax, ay, a.handleX, a.handleY);
  const Placement qb = Placement::of(state, bx, by, b.handleX, b.handleY);
  const std::uint32_t* pa = a.frame(frameA);
  const std::uint32_t* pb = b.frame(frameB);
  if (isStraight(qa) && isStraight(qb)) return collideStraight(a, pa, qa, b, pb, qb);
  return collideMapped(a, pa, qa, b, pb, qb);
}

}  // namespace plat
