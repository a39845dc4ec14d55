// placed_quad.h — the corners of a rectangle of a drawing's own coordinates
// put on screen by a placement.
//
// Contract
//   PlacedQuad(p, u0, v0, u1, v1) holds the screen points of the local
//   corners (u0, v0), (u1, v0), (u1, v1), (u0, v1), in that order, each
//   mapped by p exactly as Placement::mapX / mapY map it. misses(box) is
//   true when the corners' bounding box lies wholly outside the box (or is
//   not finite), the test by which coverage.h rejects a shape: then nothing
//   drawn within the quad covers a pixel of the box. pixelBounds is a box
//   that holds every pixel the quad can cover. A filled rectangle,
//   an image and a glyph cell are all such quads, so the same rectangle at
//   the same place covers the same pixels whichever of them it is. A quad
//   is itself the corner source coverage.h walks (quad(i) is corner(i)), so
//   that every quad drawn shares one walker's code.
//
//   snapped(p, u1, v1) is the placement that maps the local corners (0, 0),
//   (u1, 0) and (0, v1) exactly onto their snapped screen points (coverage.h,
//   1/256 pixel); unturned, the fourth corner lands on its snapped point as
//   well, turned within 1/256 pixel of it. A picture sampled through it
//   (sampler.h) shows its first and last pixels on the first and last
//   pixels its rectangle covers: sampling through p instead would disagree
//   with coverage by a pixel wherever snapping moves an edge across a pixel
//   centre. Where the corners cannot be snapped (not finite, or beyond the
//   reach of the coverage arithmetic) or u1 or v1 is 0, it is p itself.
#pragma once

#include <algorithm>
#include <cmath>

#include "canvas/coverage.h"
#include "canvas/draw_state.h"

namespace plat {

class PlacedQuad {
 public:
  PlacedQuad(const Placement& p, double u0, double v0, double u1, double v1)
      : corners_{{p.mapX(u0, v0), p.mapY(u0, v0)},
                 {p.mapX(u1, v0), p.mapY(u1, v0)},
                 {p.mapX(u1, v1), p.mapY(u1, v1)},
                 {p.mapX(u0, v1), p.mapY(u0, v1)}} {}

  Point corner(int i) const noexcept { return corners_[i]; }
  Point operator()(int i) const noexcept { return corners_[i]; }

  static Placement snapped(const Placement& p, double u1, double v1) {
    using raster::kSafe;
    const PlacedQuad quad(p, 0, 0, u1, v1);
    const auto reachable = [](Point c) { return std::fabs(c.x) <= kSafe && std::fabs(c.y) <= kSafe; };  // NaN fails
    if (!(u1 != 0 && v1 != 0 && reachable(quad.corners_[0]) && reachable(quad.corners_[1]) &&
          reachable(quad.corners_[3])))
      return p;
    const double one = static_cast<double>(raster::kOne);
    const raster::Snapped o = raster::snap(quad.corners_[0]), across = raster::snap(quad.corners_[1]),
                          down = raster::snap(quad.corners_[3]);
    Placement s;
    s.tx = static_cast<double>(o.x) / one;
    s.ty = static_cast<double>(o.y) / one;
    s.a = static_cast<double>(across.x - o.x) / one / u1;
    s.c = static_cast<double>(across.y - o.y) / one / u1;
    s.b = static_cast<double>(down.x - o.x) / one / v1;
    s.d = static_cast<double>(down.y - o.y) / one / v1;
    return s;
  }

  bool misses(const PixelBox& box) const {
    const Bounds b = bounds();
    return !(b.finite() && b.maxX > box.x0 && b.maxY > box.y0 && b.minX < box.x1 && b.minY < box.y1);
  }

  // The pixels of `within` that may hold a covered centre: a box around the
  // corners, a pixel wider on each side than snapping could reach.
  PixelBox pixelBounds(const PixelBox& within) const {
    const Bounds b = bounds();
    if (!b.finite()) return {};
    const auto at = [](double v, int lo, int hi) { return static_cast<int>(std::clamp(v, double(lo), double(hi))); };
    PixelBox box{at(std::floor(b.minX) - 1, within.x0, within.x1), at(std::floor(b.minY) - 1, within.y0, within.y1),
                 at(std::ceil(b.maxX) + 1, within.x0, within.x1), at(std::ceil(b.maxY) + 1, within.y0, within.y1)};
    return box.empty() ? PixelBox{} : box;
  }

 private:
  struct Bounds {
    double minX, maxX, minY, maxY;
    bool finite() const {
      return std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY);
    }
  };
  Bounds bounds() const {
    Bounds b{corners_[0].x, corners_[0].x, corners_[0].y, corners_[0].y};
    for (const Point& c : corners_) {
      b.minX = std::min(b.minX, c.x);
      b.maxX = std::max(b.maxX, c.x);
      b.minY = std::min(b.minY, c.y);
      b.maxY = std::max(b.maxY, c.y);
    }
    return b;
  }

  Point corners_[4];
};

}  // namespace plat
