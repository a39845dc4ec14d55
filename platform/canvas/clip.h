// clip.h — the one clipper: cutting polygons and segments at axis-aligned
// bounds far outside the buffer, so that what follows can use exact 64-bit
// integer arithmetic.
//
// Contract
//   A Bound keeps the points on one side of x = b or y = b (bound included).
//   crossing(a, b) is where segment a-b meets the bound; it is computed from
//   the same end whichever way round the segment is given, so two polygons
//   that share an edge get the same cut point, and a segment along an axis
//   keeps its other coordinate exactly.
//   ClipStage is one side of a streaming Sutherland-Hodgman clipper: corners
//   go in one by one and the clipped ones go on to the next stage, so any
//   number of corners needs no storage. clipToGuard chains the four sides of
//   the box [-g, g]^2; clipSegment cuts one segment to it.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

namespace plat {

struct Point {
  double x, y;
};

struct Bound {
  bool onY;  // a bound on y (else on x)
  double value;
  bool keepBelow;  // keep coordinates <= value (else >= value)

  double along(Point p) const { return onY ? p.y : p.x; }
  bool inside(Point p) const { return keepBelow ? along(p) <= value : along(p) >= value; }
  Point crossing(Point a, Point b) const {
    if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
    const double t = (value - along(a)) / (along(b) - along(a));
    if (onY) return {a.x + t * (b.x - a.x), value};
    return {value, a.y + t * (b.y - a.y)};
  }
};

template <class Next>
class ClipStage {
 public:
  ClipStage(Next& next, Bound bound) : next_(next), bound_(bound) {}

  void push(Point p) {
    const bool in = bound_.inside(p);
    if (!started_) {
      first_ = p;
      started_ = true;
    } else if (in != lastIn_) {
      next_.push(bound_.crossing(last_, p));
    }
    if (in) next_.push(p);
    last_ = p;
    lastIn_ = in;
  }
  void finish() {
    if (started_ && bound_.inside(first_) != lastIn_) next_.push(bound_.crossing(last_, first_));
    next_.finish();
  }

 private:
  Next& next_;
  Bound bound_;
  bool started_ = false;
  bool lastIn_ = false;
  Point first_{}, last_{};
};

// Feeds the corners given by corner(0 .. n-1) through the four sides of the
// box [-g, g]^2 into sink (push(Point) for each kept corner, then finish()).
template <class Corner, class Sink>
void clipToGuard(int n, const Corner& corner, double g, Sink& sink) {
  ClipStage<Sink> bottom(sink, Bound{true, g, true});
  ClipStage<ClipStage<Sink>> top(bottom, Bound{true, -g, false});
  ClipStage<ClipStage<ClipStage<Sink>>> right(top, Bound{false, g, true});
  ClipStage<ClipStage<ClipStage<ClipStage<Sink>>>> left(right, Bound{false, -g, false});
  for (int i = 0; i < n; ++i) left.push(corner(i));
  left.finish();
}

// Cuts segment a-b to the box [-g, g]^2; false if nothing of it is left.
inline bool clipSegment(Point& a, Point& b, double g) {
  const Bound sides[4] = {{false, -g, false}, {false, g, true}, {true, -g, false}, {true, g, true}};
  for (const Bound& side : sides) {
    const bool aIn = side.inside(a), bIn = side.inside(b);
    if (!aIn && !bIn) return false;
    if (aIn && bIn) continue;
    (aIn ? b : a) = side.crossing(a, b);
  }
  // Ends near the limits of double can overflow a cut's differences.
  if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))) return false;
  // Rounding in a cut may leave a coordinate a hair outside.
  a = {std::clamp(a.x, -g, g), std::clamp(a.y, -g, g)};
  b = {std::clamp(b.x, -g, g), std::clamp(b.y, -g, g)};
  return true;
}

}  // namespace plat
