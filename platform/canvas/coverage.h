// coverage.h — which pixels a polygon covers: the one coverage rule of every
// filled shape, image, glyph cell and collision.
//
// Contract
//   Coverage(clip, n, corner) walks the pixels of the box `clip` that the
//   polygon corner(0) .. corner(n - 1) (screen coordinates, either winding)
//   covers; next(y, x0, x1) gives them one row at a time, top row first, as
//   the run [x0, x1) of row y, clip.x0 <= x0 < x1 <= clip.x1, and false when
//   no row is left. rasterConvex(clip, n, corner, span) calls span(y, x0, x1)
//   for every such run. corner(i) may be called more than once for an i and
//   must give the same point each time. alignedCoverage gives the covered
//   box of an axis-aligned rectangle at once.
//
//   Coverage rule: corners are snapped to 1/256 pixel (halves away from
//   zero); a pixel is covered when its centre (x + 0.5, y + 0.5) lies inside
//   the snapped polygon. A centre exactly on an edge is covered only when the
//   edge is a left edge (the inside lies to its right) or a top edge
//   (horizontal, the inside below it). Shapes that share an edge therefore
//   neither overlap nor leave a gap, and a box from (x, y) to (x + w, y + h)
//   at whole numbers covers exactly w x h pixels. Which edges are left edges
//   follows from the winding of the snapped corners, found with exact integer
//   products; a polygon whose snapped corners enclose no area covers nothing.
//
//   Exactness: after snapping everything is 64-bit integer arithmetic, so the
//   result depends on nothing but the snapped corners, and two shapes that
//   share an edge compute the same crossing of every row, whichever way round
//   they walk it.
//
//   Walks: a polygon whose snapped corners go down one side and up the
//   other, as a convex polygon's do, is walked along its two sides with one
//   stepper each. Any other is walked in bands of rows in which each row
//   takes the innermost left and right edge crossings: never more than the
//   polygon. Both give the same runs wherever both apply.
//
//   Safety: fewer than three corners, a corner that is not finite or lies
//   beyond 1e100 pixels covers nothing. A shape wholly outside the clip box
//   is rejected by its bounding box before anything else; one that reaches
//   beyond +-2^21 pixels is first clipped against a guard box of +-2^20
//   pixels (clip.h), far outside any buffer, so what shows is unchanged.
//   Nothing here allocates or throws. What a drawing may call out of line
//   (the steppers, a side's settling) is noexcept, so that the noexcept
//   drawing calls of platform.h need no exception handler around it, which
//   in the browser costs a trip through the page's exception trampoline.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "canvas/clip.h"

// A helper of every corner a walk takes, kept in line: left to weigh it, the
// compilers make it a call.
#if defined(_MSC_VER) && !defined(__clang__)
#define ARCADE_COVERAGE_INLINE __forceinline
#else
#define ARCADE_COVERAGE_INLINE [[gnu::always_inline]] inline
#endif

namespace plat {

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

namespace raster {

constexpr std::int64_t kOne = 256;  // sub-pixel steps per pixel
constexpr std::int64_t kHalf = kOne / 2;
constexpr double kSafe = 2097152.0;   // 2^21: below this, 64-bit edge arithmetic cannot overflow
constexpr double kGuard = 1048576.0;  // 2^20: half-size of the clip box when clipping is needed
constexpr double kHuge = 1e100;       // beyond any drawing
constexpr int kBandRows = 1024;
constexpr int kKeptCorners = 1024;  // polygons up to this size are snapped once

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
  ExactStepper() = default;
  ExactStepper(std::int64_t start, std::int64_t step, std::int64_t den) noexcept : den_(den) {
    q_ = floorDiv(start, den);
    r_ = start - q_ * den;
    const std::int64_t stepQ = floorDiv(step, den);
    stepQCarried_ = stepQ + 1;
    stepROver_ = step - stepQ * den - den;
  }
  std::int64_t floor() const noexcept { return q_; }
  void next() noexcept {
    // Without a branch: edges of every slope carry at no pattern a predictor
    // could learn. The remainder r_ lies in [0, den_) and the step's in
    // [0, den_), so one step carries once at most: the step is taken as if it
    // carried, and the sign of the remainder then undoes that when it did not.
    r_ += stepROver_;
    const std::int64_t notCarried = r_ >> 63;  // all ones when the remainder went below 0
    r_ += den_ & notCarried;
    q_ += stepQCarried_ + notCarried;
  }

  // The numerator's step from one k to the next.
  std::int64_t step() const noexcept { return stepQCarried_ * den_ + stepROver_; }
  // k steps at once (k >= 0), where k calls of next() would lead.
  void advance(std::int64_t k) noexcept {
    const std::int64_t total = r_ + k * step();
    const std::int64_t q = floorDiv(total, den_);
    q_ += q;
    r_ = total - q * den_;
  }
  // The fewest steps from here after which floor() >= v, for a step above 0.
  std::int64_t stepsToAtLeast(std::int64_t v) const noexcept {
    if (q_ >= v) return 0;
    return ceilDiv((v - q_) * den_ - r_, step());
  }
  // The fewest steps from here after which floor() <= v, for a step below 0.
  std::int64_t stepsToAtMost(std::int64_t v) const noexcept {
    if (q_ <= v) return 0;
    return floorDiv(r_ - (v - q_ + 1) * den_, -step()) + 1;
  }

 private:
  std::int64_t den_ = 1, q_ = 0, r_ = 0;
  std::int64_t stepQCarried_ = 0;  // the step's quotient and the carry
  std::int64_t stepROver_ = 0;     // the step's remainder less den_
};

struct Snapped {
  std::int64_t x, y;  // 1/256 pixel
};

// round(s), halves away from zero, for |s| < 2^62: the conversion truncates
// and the exact remainder decides, as llround would, without a library call.
inline std::int64_t roundToInteger(double s) {
  const auto i = static_cast<std::int64_t>(s);
  const double f = s - static_cast<double>(i);
  return i + (f >= 0.5) - (f <= -0.5);
}

// round(v * 256) for |v| <= kSafe.
inline std::int64_t snap(double v) { return roundToInteger(v * static_cast<double>(kOne)); }
ARCADE_COVERAGE_INLINE Snapped snap(Point p) { return {snap(p.x), snap(p.y)}; }

// A corner that went through the guard clip, which keeps it inside the guard
// box but for the rounding of its cuts; the clamp absorbs that.
inline Snapped snapClipped(Point p) {
  return snap(Point{std::clamp(p.x, -kSafe, kSafe), std::clamp(p.y, -kSafe, kSafe)});
}

// The first row whose pixel centre lies at or below y (the first column whose
// centre lies at or right of x alike): ceil((y - kHalf) / kOne), which with
// kOne a power of two is a shift (C++20 shifts negative values arithmetically).
static_assert(kOne == 1 << 8);
constexpr std::int64_t firstRowFrom(std::int64_t y) { return (y + (kOne - kHalf - 1)) >> 8; }

// Column of the first pixel centre at or right of edge a-b (a above b) on the
// centre line of each row from `row` on, as the stepper's floor(): the
// ceiling of the crossing's column, ceil(n / d) = floor((n + d - 1) / d),
// so that the walk steps the very number it needs.
inline ExactStepper edgeColumns(Snapped a, Snapped b, std::int64_t row) {
  const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
  const std::int64_t yc = row * kOne + kHalf;
  return ExactStepper(a.x * dy + dx * (yc - a.y) - kHalf * dy + (kOne * dy - 1), kOne * dx, kOne * dy);
}

// Twice the signed area of triangle (o, a, b), exact: with corners within
// +-2^29 every product stays below 2^60.
constexpr std::int64_t cross(Snapped o, Snapped a, Snapped b) {
  return (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y);
}

// The covered columns of up to kBandRows rows: for each row, the innermost
// left edge crossing and right edge crossing seen so far.
class Band {
 public:
  void reset(int top, int rows, const PixelBox& clip, bool clockwise) {
    top_ = top;
    rows_ = rows;
    clip_ = clip;
    clockwise_ = clockwise;
    started_ = false;
    std::fill_n(left_, rows, kUnset);
    std::fill_n(right_, rows, kUnset);
  }
  int top() const { return top_; }
  int rows() const { return rows_; }

  // Corners of a closed polygon, one by one (snapped here), then finish().
  void push(Point p) {
    const Snapped s = snapClipped(p);
    if (started_) {
      addEdge(last_, s);
    } else {
      first_ = s;
      started_ = true;
    }
    last_ = s;
  }
  void finish() {
    if (started_) addEdge(last_, first_);
  }

  // The covered run of the band's row i; false when there is none.
  bool row(int i, int& x0, int& x1) const {
    // A row that no left or no right edge crossed is outside the polygon.
    if (left_[i] == kUnset || right_[i] == kUnset || left_[i] >= right_[i]) return false;
    x0 = left_[i];
    x1 = right_[i];
    return true;
  }

 private:
  static constexpr int kUnset = std::numeric_limits<int>::min();

  void addEdge(Snapped a, Snapped b) {
    if (a.y == b.y) return;  // a horizontal edge only bounds rows, which the others do
    // Walking clockwise on screen (y down), the inside lies to the right of
    // travel: edges going down bound a row on the right, going up on the left.
    const bool right = (a.y < b.y) == clockwise_;
    if (a.y > b.y) std::swap(a, b);
    const std::int64_t first = std::max<std::int64_t>(firstRowFrom(a.y), top_);
    const std::int64_t end = std::min<std::int64_t>(firstRowFrom(b.y), top_ + rows_);
    if (first >= end) return;
    ExactStepper column = edgeColumns(a, b, first);
    int* slot = (right ? right_ : left_) + (first - top_);
    for (std::int64_t row = first; row < end; ++row, ++slot, column.next()) {
      const int x = static_cast<int>(std::clamp<std::int64_t>(column.floor(), clip_.x0, clip_.x1));
      if (*slot == kUnset)
        *slot = x;
      else
        *slot = right ? std::min(*slot, x) : std::max(*slot, x);
    }
  }

  int top_ = 0, rows_ = 0;
  PixelBox clip_;
  bool clockwise_ = true;
  bool started_ = false;
  Snapped first_{}, last_{};
  int left_[kBandRows];
  int right_[kBandRows];
};

// Adds up twice the signed area of a closed polygon fed corner by corner.
class AreaSink {
 public:
  void push(Point p) {
    const Snapped s = snapClipped(p);
    if (count_ == 0) origin_ = s;
    if (count_ >= 2) area_ += static_cast<double>(cross(origin_, last_, s));
    last_ = s;
    ++count_;
  }
  void finish() {}
  double area() const { return area_; }

 private:
  Snapped origin_{}, last_{};
  long long count_ = 0;
  double area_ = 0;
};

}  // namespace raster

template <class Corner>
class Coverage {
 public:
  Coverage(const PixelBox& clip, int n, const Corner& corner) : clip_(clip), n_(n), corner_(corner) {
    using namespace raster;
    if (n < 3 || clip.empty()) return;

    // Bounds and finiteness first: most shapes of a scrolling scene end here.
    const Point first = corner(0);
    double minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    bool notANumber = std::isnan(first.x) || std::isnan(first.y);
    for (int i = 1; i < n; ++i) {
      const Point p = corner(i);
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
      notANumber |= std::isnan(p.x) || std::isnan(p.y);  // which min and max would drop
    }
    if (!(maxX > clip.x0 && maxY > clip.y0 && minX < clip.x1 && minY < clip.y1)) return;
    if (notANumber || !(minX >= -kHuge && maxX <= kHuge && minY >= -kHuge && maxY <= kHuge)) return;
    const bool needsClip = minX < -kSafe || minY < -kSafe || maxX > kSafe || maxY > kSafe;

    if (needsClip) {
      AreaSink area;
      clipToGuard(n, corner, kGuard, area);
      if (area.area() == 0) return;
      startBands(area.area() > 0, minY, maxY, true);
      return;
    }
    if (n <= kKeptCorners)
      for (int i = 0; i < n; ++i) kept_[i] = snap(corner(i));
    double area = 0;
    const Snapped origin = at(0);
    Snapped last = at(1);
    int top = 0, bottom = 0;
    std::int64_t topY = origin.y, bottomY = origin.y, leftX = origin.x, rightX = origin.x;
    for (int i = 1; i < n; ++i) {
      const Snapped s = at(i);
      if (i >= 2) area += static_cast<double>(cross(origin, last, s));
      last = s;
      if (s.y < topY) topY = s.y, top = i;
      if (s.y > bottomY) bottomY = s.y, bottom = i;
      leftX = std::min(leftX, s.x);
      rightX = std::max(rightX, s.x);
    }
    if (area == 0) return;
    const bool clockwise = area > 0;        // on screen, y down
    if (n > 3 && !monotone(top, bottom)) {  // every triangle goes down one side and up the other
      startBands(clockwise, minY, maxY, false);
      return;
    }
    // Walking forward from the top, edges go down: the right side when the
    // polygon turns clockwise.
    row_ = std::max<std::int64_t>(firstRowFrom(topY), clip.y0);
    rowEnd_ = std::min<std::int64_t>(firstRowFrom(bottomY), clip.y1);
    if (row_ >= rowEnd_) return;
    // Every edge crosses a row between its corners' columns, so a polygon
    // whose corners lie within the clip box's columns has no row beside it
    // to leap over.
    withinColumns_ = firstRowFrom(leftX) >= clip.x0 && firstRowFrom(rightX) <= clip.x1;
    const int forward = 1, backward = n - 1;
    right_.from = left_.from = top;
    right_.step = clockwise ? forward : backward;
    left_.step = clockwise ? backward : forward;
    settle(right_, row_);
    settle(left_, row_);
    mode_ = Mode::kSides;
  }

  bool next(int& y, int& x0, int& x1) {
    if (mode_ == Mode::kSides)
      return walkSides<false>([&](int row, int l, int r) {
        y = row, x0 = l, x1 = r;
        return true;
      });
    if (mode_ == Mode::kBands) return nextInBands(y, x0, x1);
    return false;
  }

  // Calls span(y, x0, x1) for every remaining run.
  template <class Span>
  void forEach(Span&& span) {
    if (mode_ == Mode::kSides) {
      walkSides<true>([&](int y, int x0, int x1) {
        span(y, x0, x1);
        return false;
      });
      return;
    }
    int y = 0, x0 = 0, x1 = 0;
    while (next(y, x0, x1)) span(y, x0, x1);
  }

 private:
  using Snapped = raster::Snapped;
  using ExactStepper = raster::ExactStepper;
  enum class Mode { kNone, kSides, kBands };

  struct Side {
    int from = 0;          // the corner the current edge starts at
    int step = 1;          // to the next corner along this side (1 or n - 1)
    std::int64_t end = 0;  // first row past the current edge
    ExactStepper column;
  };

  Snapped at(int i) const { return n_ <= raster::kKeptCorners ? kept_[i] : raster::snap(corner_(i)); }
  int along(int i, int step) const { return i + step >= n_ ? i + step - n_ : i + step; }  // step 1 or n - 1

  // Whether y never falls going forward from top to bottom, nor going backward.
  bool monotone(int top, int bottom) const {
    for (int step : {1, n_ - 1}) {
      std::int64_t y = at(top).y;
      for (int i = top; i != bottom;) {
        i = along(i, step);
        const std::int64_t next = at(i).y;
        if (next < y) return false;
        y = next;
      }
    }
    return true;
  }

  // Moves a side on to the edge that holds `row` and sets its stepper there.
  void settle(Side& side, std::int64_t row) const noexcept {
    for (;;) {
      const int to = along(side.from, side.step);
      const Snapped a = at(side.from), b = at(to);
      side.end = raster::firstRowFrom(b.y);
      if (side.end > row) {
        side.column = raster::edgeColumns(a, b, row);
        return;
      }
      side.from = to;
    }
  }

  // Hands run(y, x0, x1) the covered run of each row between the two sides,
  // from row_ on, until run returns true (next() takes one run, forEach all
  // of them); true when it did, false when no row is left. Between two
  // corners both sides keep their edge: the steppers are then locals that
  // stay in registers while the runs are handed on.
  // With kLeap, rows that lie wholly beside the clip box are leapt over
  // rather than walked (worth it when the whole walk is taken at once). The
  // run is called from one place only: each call is a copy of the span it
  // is handed.
  template <bool kLeap, class Run>
  bool walkSides(Run&& run) {
    while (row_ < rowEnd_) {
      if (row_ == left_.end) settle(left_, row_);
      if (row_ == right_.end) settle(right_, row_);
      const std::int64_t stop = std::min({left_.end, right_.end, rowEnd_});
      std::int64_t end = stop;
      if constexpr (kLeap) {
        if (!withinColumns_) end = leapToColumns(stop);
      }
      if (walkRows(end, run)) return true;
      if (end < stop) {
        // The rest lies beside the box. A side whose edge ends at stop is
        // settled afresh there.
        if (left_.end != stop) left_.column.advance(stop - end);
        if (right_.end != stop) right_.column.advance(stop - end);
        row_ = stop;
      }
    }
    mode_ = Mode::kNone;
    return false;
  }

  // The rows from row_ to stop, between the two sides' current edges, each
  // run clamped to the clip box's columns.
  template <class Run>
  bool walkRows(std::int64_t stop, Run& run) {
    ExactStepper l = left_.column, r = right_.column;
    const std::int64_t clipX0 = clip_.x0, clipX1 = clip_.x1;
    std::int64_t row = row_;
    bool taken = false;
    for (; row < stop && !taken; ++row) {
      const std::int64_t x0 = std::max(l.floor(), clipX0);
      const std::int64_t x1 = std::min(r.floor(), clipX1);
      l.next();
      r.next();
      if (x0 < x1) taken = run(static_cast<int>(row), static_cast<int>(x0), static_cast<int>(x1));
    }
    row_ = row;
    left_.column = l;
    right_.column = r;
    return taken;
  }

  // Of the rows from row_ to stop, leaps over those before the first on
  // which the right side lies right of the box's first column and the left
  // side left of its end, and gives the end of the rows from there on that
  // do: along one edge each side moves one way only, so those rows are one
  // stretch.
  std::int64_t leapToColumns(std::int64_t stop) noexcept {
    std::int64_t from = 0, to = stop - row_;  // rows counted from row_
    keepWhere(right_.column, true, clip_.x0 + std::int64_t{1}, from, to);
    keepWhere(left_.column, false, clip_.x1 - std::int64_t{1}, from, to);
    if (from >= to) from = to = stop - row_;
    if (from > 0) {
      left_.column.advance(from);
      right_.column.advance(from);
      row_ += from;
    }
    return row_ + (to - from);
  }

  // Narrows [from, to), steps from a stepper's place, to the steps on which
  // its floor() is at least v (atLeast) or at most v.
  static void keepWhere(const ExactStepper& s, bool atLeast, std::int64_t v, std::int64_t& from,
                        std::int64_t& to) noexcept {
    const std::int64_t step = s.step();
    if (step == 0) {
      if (atLeast ? s.floor() < v : s.floor() > v) to = from;
    } else if ((step > 0) == atLeast) {  // moving towards v: holds from some step on
      from = std::max(from, atLeast ? s.stepsToAtLeast(v) : s.stepsToAtMost(v));
    } else {  // moving away: holds until the step at which it no longer does
      to = std::min(to, atLeast ? s.stepsToAtMost(v - 1) : s.stepsToAtLeast(v + 1));
    }
  }

  void startBands(bool clockwise, double minY, double maxY, bool clipped) {
    clockwise_ = clockwise;
    clipped_ = clipped;
    // Rows that may hold a covered centre (a superset; the edges decide).
    row_ = static_cast<std::int64_t>(std::clamp(std::floor(minY), double(clip_.y0), double(clip_.y1)));
    rowEnd_ = static_cast<std::int64_t>(std::clamp(std::ceil(maxY) + 1, double(clip_.y0), double(clip_.y1)));
    if (row_ >= rowEnd_) return;
    fillBand();
    mode_ = Mode::kBands;
  }

  void fillBand() {
    band_.reset(static_cast<int>(row_), static_cast<int>(std::min<std::int64_t>(raster::kBandRows, rowEnd_ - row_)),
                clip_, clockwise_);
    if (clipped_) {
      clipToGuard(n_, corner_, raster::kGuard, band_);
    } else {
      for (int i = 0; i < n_; ++i) band_.push(corner_(i));
      band_.finish();
    }
  }

  bool nextInBands(int& y, int& x0, int& x1) {
    while (row_ < rowEnd_) {
      const int i = static_cast<int>(row_ - band_.top());
      if (i == band_.rows()) {
        fillBand();
        continue;
      }
      ++row_;
      if (band_.row(i, x0, x1)) {
        y = band_.top() + i;
        return true;
      }
    }
    mode_ = Mode::kNone;
    return false;
  }

  PixelBox clip_;
  int n_;
  const Corner& corner_;
  Mode mode_ = Mode::kNone;
  std::int64_t row_ = 0, rowEnd_ = 0;
  Side left_, right_;
  bool clockwise_ = true, clipped_ = false;
  bool withinColumns_ = false;
  raster::Band band_;
  Snapped kept_[raster::kKeptCorners];
};

// The pixels of `clip` that the axis-aligned rectangle with opposite corners
// a and b covers: the rule above, worked out for that shape at once (a
// rectangle that reaches beyond the guard box is clipped by clamping).
inline PixelBox alignedCoverage(Point a, Point b, const PixelBox& clip) {
  using namespace raster;
  const auto near = [](double v) { return v >= -kHuge && v <= kHuge; };  // false for NaN too
  if (!(near(a.x) && near(a.y) && near(b.x) && near(b.y))) return {};
  const auto edge = [](double v) { return firstRowFrom(snap(std::clamp(v, -kGuard, kGuard))); };
  const std::int64_t x0 = edge(std::min(a.x, b.x)), x1 = edge(std::max(a.x, b.x));
  const std::int64_t y0 = edge(std::min(a.y, b.y)), y1 = edge(std::max(a.y, b.y));
  const auto within = [](std::int64_t v, int lo, int hi) {
    return static_cast<int>(std::clamp<std::int64_t>(v, lo, hi));
  };
  PixelBox box{within(x0, clip.x0, clip.x1), within(y0, clip.y0, clip.y1), within(x1, clip.x0, clip.x1),
               within(y1, clip.y0, clip.y1)};
  if (box.empty()) return {};
  return box;
}

template <class Corner, class Span>
void rasterConvex(const PixelBox& clip, int n, const Corner& corner, Span&& span) {
  Coverage<Corner>(clip, n, corner).forEach(span);
}

}  // namespace plat
