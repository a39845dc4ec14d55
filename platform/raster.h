// raster.h — which pixels a convex polygon covers: the coverage rule of every
// filled shape.
//
// Contract
//   rasterConvex(width, height, n, corner, span) finds the pixels of a
//   width x height buffer that the polygon corner(0) .. corner(n - 1) (screen
//   coordinates, either winding) covers, and calls span(y, x0, x1) once for
//   each row y that has any, top row first, with the covered pixels [x0, x1),
//   0 <= x0 < x1 <= width. corner(i) may be called more than once for an i
//   and must give the same point each time.
//
//   Coverage rule: a pixel is covered when its centre (x + 0.5, y + 0.5) lies
//   inside the polygon. A centre exactly on an edge is covered only when the
//   edge is a left edge (the inside lies to its right) or a top edge
//   (horizontal, the inside below it). Equivalently, the centre moved right by
//   a tiny amount and down by a far tinier one lands strictly inside. Shapes
//   that share an edge therefore neither overlap nor leave a gap, and a box
//   from (x, y) to (x + w, y + h) at whole numbers covers exactly w x h pixels.
//
//   Exactness: corners are snapped to 1/256 pixel; everything after that is
//   64-bit integer arithmetic, so the result depends on nothing but the
//   snapped corners. Two shapes that share an edge compute the same crossing
//   of every row, whichever way round they walk it.
//
//   Safety: fewer than three corners, zero area, a corner that is not finite
//   or lies beyond 1e100 pixels covers nothing. A shape far outside the
//   buffer is rejected by its bounding box before any per-row work; one that
//   reaches beyond +-2^21 pixels is first clipped in floating point against a
//   guard box of +-2^20 pixels (far outside any buffer, so what shows is
//   unchanged). A polygon that is not convex covers, in each row, the part
//   between its innermost left and right edges: never more than the polygon.
//   Nothing here allocates; the buffer is walked in bands of rows.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plat {

struct Point {
  double x, y;
};

namespace raster {

constexpr std::int64_t kOne = 256;  // sub-pixel steps per pixel
constexpr std::int64_t kHalf = kOne / 2;
constexpr double kSafe = 2097152.0;   // 2^21: below this, 64-bit edge arithmetic cannot overflow
constexpr double kGuard = 1048576.0;  // 2^20: half-size of the clip box when clipping is needed
constexpr double kHuge = 1e100;       // beyond any drawing; keeps the area's products finite
constexpr int kBandRows = 1024;

// Floor and ceiling of a / b for b > 0.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
constexpr std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); }

// floor((start + k * step) / den) for k = 0, 1, 2, ... without a division per
// step: the quotient and remainder are carried along exactly.
class ExactStepper {
 public:
  ExactStepper(std::int64_t start, std::int64_t step, std::int64_t den) : den_(den) {
    q_ = floorDiv(start, den);
    r_ = start - q_ * den;
    stepQ_ = floorDiv(step, den);
    stepR_ = step - stepQ_ * den;
  }
  std::int64_t floor() const { return q_; }
  std::int64_t ceil() const { return q_ + (r_ != 0); }
  void next() {
    q_ += stepQ_;
    r_ += stepR_;
    if (r_ >= den_) {
      r_ -= den_;
      ++q_;
    }
  }

 private:
  std::int64_t den_, q_, r_, stepQ_, stepR_;
};

// The covered columns of up to kBandRows rows: for each row, the innermost
// left edge crossing and right edge crossing seen so far.
class Band {
 public:
  Band(int top, int rows, int width, bool clockwise) : top_(top), rows_(rows), width_(width), clockwise_(clockwise) {
    std::fill_n(left_, rows, kUnsetLeft);
    std::fill_n(right_, rows, width + 1);
  }

  // Edge from a to b in 1/256 pixels, both within +-2^29 (so every product
  // below stays under 2^61).
  void addEdge(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
    if (ay == by) return;  // a horizontal edge only bounds rows, which the others do
    // Walking clockwise on screen (y down), the inside lies to the right of
    // travel: edges going down bound a row on the right, going up on the left.
    const bool right = (ay < by) == clockwise_;
    if (ay > by) {
      std::swap(ax, bx);
      std::swap(ay, by);
    }
    // Rows whose centre lies in [ay, by): consecutive edges share no row.
    const std::int64_t first = std::max<std::int64_t>(ceilDiv(ay - kHalf, kOne), top_);
    const std::int64_t end = std::min<std::int64_t>(ceilDiv(by - kHalf, kOne), top_ + rows_);
    if (first >= end) return;
    const std::int64_t dx = bx - ax, dy = by - ay;
    // Column of the first centre at or right of the crossing at row centre yc:
    //   ceil((ax + dx (yc - ay) / dy - 128) / 256)
    const std::int64_t yc = first * kOne + kHalf;
    ExactStepper column(ax * dy + dx * (yc - ay) - kHalf * dy, kOne * dx, kOne * dy);
    int* slot = (right ? right_ : left_) + (first - top_);
    for (std::int64_t row = first; row < end; ++row, ++slot, column.next()) {
      const int x = static_cast<int>(std::clamp<std::int64_t>(column.ceil(), 0, width_));
      if (right)
        *slot = std::min(*slot, x);
      else
        *slot = std::max(*slot, x);
    }
  }

  template <class Span>
  void emit(Span& span) const {
    for (int i = 0; i < rows_; ++i) {
      // A row that no left or no right edge crossed is outside the polygon.
      if (left_[i] != kUnsetLeft && right_[i] != width_ + 1 && left_[i] < right_[i])
        span(top_ + i, left_[i], right_[i]);
    }
  }

 private:
  static constexpr int kUnsetLeft = -1;
  int top_, rows_, width_;
  bool clockwise_;
  int left_[kBandRows];
  int right_[kBandRows];
};

// Feeds a closed polygon's edges to a band, snapping corners to 1/256 pixel.
class EdgeSink {
 public:
  explicit EdgeSink(Band& band) : band_(band) {}
  void push(Point p) {
    const std::int64_t x = snap(p.x), y = snap(p.y);
    if (started_) {
      band_.addEdge(lastX_, lastY_, x, y);
    } else {
      firstX_ = x;
      firstY_ = y;
      started_ = true;
    }
    lastX_ = x;
    lastY_ = y;
  }
  void finish() {
    if (started_) band_.addEdge(lastX_, lastY_, firstX_, firstY_);
  }

 private:
  static std::int64_t snap(double v) {
    // Clipping already brought v inside the guard box; the clamp only absorbs
    // the rounding of the clip's intersections.
    return std::llround(std::clamp(v, -kSafe, kSafe) * static_cast<double>(kOne));
  }
  Band& band_;
  bool started_ = false;
  std::int64_t firstX_ = 0, firstY_ = 0, lastX_ = 0, lastY_ = 0;
};

// One side of the guard box in a streaming Sutherland-Hodgman clipper: takes
// the polygon's corners one by one and passes the clipped ones on, so that any
// number of corners needs no storage.
template <class Next>
class ClipStage {
 public:
  ClipStage(Next& next, bool onY, double bound, bool keepBelow)
      : next_(next), onY_(onY), bound_(bound), keepBelow_(keepBelow) {}

  void push(Point p) {
    const bool in = inside(p);
    if (!started_) {
      first_ = p;
      started_ = true;
    } else if (in != lastIn_) {
      next_.push(cross(last_, p));
    }
    if (in) next_.push(p);
    last_ = p;
    lastIn_ = in;
  }
  void finish() {
    if (started_ && inside(first_) != lastIn_) next_.push(cross(last_, first_));
    next_.finish();
  }

 private:
  double along(Point p) const { return onY_ ? p.y : p.x; }
  bool inside(Point p) const { return keepBelow_ ? along(p) <= bound_ : along(p) >= bound_; }
  // Where segment a-b meets the bound; computed from the same end whichever
  // way the edge runs, so neighbours sharing the edge get the same point.
  Point cross(Point a, Point b) const {
    if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
    const double t = (bound_ - along(a)) / (along(b) - along(a));
    if (onY_) return {a.x + t * (b.x - a.x), bound_};
    return {bound_, a.y + t * (b.y - a.y)};
  }

  Next& next_;
  bool onY_;
  double bound_;
  bool keepBelow_;
  bool started_ = false;
  bool lastIn_ = false;
  Point first_{}, last_{};
};

// A triangle (corners snapped, within +-2^29) walked row by row with one
// stepper per side and no per-row storage. The same crossings as Band gives.
template <class Span>
void rasterTriangle(int width, int height, std::int64_t x[3], std::int64_t y[3], Span& span) {
  // Sort the corners top to bottom: t, m, b.
  int t = 0, m = 1, b = 2;
  if (y[t] > y[m]) std::swap(t, m);
  if (y[m] > y[b]) std::swap(m, b);
  if (y[t] > y[m]) std::swap(t, m);
  const std::int64_t rowFirst = std::max<std::int64_t>(ceilDiv(y[t] - kHalf, kOne), 0);
  const std::int64_t rowMid = ceilDiv(y[m] - kHalf, kOne);
  const std::int64_t rowEnd = std::min<std::int64_t>(ceilDiv(y[b] - kHalf, kOne), height);
  if (rowFirst >= rowEnd) return;
  // Is the middle corner right of the long edge t-b?
  const std::int64_t cross = (x[m] - x[t]) * (y[b] - y[t]) - (y[m] - y[t]) * (x[b] - x[t]);
  if (cross == 0) return;
  const bool middleRight = cross > 0;

  // Column stepper of edge p-q (p above q) starting at row `row`.
  auto stepper = [](std::int64_t px, std::int64_t py, std::int64_t qx, std::int64_t qy, std::int64_t row) {
    const std::int64_t dx = qx - px, dy = qy - py;
    const std::int64_t yc = row * kOne + kHalf;
    return ExactStepper(px * dy + dx * (yc - py) - kHalf * dy, kOne * dx, kOne * dy);
  };
  ExactStepper longSide = stepper(x[t], y[t], x[b], y[b], rowFirst);
  auto walk = [&](ExactStepper shortSide, std::int64_t from, std::int64_t to) {
    // Local copies stay in registers while the span writes memory.
    ExactStepper left = middleRight ? longSide : shortSide;
    ExactStepper right = middleRight ? shortSide : longSide;
    for (std::int64_t row = from; row < to; ++row) {
      const std::int64_t x0 = std::max<std::int64_t>(left.ceil(), 0);
      const std::int64_t x1 = std::min<std::int64_t>(right.ceil(), width);
      if (x0 < x1) span(static_cast<int>(row), static_cast<int>(x0), static_cast<int>(x1));
      left.next();
      right.next();
    }
    longSide = middleRight ? left : right;
  };
  if (rowFirst < rowMid) {
    ExactStepper upper = stepper(x[t], y[t], x[m], y[m], rowFirst);
    walk(upper, rowFirst, std::min(rowMid, rowEnd));
  }
  if (rowMid < rowEnd) {
    const std::int64_t from = std::max(rowMid, rowFirst);
    ExactStepper lower = stepper(x[m], y[m], x[b], y[b], from);
    walk(lower, from, rowEnd);
  }
}

}  // namespace raster

template <class Corner, class Span>
void rasterConvex(int width, int height, int n, const Corner& corner, Span&& span) {
  using namespace raster;
  if (n < 3 || width <= 0 || height <= 0) return;

  // Bounds and finiteness first: most shapes of a scrolling scene end here.
  const Point first = corner(0);
  double minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
  for (int i = 1; i < n; ++i) {
    const Point p = corner(i);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // Also false for NaN, which min and max may have dropped: checked below.
  if (!(maxX > 0 && maxY > 0 && minX < width && minY < height)) return;
  if (!(minX >= -kHuge && maxX <= kHuge && minY >= -kHuge && maxY <= kHuge)) return;

  // Winding, relative to the first corner so that far-away shapes keep
  // precision; a NaN corner makes the sum NaN and the shape is dropped.
  double area2 = 0;
  Point last = first;
  for (int i = 1; i <= n; ++i) {
    const Point p = i == n ? first : corner(i);
    area2 += (last.x - first.x) * (p.y - first.y) - (p.x - first.x) * (last.y - first.y);
    last = p;
  }
  if (!(area2 != 0) || !std::isfinite(area2)) return;
  const bool clockwise = area2 > 0;  // on screen, y down
  const bool clip = minX < -kSafe || minY < -kSafe || maxX > kSafe || maxY > kSafe;
  if (n == 3 && !clip) {
    // The commonest shape by far (roads are made of them) takes a walk of
    // its own, with the same rows and crossings as the general walk below.
    std::int64_t x[3], y[3];
    for (int i = 0; i < 3; ++i) {
      const Point p = corner(i);
      x[i] = std::llround(p.x * static_cast<double>(kOne));
      y[i] = std::llround(p.y * static_cast<double>(kOne));
    }
    rasterTriangle(width, height, x, y, span);
    return;
  }

  // Rows that may hold a covered centre (a superset; the edges decide).
  const int rowFirst = static_cast<int>(std::clamp(std::floor(minY), 0.0, static_cast<double>(height)));
  const int rowEnd = static_cast<int>(std::clamp(std::ceil(maxY) + 1, 0.0, static_cast<double>(height)));
  for (int top = rowFirst; top < rowEnd; top += kBandRows) {
    Band band(top, std::min(kBandRows, rowEnd - top), width, clockwise);
    EdgeSink sink(band);
    if (!clip) {
      for (int i = 0; i < n; ++i) sink.push(corner(i));
      sink.finish();
    } else {
      ClipStage<EdgeSink> bottom(sink, true, kGuard, true);
      ClipStage<ClipStage<EdgeSink>> topSide(bottom, true, -kGuard, false);
      ClipStage<ClipStage<ClipStage<EdgeSink>>> rightSide(topSide, false, kGuard, true);
      ClipStage<ClipStage<ClipStage<ClipStage<EdgeSink>>>> leftSide(rightSide, false, -kGuard, false);
      for (int i = 0; i < n; ++i) leftSide.push(corner(i));
      leftSide.finish();
    }
    band.emit(span);
  }
}

}  // namespace plat
