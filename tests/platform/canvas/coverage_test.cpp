// The one coverage rule: the walks of coverage.h against the rule pixel by
// pixel (coverage_rule.h) where ties, slivers and corners decide; the walk
// along two sides against the walk in bands; the box of an unturned
// rectangle; and shapes, images and glyph cells covering alike.
#include "canvas/coverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/images.h"
#include "canvas/placed_quad.h"
#include "coverage_rule.h"

namespace plat {
namespace {

constexpr int kW = 40, kH = 32;

using Runs = std::vector<std::vector<std::pair<int, int>>>;  // per row, the runs [x0, x1)

Runs walk(const std::vector<Point>& corners, const PixelBox& clip = {0, 0, kW, kH}) {
  Runs runs(kH);
  rasterConvex(
      clip, static_cast<int>(corners.size()), [&](int i) { return corners[static_cast<std::size_t>(i)]; },
      [&](int y, int x0, int x1) {
        runs[static_cast<std::size_t>(y)].push_back({x0, x1});
      });
  return runs;
}

// The same walk taken one run at a time (Coverage::next), as collisions take it.
Runs runByRun(const std::vector<Point>& corners, const PixelBox& clip = {0, 0, kW, kH}) {
  const auto corner = [&](int i) { return corners[static_cast<std::size_t>(i)]; };
  Coverage cover(clip, static_cast<int>(corners.size()), corner);
  Runs runs(kH);
  int y = 0, x0 = 0, x1 = 0;
  while (cover.next(y, x0, x1)) runs[static_cast<std::size_t>(y)].push_back({x0, x1});
  return runs;
}

Runs byRule(const std::vector<Point>& corners) {
  const testing::RulePolygon rule(corners);
  Runs runs(kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (rule.covers(x, y)) {
        auto& row = runs[static_cast<std::size_t>(y)];
        if (!row.empty() && row.back().second == x)
          row.back().second = x + 1;
        else
          row.push_back({x, x + 1});
      }
  return runs;
}

// The rule's runs cut to the box `clip`.
Runs byRuleWithin(const std::vector<Point>& corners, const PixelBox& clip) {
  const Runs all = byRule(corners);
  Runs within(kH);
  for (int y = clip.y0; y < clip.y1; ++y)
    for (const auto& [x0, x1] : all[static_cast<std::size_t>(y)]) {
      const int a = std::max(x0, clip.x0), b = std::min(x1, clip.x1);
      if (a < b) within[static_cast<std::size_t>(y)].push_back({a, b});
    }
  return within;
}

// The runs the walk in bands gives, fed the same corners.
Runs inBands(const std::vector<Point>& corners) {
  std::vector<raster::Snapped> s;
  for (const Point& c : corners) s.push_back(raster::snap(c));
  double area = 0;
  for (std::size_t i = 2; i < s.size(); ++i) area += static_cast<double>(raster::cross(s[0], s[i - 1], s[i]));
  Runs runs(kH);
  if (area == 0) return runs;
  raster::Band band;
  band.reset(0, kH, PixelBox{0, 0, kW, kH}, area > 0);
  for (const Point& c : corners) band.push(c);
  band.finish();
  for (int y = 0; y < kH; ++y) {
    int x0, x1;
    if (band.row(y, x0, x1)) runs[static_cast<std::size_t>(y)].push_back({x0, x1});
  }
  return runs;
}

std::string describe(const std::vector<Point>& corners) {
  std::ostringstream text;
  text.precision(17);
  for (const Point& c : corners) text << "(" << c.x << ", " << c.y << ") ";
  return text.str();
}

class Shapes {
 public:
  explicit Shapes(unsigned seed) : rng_(seed) {}
  // Coordinates on grids of 1/2, 1/256 and 1/512 pixel (centres, snapped
  // steps and the halves that snapping rounds), and unrounded ones.
  double coordinate(double range) {
    const double grids[] = {2, 256, 512, 0};
    const double grid = grids[rng_() % 4];
    const double v = std::uniform_real_distribution<double>(-4, range + 4)(rng_);
    return grid == 0 ? v : std::round(v * grid) / grid;
  }
  Point point() { return {coordinate(kW), coordinate(kH)}; }
  // A convex polygon: corners of an ellipse at increasing angles, some of
  // them repeated or nearly so.
  std::vector<Point> convex() {
    const int n = 3 + static_cast<int>(rng_() % 6);
    const Point c = point();
    const double rx = coordinate(20), ry = coordinate(20), turn = coordinate(360);
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) angles.push_back(coordinate(360));
    std::sort(angles.begin(), angles.end());
    std::vector<Point> corners;
    for (double a : angles) {
      const double t = (a + turn) * 3.14159265358979 / 180;
      corners.push_back({c.x + rx * std::cos(t), c.y + ry * std::sin(t)});
    }
    return corners;
  }
  // A sliver: three corners nearly on one line.
  std::vector<Point> sliver() {
    const Point a = point(), b = point();
    const double t = std::uniform_real_distribution<double>(-0.2, 1.2)(rng_);
    const double off = std::uniform_real_distribution<double>(-0.01, 0.01)(rng_);
    return {a, b, {a.x + t * (b.x - a.x) + off, a.y + t * (b.y - a.y) - off}};
  }
  unsigned next() { return static_cast<unsigned>(rng_()); }

 private:
  std::mt19937 rng_;
};

TEST(Coverage, StepperGivesTheQuotientOfEveryStep) {
  // floor((start + k * step) / den) carried along, against the division:
  // remainders that carry on every step, on none, exactly at den, negative
  // starts and steps, whole-number steps and the sizes of far-off edges.
  struct Case {
    std::int64_t start, step, den;
  };
  const std::int64_t big = std::int64_t{1} << 58;
  const Case cases[] = {{0, 0, 1},          {-7, 3, 1}, {5, 7, 7},        {6, 7, 7},
                        {-1, -1, 2},        {-1, 1, 2}, {255, 255, 256},  {-255, 1, 256},
                        {1000, -999, 1000}, {3, 14, 5}, {-big, 3, 77777}, {big, -big / 1024 + 1, 3 * 5 * 7 * 256}};
  for (const Case& c : cases) {
    raster::ExactStepper stepper(c.start, c.step, c.den);
    for (std::int64_t k = 0; k < 600; ++k, stepper.next())
      ASSERT_EQ(stepper.floor(), raster::floorDiv(c.start + k * c.step, c.den))
          << c.start << " + " << k << " * " << c.step << " over " << c.den;
  }
  std::mt19937_64 rng(99);
  for (int i = 0; i < 20000; ++i) {
    const std::int64_t den = 1 + static_cast<std::int64_t>(rng() % 5000);
    const std::int64_t start = static_cast<std::int64_t>(rng() % 2000001) - 1000000;
    const std::int64_t step = static_cast<std::int64_t>(rng() % 40001) - 20000;
    raster::ExactStepper stepper(start, step, den);
    for (std::int64_t k = 0; k < 40; ++k, stepper.next())
      ASSERT_EQ(stepper.floor(), raster::floorDiv(start + k * step, den)) << start << " " << step << " " << den;
  }
}

TEST(Coverage, StepperLeapsWhereItsStepsWouldLead) {
  // advance(k) against k single steps, and the steps to a floor at least or
  // at most v against stepping there: rising and falling steps, remainders
  // that carry on every step or none, v reached at once, soon, exactly at a
  // quotient and far off.
  struct Case {
    std::int64_t start, step, den;
  };
  const std::int64_t big = std::int64_t{1} << 50;
  std::vector<Case> cases = {{0, 1, 1},
                             {-7, 3, 1},
                             {5, 7, 7},
                             {6, -7, 7},
                             {-1, -1, 2},
                             {255, 255, 256},
                             {-255, 1, 256},
                             {1000, -999, 1000},
                             {3, 14, 5},
                             {-big, 3, 77777},
                             {big, -big / 1024 + 1, 3 * 5 * 7 * 256}};
  std::mt19937_64 rng(7);
  for (int i = 0; i < 300; ++i) {
    const std::int64_t den = 1 + static_cast<std::int64_t>(rng() % 5000);
    cases.push_back(
        {static_cast<std::int64_t>(rng() % 2000001) - 1000000, static_cast<std::int64_t>(rng() % 40001) - 20000, den});
  }
  for (const Case& c : cases) {
    const raster::ExactStepper at(c.start, c.step, c.den);
    for (std::int64_t k : {0, 1, 2, 7, 64, 599}) {
      raster::ExactStepper leapt = at, stepped = at;
      leapt.advance(k);
      for (std::int64_t j = 0; j < k; ++j) stepped.next();
      for (int j = 0; j < 3; ++j, leapt.next(), stepped.next())
        ASSERT_EQ(leapt.floor(), stepped.floor()) << c.start << " " << c.step << " " << c.den << " leap " << k;
    }
    if (c.step == 0) continue;
    const std::int64_t q0 = at.floor(), q600 = raster::floorDiv(c.start + 600 * c.step, c.den);
    for (std::int64_t v = std::min(q0, q600) - 2; v <= std::max(q0, q600) + 2;
         v += 1 + (std::max(q0, q600) - std::min(q0, q600)) / 40) {
      // The first k at which the walked floor reaches v, by stepping.
      std::int64_t first = -1;
      raster::ExactStepper s = at;
      for (std::int64_t k = 0; k <= 600 && first < 0; ++k, s.next())
        if (c.step > 0 ? s.floor() >= v : s.floor() <= v) first = k;
      const std::int64_t found = c.step > 0 ? at.stepsToAtLeast(v) : at.stepsToAtMost(v);
      if (first >= 0)
        ASSERT_EQ(found, first) << c.start << " " << c.step << " " << c.den << " to " << v;
      else
        ASSERT_GT(found, 600) << c.start << " " << c.step << " " << c.den << " to " << v;
    }
  }
}

TEST(Coverage, FirstRowFromIsTheCeilingOfTheCentreLine) {
  // Around centre lines (k * 256 + 128) and pixel borders, below zero and
  // at the guard box's size, against the division.
  for (std::int64_t k : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{-2}, std::int64_t{799},
                         std::int64_t{1} << 21, -(std::int64_t{1} << 21), std::int64_t{1} << 40})
    for (std::int64_t d = -260; d <= 260; ++d) {
      const std::int64_t y = k * 256 + 128 + d;
      ASSERT_EQ(raster::firstRowFrom(y), raster::ceilDiv(y - 128, 256)) << y;
    }
}

TEST(Coverage, WalksGiveThePixelsOfTheRule) {
  Shapes shapes(271828);
  int compared = 0;
  for (int i = 0; i < 6000; ++i) {
    std::vector<Point> corners = i % 3 == 0 ? shapes.sliver() : shapes.convex();
    if (shapes.next() % 2) std::reverse(corners.begin(), corners.end());
    const Runs walked = walk(corners);
    ASSERT_EQ(runByRun(corners), walked) << describe(corners);
    // Slivers that snapping made non-convex are held to the walk in bands.
    if (testing::RulePolygon(corners).convex()) {
      ASSERT_EQ(walked, byRule(corners)) << describe(corners);
      ++compared;
    }
    ASSERT_EQ(walked, inBands(corners)) << describe(corners);
  }
  EXPECT_GT(compared, 3000);
}

TEST(Coverage, ShapesAtTheClipBoxsColumnsKeepToThem) {
  // A corner on a row's centre line just outside, on or just inside the
  // line half a pixel beyond each side of a clip box, where a walk stops
  // clamping its runs to the box's columns, with steep and shallow edges
  // into it, either winding.
  const PixelBox clip{5, 3, 29, 27};
  const double offsets[] = {-3.0 / 256, -1.0 / 256, -1.0 / 512, 0, 1.0 / 512, 1.0 / 256, 3.0 / 256, -0.5, 0.5};
  const double reaches[] = {0.25, 3, 11};  // how far the other corners lie along x
  for (double d : offsets)
    for (double reach : reaches)
      for (int side = 0; side < 3; ++side) {
        const double left = clip.x0 - 0.5 + d, right = clip.x1 + 0.5 + d;
        std::vector<Point> corners;
        if (side == 0) corners = {{left, 14.5}, {left + reach, 4.1}, {left + reach + 1.7, 25.6}};
        if (side == 1) corners = {{right, 14.5}, {right - reach - 1.7, 25.6}, {right - reach, 4.1}};
        if (side == 2) corners = {{left, 9.5}, {right, 7.5}, {right - reach, 22.25}, {left + reach, 20}};
        for (int winding = 0; winding < 2; ++winding) {
          if (winding == 1) std::reverse(corners.begin(), corners.end());
          const Runs expected = byRuleWithin(corners, clip);
          ASSERT_EQ(walk(corners, clip), expected) << describe(corners);
          ASSERT_EQ(runByRun(corners, clip), expected) << describe(corners);
        }
      }
}

TEST(Coverage, RowsBesideTheClipBoxAreLeaptAsTheyWouldBeWalked) {
  // Shapes reaching far beyond a clip box's sides, so that many of their
  // rows lie wholly beside it: the walk that leaps those rows against the
  // rule and against the walk taken run by run, which walks them. Edges
  // upright on the box's sides, on the centre lines beside them and half a
  // pixel off, long slivers across a side, and zigzags.
  const PixelBox clip{5, 3, 29, 27};
  std::vector<std::vector<Point>> shapes;
  for (double x : {5.0, 5.5, 4.5, 29.0, 28.5, 29.5}) {
    shapes.push_back({{x, 2}, {x, 30}, {x - 9.75, 16.5}});  // an upright edge, the rest on the left
    shapes.push_back({{x, 30}, {x, 2}, {x + 9.75, 16.5}});  // and on the right
    shapes.push_back({{x - 0.25, 1.5}, {x + 0.25, 1.5}, {x + 0.25, 29.5}, {x - 0.25, 29.5}});
  }
  std::mt19937 rng(2718);
  std::uniform_real_distribution<double> across(-60, 100), down(-6, 38);
  for (int i = 0; i < 4000; ++i) {
    const Point a{across(rng), down(rng)}, b{across(rng), down(rng)};
    const double t = std::uniform_real_distribution<double>(-0.3, 1.3)(rng);
    const double off = std::uniform_real_distribution<double>(-3, 3)(rng);
    shapes.push_back({a, b, {a.x + t * (b.x - a.x) + off, a.y + t * (b.y - a.y) - off / 4}});
  }
  // Zigzags going down one side and up the other, whose sides leave the
  // box and come back into it.
  for (int i = 0; i < 2000; ++i) {
    std::vector<double> ys;
    for (int k = 0; k < 8; ++k) ys.push_back(down(rng));
    std::sort(ys.begin(), ys.end());
    std::vector<Point> corners = {{across(rng), ys[0]}};
    for (int k = 1; k < 7; k += 2) corners.push_back({across(rng), ys[static_cast<std::size_t>(k)]});
    corners.push_back({across(rng), ys[7]});
    for (int k = 6; k > 0; k -= 2) corners.push_back({across(rng), ys[static_cast<std::size_t>(k)]});
    shapes.push_back(corners);
  }
  int compared = 0;
  for (std::vector<Point>& corners : shapes)
    for (int winding = 0; winding < 2; ++winding) {
      if (winding == 1) std::reverse(corners.begin(), corners.end());
      const Runs walked = walk(corners, clip);
      ASSERT_EQ(walked, runByRun(corners, clip)) << describe(corners);
      if (testing::RulePolygon(corners).convex()) {
        ASSERT_EQ(walked, byRuleWithin(corners, clip)) << describe(corners);
        ++compared;
      }
    }
  EXPECT_GT(compared, 6000);
}

TEST(Coverage, TriangleAndPolygonAgreeOnSlivers) {
  // The same sliver as three corners and as four (one given twice) takes
  // the same winding from the same snapped corners.
  Shapes shapes(31415);
  for (int i = 0; i < 20000; ++i) {
    const std::vector<Point> three = shapes.sliver();
    const std::vector<Point> four = {three[0], three[1], three[2], three[2]};
    ASSERT_EQ(walk(three), walk(four)) << describe(three);
  }
}

TEST(Coverage, UnturnedRectanglesCoverTheirBox) {
  Shapes shapes(1618);
  for (int i = 0; i < 20000; ++i) {
    const Point a = shapes.point(), b = shapes.point();
    const PixelBox clip{0, 0, kW, kH};
    const PixelBox box = alignedCoverage(a, b, clip);
    Runs expected(kH);
    for (int y = box.y0; y < box.y1; ++y) expected[static_cast<std::size_t>(y)].push_back({box.x0, box.x1});
    ASSERT_EQ(walk({a, {b.x, a.y}, b, {a.x, b.y}}), expected) << describe({a, b});
  }
  // Far beyond the guard box, and not numbers.
  const PixelBox all = alignedCoverage({-1e12, -1e12}, {1e12, 1e12}, PixelBox{0, 0, kW, kH});
  EXPECT_EQ(all.x1 - all.x0, kW);
  EXPECT_EQ(all.y1 - all.y0, kH);
  EXPECT_TRUE(alignedCoverage({NAN, 0}, {5, 5}, PixelBox{0, 0, kW, kH}).empty());
  EXPECT_TRUE(alignedCoverage({0, 0}, {1e101, 5}, PixelBox{0, 0, kW, kH}).empty());
}

// The pixels an image covers: drawn opaque white on black, alpha test.
std::vector<bool> imageCover(const DrawState& state, int w, int h, double hx, double hy, double x, double y) {
  ImageRef image = makeImage(w, h, 1, kImageFiltered, false);
  std::ranges::fill(image->writablePixels(), 0xFFFFFFFFu);
  image->handleX = hx;
  image->handleY = hy;
  Canvas canvas(kW, kH);
  canvas.state() = state;
  canvas.drawImage(*image, x, y, 0);
  std::vector<bool> covered;
  for (int i = 0; i < kW * kH; ++i) covered.push_back((canvas.pixels()[i] & 0xFFFFFF) != 0);
  return covered;
}

std::vector<bool> rectCover(const DrawState& state, double w, double h, double hx, double hy, double x, double y) {
  Canvas canvas(kW, kH);
  canvas.state() = state;
  canvas.state().handleX = hx;
  canvas.state().handleY = hy;
  canvas.fillRect(x, y, w, h);
  std::vector<bool> covered;
  for (int i = 0; i < kW * kH; ++i) covered.push_back((canvas.pixels()[i] & 0xFFFFFF) != 0);
  return covered;
}

TEST(Coverage, RectangleAndImageOfOneSizeCoverTheSamePixels) {
  // Where two rules once disagreed: a corner just past a pixel centre's
  // column, a rectangle 1/512 pixel wide over a centre, a 1 x 1 image
  // scaled down to that width.
  DrawState plain;
  EXPECT_EQ(rectCover(plain, 4, 4, 0, 0, 0.5009765625, 2), imageCover(plain, 4, 4, 0, 0, 0.5009765625, 2));
  DrawState thin;
  thin.scaleX = 1.0 / 512;
  EXPECT_EQ(rectCover(thin, 1, 1, 0, 0, 5.4990234375, 3), imageCover(thin, 1, 1, 0, 0, 5.4990234375, 3));
  EXPECT_EQ(rectCover(plain, 1.0 / 512, 1, 0, 0, 5.4990234375, 3), imageCover(thin, 1, 1, 0, 0, 5.4990234375, 3));

  Shapes shapes(777);
  const double scales[] = {1, -1, 0.75, -0.5, 1.5, 2, -3, 0.01};
  const double rotations[] = {0, 90, 180, 270, 30, -47.5, 1e-7, 359.99};
  int drawn = 0;
  for (int i = 0; i < 3000; ++i) {
    DrawState s;
    s.scaleX = scales[shapes.next() % 8];
    s.scaleY = shapes.next() % 3 == 0 ? s.scaleX : scales[shapes.next() % 8];
    s.rotation = shapes.next() % 4 == 0 ? shapes.coordinate(360) : rotations[shapes.next() % 8];
    s.originX = shapes.coordinate(4);
    s.originY = shapes.coordinate(4);
    const int w = 1 + static_cast<int>(shapes.next() % 12), h = 1 + static_cast<int>(shapes.next() % 12);
    const double hx = shapes.next() % 2 ? w / 2.0 : shapes.coordinate(w),
                 hy = shapes.next() % 2 ? 0 : shapes.coordinate(h);
    const Point at = shapes.point();
    const std::vector<bool> rect = rectCover(s, w, h, hx, hy, at.x, at.y);
    ASSERT_EQ(rect, imageCover(s, w, h, hx, hy, at.x, at.y))
        << "case " << i << ": " << w << " x " << h << " handle (" << hx << ", " << hy << ") at (" << at.x << ", "
        << at.y << ") scale (" << s.scaleX << ", " << s.scaleY << ") rotation " << s.rotation;
    drawn += std::count(rect.begin(), rect.end(), true) > 0;
  }
  EXPECT_GT(drawn, 1500);
}

}  // namespace
}  // namespace plat
