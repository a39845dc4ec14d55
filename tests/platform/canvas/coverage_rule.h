// coverage_rule.h — the coverage rule of every shape, image and glyph cell,
// written pixel by pixel for tests: corners snapped to 1/256 pixel, each
// pixel centre tested against every edge with exact integer edge functions,
// a centre on an edge kept only on a left or top edge.
//
// Contract
//   RulePolygon(corners) snaps the corners (llround of 256 v); convex() says
//   whether the snapped polygon still turns one way only (the rule below is
//   the coverage of convex polygons); covers(x, y) tests pixel (x, y);
//   bounds(w, h) gives a box of a w x h buffer outside which it covers none.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "canvas/coverage.h"

namespace plat::testing {

class RulePolygon {
 public:
  explicit RulePolygon(const std::vector<Point>& corners) {
    for (const Point& c : corners) {
      xs_.push_back(std::llround(c.x * 256));
      ys_.push_back(std::llround(c.y * 256));
    }
    long long area = 0;
    const std::size_t n = xs_.size();
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      area += xs_[i] * ys_[j] - xs_[j] * ys_[i];
    }
    clockwise_ = area > 0;  // on screen, y down
    empty_ = area == 0;
  }

  bool convex() const {
    const std::size_t n = xs_.size();
    bool positive = false, negative = false;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n, k = (i + 2) % n;
      const long long c = (xs_[j] - xs_[i]) * (ys_[k] - ys_[j]) - (ys_[j] - ys_[i]) * (xs_[k] - xs_[j]);
      positive |= c > 0;
      negative |= c < 0;
    }
    return !(positive && negative);
  }

  // The pixels of a w x h buffer whose centres may lie inside (a superset).
  PixelBox bounds(int w, int h) const {
    if (empty_) return {};
    long long x0 = xs_[0], x1 = xs_[0], y0 = ys_[0], y1 = ys_[0];
    for (std::size_t i = 1; i < xs_.size(); ++i) {
      x0 = std::min(x0, xs_[i]), x1 = std::max(x1, xs_[i]);
      y0 = std::min(y0, ys_[i]), y1 = std::max(y1, ys_[i]);
    }
    const auto clamp = [](long long v, int hi) { return static_cast<int>(std::clamp<long long>(v, 0, hi)); };
    return {clamp(x0 / 256 - 1, w), clamp(y0 / 256 - 1, h), clamp(x1 / 256 + 2, w), clamp(y1 / 256 + 2, h)};
  }

  bool covers(int x, int y) const {
    if (empty_) return false;
    const long long cx = 256LL * x + 128, cy = 256LL * y + 128;
    const std::size_t n = xs_.size();
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      long long dx = xs_[j] - xs_[i], dy = ys_[j] - ys_[i];
      if (dx == 0 && dy == 0) continue;
      if (!clockwise_) dx = -dx, dy = -dy;  // as if walked clockwise: the inside on the right
      const long long e = dx * (cy - ys_[i]) - dy * (cx - xs_[i]);
      if (e < 0) return false;
      // On the edge: kept on a left edge (going up) or a top edge (going right).
      if (e == 0 && !(dy < 0 || (dy == 0 && dx > 0))) return false;
    }
    return true;
  }

 private:
  std::vector<long long> xs_, ys_;
  bool clockwise_ = true, empty_ = true;
};

}  // namespace plat::testing
