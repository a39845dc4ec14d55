// placed_quad.h — which screen pixels a placed rectangle covers, and where
// each pixel centre falls in the rectangle's own coordinates.
//
// Contract
//   A PlacedQuad is the local rectangle [u0, u1) x [v0, v1) put on screen by a
//   Placement. Pixel (x, y) is covered when its centre (x + 0.5, y + 0.5),
//   mapped back to local (u, v), lies inside the rectangle. A centre exactly
//   on an edge is covered only when that edge is a top or left edge on screen,
//   the tie rule of every shape, so quads that share an edge neither overlap
//   nor leave a gap. Images, text and collisions all go through this one rule.
//   forEachCovered visits the covered pixels inside a clip box, row by row and
//   left to right, passing the local coordinates of each centre; the visitor
//   returns false to stop. A degenerate (zero area) or non-finite placement
//   covers nothing. Nothing here allocates.
#pragma once

#include <algorithm>
#include <cmath>

#include "draw_state.h"

namespace plat {

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

class PlacedQuad {
 public:
  PlacedQuad(const Placement& p, double u0, double v0, double u1, double v1)
      : u0_(u0), v0_(v0), u1_(u1), v1_(v1), tx_(p.tx), ty_(p.ty) {
    const double det = p.determinant();
    valid_ = std::isfinite(det) && det != 0 && std::isfinite(p.tx) && std::isfinite(p.ty) && u0 < u1 && v0 < v1;
    if (!valid_) return;
    // Screen-space gradients of u and v: the inverse of the placement.
    ux_ = p.d / det;
    uy_ = -p.b / det;
    vx_ = -p.c / det;
    vy_ = p.a / det;
    valid_ = std::isfinite(ux_) && std::isfinite(uy_) && std::isfinite(vx_) && std::isfinite(vy_);
    invUx_ = ux_ != 0 ? 1 / ux_ : 0;
    invVx_ = vx_ != 0 ? 1 / vx_ : 0;
    // An edge is a left edge when the inside lies to its right on screen, a
    // top edge when it is horizontal with the inside below; only those keep
    // the centres that lie exactly on them.
    uLowIn_ = ux_ > 0 || (ux_ == 0 && uy_ > 0);
    vLowIn_ = vx_ > 0 || (vx_ == 0 && vy_ > 0);

    double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
    const double us[2] = {u0, u1}, vs[2] = {v0, v1};
    for (double u : us)
      for (double v : vs) {
        const double X = p.mapX(u, v), Y = p.mapY(u, v);
        minX = std::min(minX, X);
        maxX = std::max(maxX, X);
        minY = std::min(minY, Y);
        maxY = std::max(maxY, Y);
      }
    valid_ = valid_ && std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY);
    minX_ = minX;
    maxX_ = maxX;
    minY_ = minY;
    maxY_ = maxY;
  }

  bool valid() const { return valid_; }

  // How much u and v grow from one pixel to the next along a row.
  double uStepX() const { return ux_; }
  double vStepX() const { return vx_; }

  // Local coordinates of a screen point.
  double uAt(double X, double Y) const { return uy_ * (Y - ty_) + ux_ * (X - tx_); }
  double vAt(double X, double Y) const { return vy_ * (Y - ty_) + vx_ * (X - tx_); }

  bool inside(double u, double v) const {
    return (uLowIn_ ? u >= u0_ : u > u0_) && (uLowIn_ ? u < u1_ : u <= u1_) &&
           (vLowIn_ ? v >= v0_ : v > v0_) && (vLowIn_ ? v < v1_ : v <= v1_);
  }

  // The pixels whose centres lie in the quad's bounding box, within clip.
  PixelBox bounds(const PixelBox& clip) const {
    PixelBox b;
    if (!valid_) return b;
    b.x0 = firstCentreAtOrAfter(minX_, clip.x0, clip.x1);
    b.x1 = pastLastCentreAtOrBefore(maxX_, clip.x0, clip.x1);
    b.y0 = firstCentreAtOrAfter(minY_, clip.y0, clip.y1);
    b.y1 = pastLastCentreAtOrBefore(maxY_, clip.y0, clip.y1);
    return b;
  }

  // A column range of row y that holds every covered pixel of the row (about
  // a pixel of slack on each side absorbs rounding; inside() decides).
  void rowRange(int y, const PixelBox& box, int& x0, int& x1) const {
    const double Yc = y + 0.5;
    double lo = -HUGE_VAL, hi = HUGE_VAL;
    limit(uy_ * (Yc - ty_), ux_, invUx_, u0_, u1_, lo, hi);
    limit(vy_ * (Yc - ty_), vx_, invVx_, v0_, v1_, lo, hi);
    x0 = box.x0;
    x1 = box.x1;
    if (!(lo <= hi)) {  // empty (or NaN from extreme values: leave it to inside())
      if (lo > hi) x1 = x0;
      return;
    }
    // floor(lo - 1) and ceil(hi + 1), taken after clamping to the box (whose
    // edges are whole numbers), where a conversion truncating toward zero
    // and a correction do the work of a library call.
    if (lo - 1 > x0) x0 = floorToInt(std::min<double>(lo - 1, x1));
    if (hi + 1 < x1) x1 = ceilToInt(std::max<double>(hi + 1, x0));
  }

  // The covered pixels [x0, x1) of row y within box; false when there are
  // none. Along a row u and v change monotonically, so the covered pixels
  // form one run: trimming the slack of rowRange by inside() at both ends
  // finds it exactly.
  bool rowSpan(int y, const PixelBox& box, int& x0, int& x1) const {
    rowRange(y, box, x0, x1);
    const double Yc = y + 0.5;
    while (x0 < x1 && !inside(uAt(x0 + 0.5, Yc), vAt(x0 + 0.5, Yc))) ++x0;
    while (x1 > x0 && !inside(uAt(x1 - 0.5, Yc), vAt(x1 - 0.5, Yc))) --x1;
    return x0 < x1;
  }

 private:
  // floor and ceiling of a value within the int range.
  static int floorToInt(double x) {
    const int i = static_cast<int>(x);
    return i - (static_cast<double>(i) > x);
  }
  static int ceilToInt(double x) {
    const int i = static_cast<int>(x);
    return i + (static_cast<double>(i) < x);
  }

  // Pixel index of the first pixel centre at or after X, clamped to [lo, hi].
  static int firstCentreAtOrAfter(double X, int lo, int hi) {
    const double i = std::ceil(X - 0.5);
    if (!(i > lo)) return lo;  // also NaN
    if (i >= hi) return hi;
    return static_cast<int>(i);
  }

  // One past the index of the last pixel centre at or before X, clamped.
  static int pastLastCentreAtOrBefore(double X, int lo, int hi) {
    const double i = std::floor(X - 0.5) + 1;
    if (!(i > lo)) return lo;
    if (i >= hi) return hi;
    return static_cast<int>(i);
  }

  // Narrows [lo, hi] to the centres X where base + g * (X - tx) lies in
  // [a, b] (edges included: inside() applies the tie rule exactly).
  void limit(double base, double g, double invG, double a, double b, double& lo, double& hi) const {
    if (g == 0) {
      if (!(base >= a && base <= b)) lo = HUGE_VAL, hi = -HUGE_VAL;
      return;
    }
    double p = tx_ + (a - base) * invG, q = tx_ + (b - base) * invG;
    if (p > q) std::swap(p, q);
    if (std::isnan(p) || std::isnan(q)) return;
    lo = std::max(lo, p);
    hi = std::min(hi, q);
  }

  double u0_, v0_, u1_, v1_;
  double tx_, ty_;
  double ux_ = 0, uy_ = 0, vx_ = 0, vy_ = 0;
  double invUx_ = 0, invVx_ = 0;
  double minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
  bool uLowIn_ = true, vLowIn_ = true;
  bool valid_ = false;
};

// Calls visit(x, y, u, v) for every covered pixel inside clip until visit
// returns false; returns false when stopped early.
template <class Visit>
bool forEachCovered(const PlacedQuad& quad, const PixelBox& clip, Visit&& visit) {
  const PixelBox box = quad.bounds(clip);
  if (box.empty()) return true;
  for (int y = box.y0; y < box.y1; ++y) {
    int x0, x1;
    if (!quad.rowSpan(y, box, x0, x1)) continue;
    const double Yc = y + 0.5;
    for (int x = x0; x < x1; ++x) {
      const double Xc = x + 0.5;
      if (!visit(x, y, quad.uAt(Xc, Yc), quad.vAt(Xc, Yc))) return false;
    }
  }
  return true;
}

}  // namespace plat
