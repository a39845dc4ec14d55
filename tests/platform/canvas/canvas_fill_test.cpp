// Filled shapes: coverage, the tie rule between neighbours, the placement
// rule, the oval's polygon and the polygon's argument rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "canvas/blend.h"
#include "canvas/canvas.h"
#include "canvas/coverage.h"
#include "coverage_rule.h"
#include "picture.h"
#include "platform/numbers.h"

namespace plat {
namespace {

// A canvas that counts how often each pixel is covered: additive blending of
// colour (1, 1, 1) over black raises each channel by one per cover.
Canvas countingCanvas(int w, int h) {
  Canvas c(w, h);
  c.state().setColor(1, 1, 1);
  c.state().blend = kBlendAdd;
  return c;
}
int count(const Canvas& c, int x, int y) { return static_cast<int>(c.pixel(x, y) & 255); }

// Bounding box and number of covered (non-black) pixels.
struct Coverage {
  int pixels = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
Coverage coverage(const Canvas& c) {
  Coverage r;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.pixel(x, y) & 0xFFFFFF) {
        ++r.pixels;
        r.x0 = std::min(r.x0, x), r.y0 = std::min(r.y0, y);
        r.x1 = std::max(r.x1, x + 1), r.y1 = std::max(r.y1, y + 1);
      }
  return r;
}

TEST(FillRect, CoversExactlyTheBoxOfPixelCentres) {
  struct Case {
    double x, y, w, h, sx, sy;
    int x0, y0, x1, y1;  // expected covered pixels [x0, x1) x [y0, y1)
  };
  const Case cases[] = {
      {3, 4, 10, 6, 1, 1, 3, 4, 13, 10},
      {3, 4, 1, 1, 1, 1, 3, 4, 4, 5},
      {13, 10, -10, -6, 1, 1, 3, 4, 13, 10},  // negative size fills the same box
      {13, 4, 5, 6, -2, 1, 3, 4, 13, 10},     // mirrored and scaled
      {3, 10, 10, 3, 1, -2, 3, 4, 13, 10},
      {2.5, 3.5, 3, 2, 1, 1, 2, 3, 5, 5},  // centres on the left/top edges count, on the right/bottom not
      {2.6, 3.4, 3, 2, 1, 1, 3, 3, 6, 5},
      {1.5, 1.5, 0.5, 5, 1, 1, 1, 1, 2, 6},  // thinner than a pixel, covering centres
      {1.6, 1.5, 0.5, 5, 1, 1, 0, 0, 0, 0},  // thinner than a pixel, missing them
      {3, 4, 0, 6, 1, 1, 0, 0, 0, 0},        // zero width
  };
  for (const Case& k : cases) {
    Canvas c = countingCanvas(24, 16);
    c.state().scaleX = k.sx;
    c.state().scaleY = k.sy;
    c.fillRect(k.x, k.y, k.w, k.h);
    const Coverage got = coverage(c);
    const int area = (k.x1 - k.x0) * (k.y1 - k.y0);
    SCOPED_TRACE(::testing::Message() << "rect " << k.x << "," << k.y << " " << k.w << "x" << k.h << " scale " << k.sx
                                      << "," << k.sy);
    EXPECT_EQ(got.pixels, area);
    if (area > 0) {
      EXPECT_EQ(got.x0, k.x0);
      EXPECT_EQ(got.y0, k.y0);
      EXPECT_EQ(got.x1, k.x1);
      EXPECT_EQ(got.y1, k.y1);
    }
  }
}

TEST(FillRect, PlacementRuleAppliesHandleScaleRotationOrigin) {
  // Rotating 90 degrees turns +u into +y (clockwise on screen).
  Canvas c = countingCanvas(40, 40);
  DrawState& s = c.state();
  s.rotation = 90;
  s.scaleX = 2;
  s.handleX = 1;
  s.handleY = 0;
  s.originX = 5;
  s.originY = 3;
  c.fillRect(10, 10, 4, 3);  // u in [0, 4) -> Y from 10+3-2 to 10+3+6; v in [0, 3) -> X from 15-3 to 15
  const Coverage got = coverage(c);
  EXPECT_EQ(got.x0, 12);
  EXPECT_EQ(got.x1, 15);
  EXPECT_EQ(got.y0, 11);
  EXPECT_EQ(got.y1, 19);
  EXPECT_EQ(got.pixels, 3 * 8);
}

// Corner k of the oval polygon, on screen, as the rule defines it.
Point ovalCorner(const DrawState& s, double x, double y, double w, double h, int n, int k) {
  const Placement p = Placement::of(s, x, y, s.handleX, s.handleY);
  const double a = k * 360.0 / n;
  const double u = w / 2 + w / 2 * cosDeg(a), v = h / 2 + h / 2 * sinDeg(a);
  return {p.mapX(u, v), p.mapY(u, v)};
}

// The corners of the oval polygon that fillOval draws, placed.
std::vector<Point> placedOvalCorners(const DrawState& s, double x, double y, double w, double h) {
  const int n = ovalCorners(w, h);
  std::vector<Point> corners;
  for (int i = 0; i < n; ++i) corners.push_back(ovalCorner(s, x, y, w, h, n, i));
  return corners;
}

// Whether the counting canvas covers exactly the pixels that the coverage
// rule, pixel by pixel, gives the convex polygon, each once.
::testing::AssertionResult coversByRule(const Canvas& c, const std::vector<Point>& corners) {
  const testing::RulePolygon rule(corners);
  if (!rule.convex()) return ::testing::AssertionFailure() << "the snapped corners are not convex";
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const int want = rule.covers(x, y) ? 1 : 0;
      if (count(c, x, y) != want)
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") covered " << count(c, x, y) << " times, by the rule " << want;
    }
  return ::testing::AssertionSuccess();
}

TEST(FillOval, CornerCountFollowsTheRule) {
  struct Case {
    double w, h;
    int n;
  };
  const Case cases[] = {{0, 0, 12},    {10, 10, 12},  {26, 0, 12},     {28, 0, 12},      {30, 0, 12},
                        {32, 0, 16},   {20, 12, 16},  {-20, 12, 16},   {20, -13, 16},    {100, 60, 80},
                        {101, 61, 80}, {102, 62, 80}, {200, 100, 148}, {1e4, 1e4, 10000}};
  for (const Case& k : cases) EXPECT_EQ(ovalCorners(k.w, k.h), k.n) << k.w << " x " << k.h;
  // Sizes whose rule would need more corners than could matter stay bounded.
  for (double huge : {1e6, 1e12, 1e300, HUGE_VAL}) {
    const int n = ovalCorners(huge, huge);
    EXPECT_EQ(n % 4, 0);
    EXPECT_LE(n, 16384);
    EXPECT_GE(n, 12);
  }
  EXPECT_EQ(ovalCorners(NAN, 5), 12);
}

TEST(FillOval, IsThePolygonOfItsCornersFirstAtTheRightEnd) {
  // The oval must cover exactly the pixels of the polygon of the rule's
  // corners; a rotated, mirrored, handled case checks the placement too.
  struct Case {
    double x, y, w, h, rot, sx, sy, hx, hy;
  };
  const Case cases[] = {{5.25, 4.5, 30, 20, 0, 1, 1, 0, 0},
                        {30, 25, 40, 16.5, 33, 1, 1, 20, 8},
                        {30, 25, -24, 30, -71, 1.5, -0.75, 3, 2},
                        {20, 20, 7, 5, 180, 1, 1, 0, 0}};
  for (const Case& k : cases) {
    Canvas oval = countingCanvas(64, 56);
    DrawState& s = oval.state();
    s.rotation = k.rot;
    s.scaleX = k.sx, s.scaleY = k.sy;
    s.handleX = k.hx, s.handleY = k.hy;
    oval.fillOval(k.x, k.y, k.w, k.h);
    SCOPED_TRACE(::testing::Message() << "oval " << k.w << "x" << k.h << " rot " << k.rot);
    EXPECT_GT(coverage(oval).pixels, 20);
    EXPECT_TRUE(coversByRule(oval, placedOvalCorners(s, k.x, k.y, k.w, k.h)));
  }
  // Unrotated 30 x 20 at (0, 0): the first corner is (30, 10), the right end of
  // the horizontal axis, so the pixel left of it on that row is covered, the
  // ones beyond are not.
  Canvas c = countingCanvas(40, 30);
  c.fillOval(0, 0, 30, 20);
  EXPECT_EQ(count(c, 29, 10), 1);
  EXPECT_EQ(count(c, 30, 10), 0);
  EXPECT_EQ(count(c, 0, 10), 1);  // corner n/2 is (0, 10)
  EXPECT_EQ(count(c, 15, 0), 1);  // corner n/4 is (15, 20) below, 3n/4 (15, 0) above
  EXPECT_EQ(count(c, 15, 19), 1);
  EXPECT_EQ(count(c, 0, 0), 0);
}

TEST(FillOval, OvalsOfManySizesKeepTheirOwnCorners) {
  // More corner counts than are kept between draws, twice round: every draw
  // must use the corners of its own count.
  for (int round = 0; round < 2; ++round)
    for (double size : {24.0, 32.0, 40.0, 48.0, 56.0, 64.0, 28.0}) {
      Canvas oval = countingCanvas(80, 80);
      oval.state().rotation = 10;
      oval.fillOval(4.5, 6, size, size * 0.75);
      ASSERT_TRUE(coversByRule(oval, placedOvalCorners(oval.state(), 4.5, 6, size, size * 0.75)))
          << size << " round " << round;
    }
}

TEST(FillPolygon, ArgumentRules) {
  const std::vector<float> triangle = {2, 2, 12, 2, 2, 12};
  struct Case {
    std::vector<float> xy;
    int covered;
  };
  const Case cases[] = {
      {triangle, 45},                 // 9 + 8 + ... + 1: centres on the diagonal (a right edge) are out
      {{2, 2, 12, 2, 2, 12, 40}, 0},  // odd count
      {{2, 2, 12, 2}, 0},             // fewer than six numbers
      {{}, 0},
      {{2, 2, 12, 2, 12, 12, 2, 12}, 100},  // a square, either winding
      {{2, 2, 2, 12, 12, 12, 12, 2}, 100},
      {{2, 2, 12, 12, 7, 7}, 0},  // collinear: no area
  };
  for (const Case& k : cases) {
    Canvas c = countingCanvas(20, 20);
    c.fillPolygon(k.xy);
    EXPECT_EQ(coverage(c).pixels, k.covered) << "numbers: " << k.xy.size();
  }
  // Placed at (0, 0) with the handle, scale, rotation and origin.
  Canvas c = countingCanvas(40, 40);
  c.state().originX = 20;
  c.state().handleX = 2;
  c.state().handleY = 2;
  c.state().scaleX = c.state().scaleY = 2;
  c.fillPolygon(std::vector<float>{2, 2, 12, 2, 12, 12, 2, 12});
  const Coverage got = coverage(c);
  EXPECT_EQ(got.x0, 20);
  EXPECT_EQ(got.y0, 0);
  EXPECT_EQ(got.pixels, 400);
}

TEST(FillPolygon, EveryStateChangeBetweenPolygonsMoves) {
  // One polygon drawn again and again as each placement field changes, a
  // zero's sign and a NaN among them, against the same state on a fresh
  // canvas: no placement of an earlier state may linger.
  const std::vector<float> quad = {3, 2, 11, 4, 10, 12, 2, 9};
  const auto fresh = [&](const DrawState& s) {
    Canvas c(24, 24);
    c.state() = s;
    c.fillPolygon(quad);
    return std::vector<std::uint32_t>(c.pixels(), c.pixels() + 24 * 24);
  };
  const std::vector<void (*)(DrawState&)> changes = {
      [](DrawState& s) { s.originX = 3; },   [](DrawState& s) { s.originY = -2.5; },
      [](DrawState& s) { s.scaleX = 1.5; },  [](DrawState& s) { s.scaleY = -1; },
      [](DrawState& s) { s.rotation = 30; }, [](DrawState& s) { s.handleX = 4; },
      [](DrawState& s) { s.handleY = 6; },   [](DrawState& s) { s.rotation = 0; },
      [](DrawState& s) { s.scaleY = 1; },    [](DrawState& s) { s.handleX = -0.0; },
      [](DrawState& s) { s.originX = NAN; }, [](DrawState& s) { s.originX = 5; },
      [](DrawState& s) { s.scaleX = 1; },    [](DrawState& s) { s.originY = 0; },
  };
  Canvas again(24, 24);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    changes[i](again.state());
    const Canvas blank(24, 24);
    std::copy(blank.pixels(), blank.pixels() + 24 * 24, again.pixels());
    again.fillPolygon(quad);
    ASSERT_EQ(std::vector<std::uint32_t>(again.pixels(), again.pixels() + 24 * 24), fresh(again.state()))
        << "after change " << i;
  }
}

TEST(FillPolygon, EachStateChangeIsDrawnWhereTheRulePlacesIt) {
  // One canvas, one polygon drawn after each change of one placement field
  // at a time (each byte of the kept placement's key is some field's),
  // against the rule's pixels of the corners placed by that state alone.
  const std::vector<float> quad = {3, 2, 11, 4, 10, 12, 2, 9};
  const std::vector<void (*)(DrawState&)> changes = {
      [](DrawState&) {},
      [](DrawState& s) { s.originY = -2.5; },
      [](DrawState& s) { s.handleX = 1.5; },
      [](DrawState& s) { s.handleY = -2; },
      [](DrawState& s) { s.originX = 4; },
      [](DrawState& s) { s.scaleY = 1.25; },
      [](DrawState& s) { s.scaleX = 0.75; },
      [](DrawState& s) { s.rotation = 20; },
      [](DrawState& s) { s.rotation = 0; },
      [](DrawState& s) { s.scaleX = -1, s.originX = 20; },
      [](DrawState& s) { s.handleX = 0; },
      [](DrawState& s) { s.originY = 0.25; },
  };
  Canvas c = countingCanvas(24, 24);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    changes[i](c.state());
    const Canvas blank(24, 24);
    std::copy(blank.pixels(), blank.pixels() + 24 * 24, c.pixels());
    c.fillPolygon(quad);
    const DrawState& s = c.state();
    const Placement p = Placement::of(s, 0, 0, s.handleX, s.handleY);
    std::vector<Point> placed;
    for (std::size_t k = 0; k < quad.size(); k += 2)
      placed.push_back({p.mapX(quad[k], quad[k + 1]), p.mapY(quad[k], quad[k + 1])});
    ASSERT_TRUE(coversByRule(c, placed)) << "after change " << i;
    ASSERT_GT(coverage(c).pixels, 30) << "after change " << i;
  }
}

TEST(FillPolygon, UnturnedPolygonsAtTheBuffersBordersCoverByTheRule) {
  // Polygons whose outermost corner lands just short of, on or just past
  // the first pixel centre inside each border (the rest of them off the
  // buffer), under unturned states that grow, fall, shrink and shift: a
  // polygon turned away as off the buffer must be one the rule covers
  // nothing of.
  struct State {
    double sx, sy, ox, oy, hx, hy;
  };
  const State states[] = {{1, 1, 0, 0, 0, 0},         {-1, 1, 24, 0, 0, 0},        {1, -1, 0, 16, 0, 0},
                          {0.5, 2, -3.25, 1.5, 0, 0}, {-3, -0.25, 10.5, 7, 1, -2}, {1e-3, 1e3, 12, -8, 0.5, 0}};
  const double offsets[] = {-1.0 / 256, -1.0 / 512, 0, 1.0 / 512, 1.0 / 256, 0.5};
  int drawn = 0;
  for (const State& st : states) {
    Canvas probe(24, 16);
    DrawState& s = probe.state();
    s.scaleX = st.sx, s.scaleY = st.sy, s.originX = st.ox, s.originY = st.oy, s.handleX = st.hx, s.handleY = st.hy;
    const Placement p = Placement::of(s, 0, 0, s.handleX, s.handleY);
    // Own coordinates of a screen point under this unturned placement.
    const auto own = [&p](double x, double y) {
      return std::vector<float>{float((x - p.tx) / p.a), float((y - p.ty) / p.d)};
    };
    for (double off : offsets)
      for (int border = 0; border < 4; ++border) {
        // The tip at a centre line inside the border, the base well outside it.
        const double in = 0.5 + off;
        std::vector<Point> screen;
        switch (border) {
          case 0: screen = {{in, 7.5}, {-6, 2}, {-6, 13}}; break;
          case 1: screen = {{24 - in, 7.5}, {30, 13}, {30, 2}}; break;
          case 2: screen = {{11.5, in}, {18, -6}, {5, -6}}; break;
          default: screen = {{11.5, 16 - in}, {5, 22}, {18, 22}}; break;
        }
        std::vector<float> xy;
        std::vector<Point> placed;
        for (const Point& c : screen) {
          const std::vector<float> uv = own(c.x, c.y);
          xy.insert(xy.end(), uv.begin(), uv.end());
          placed.push_back({p.mapX(uv[0], uv[1]), p.mapY(uv[0], uv[1])});
        }
        Canvas c = countingCanvas(24, 16);
        c.state() = s;
        c.state().setColor(1, 1, 1);
        c.state().blend = kBlendAdd;
        c.fillPolygon(xy);
        ASSERT_TRUE(coversByRule(c, placed)) << "state " << (&st - states) << " border " << border << " offset " << off;
        drawn += coverage(c).pixels > 0;
      }
  }
  EXPECT_GT(drawn, 50);
}

TEST(FillPolygon, BuffersOfOtherSizesUnderOneStateKeepTheirOwnBorders) {
  // One state, canvases of two sizes in turn, the small one first: a
  // triangle beyond the small one's right border but inside the large one's
  // shows on the large one each time.
  const std::vector<float> triangle = {30, 4, 36, 4, 30, 10};
  for (int round = 0; round < 2; ++round) {
    Canvas small = countingCanvas(20, 15), large = countingCanvas(40, 30);
    small.fillPolygon(triangle);
    large.fillPolygon(triangle);
    EXPECT_EQ(coverage(large).pixels, 15) << "round " << round;  // 5 + 4 + ... + 1
    EXPECT_EQ(coverage(small).pixels, 0) << "round " << round;
  }
}

TEST(FillPolygon, ManyCornersNeedNoFixedLimit) {
  // A 2000-corner convex polygon (a circle of radius 20) fills like a circle.
  std::vector<float> xy;
  for (int k = 0; k < 2000; ++k) {
    xy.push_back(static_cast<float>(25 + 20 * cosDeg(k * 0.18)));
    xy.push_back(static_cast<float>(25 + 20 * sinDeg(k * 0.18)));
  }
  Canvas c = countingCanvas(50, 50);
  c.fillPolygon(xy);
  EXPECT_NEAR(coverage(c).pixels, 3.14159 * 400, 30);
  EXPECT_EQ(count(c, 25, 25), 1);
  EXPECT_EQ(count(c, 25, 4), 0);
}

TEST(Coverage, TrianglesSharingEdgesNeitherOverlapNorLeaveGaps) {
  // A fan of triangles from an off-centre point covers exactly what the whole
  // polygon covers, and each pixel at most once, at any rotation.
  for (double rot : {0.0, 17.0, 45.0, 90.0, 211.5}) {
    Canvas fan = countingCanvas(80, 80), whole = countingCanvas(80, 80);
    constexpr std::size_t n = 24;
    std::vector<float> xy;
    for (std::size_t k = 0; k < n; ++k) {
      xy.push_back(static_cast<float>(40.3 + 33.7 * cosDeg(rot + static_cast<double>(k) * 15.0)));
      xy.push_back(static_cast<float>(39.9 + 25.1 * sinDeg(rot + static_cast<double>(k) * 15.0)));
    }
    whole.fillPolygon(xy);
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t next = (k + 1) % n;
      fan.fillPolygon(std::vector<float>{47.13f, 36.77f, xy[2 * k], xy[2 * k + 1], xy[2 * next], xy[2 * next + 1]});
    }
    EXPECT_TRUE(std::equal(fan.pixels(), fan.pixels() + 80 * 80, whole.pixels())) << "rotation " << rot;
  }
}

TEST(Coverage, TrianglesTakeTheSameRuleAsOtherPolygons) {
  // Triangles have a walk of their own; the same triangle given with one
  // corner twice goes the general way and must cover the same pixels.
  std::srand(11);
  auto coord = [](int range) { return static_cast<float>((std::rand() % (range * 64)) / 64.0 - 8); };
  for (int i = 0; i < 400; ++i) {
    const float x0 = coord(56), y0 = coord(48), x1 = coord(56), y1 = coord(48), x2 = coord(56), y2 = coord(48);
    Canvas three = countingCanvas(40, 32), four = countingCanvas(40, 32);
    three.fillPolygon(std::vector<float>{x0, y0, x1, y1, x2, y2});
    four.fillPolygon(std::vector<float>{x0, y0, x1, y1, x2, y2, x2, y2});
    ASSERT_TRUE(std::equal(three.pixels(), three.pixels() + 40 * 32, four.pixels()))
        << "(" << x0 << "," << y0 << ") (" << x1 << "," << y1 << ") (" << x2 << "," << y2 << ")";
  }
}

TEST(Coverage, QuadsOfTwoTrianglesBlendOnceAlongTheRoad) {
  // A curved band of quads, each drawn as two triangles through fillPolygon,
  // as a road is drawn: every pixel is covered at most once, and the
  // triangles cover exactly what the quads cover.
  Canvas tris = countingCanvas(120, 100), quads = countingCanvas(120, 100);
  for (Canvas* c : {&tris, &quads}) c->state().rotation = 12.5;
  for (int i = 0; i < 30; ++i) {
    auto edge = [](int k, double side) {
      const double a = k * 7.0, r = 45 + side;
      return Point{60 + r * cosDeg(a), 10 + r * sinDeg(a)};
    };
    const Point a = edge(i, -9.5), b = edge(i, 9.5), c = edge(i + 1, 9.5), d = edge(i + 1, -9.5);
    tris.fillPolygon(std::vector<float>{float(a.x), float(a.y), float(b.x), float(b.y), float(c.x), float(c.y)});
    tris.fillPolygon(std::vector<float>{float(a.x), float(a.y), float(c.x), float(c.y), float(d.x), float(d.y)});
    quads.fillPolygon(std::vector<float>{float(a.x), float(a.y), float(b.x), float(b.y), float(c.x), float(c.y),
                                         float(d.x), float(d.y)});
  }
  int covered = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 120; ++x) {
      ASSERT_LE(count(tris, x, y), 1) << "pixel " << x << "," << y << " blended twice";
      covered += count(tris, x, y);
    }
  EXPECT_GT(covered, 2000);
  EXPECT_TRUE(std::equal(tris.pixels(), tris.pixels() + 120 * 100, quads.pixels()));
}

TEST(FillShapes, AlphaQuantisesAndModeOneThresholds) {
  struct Case {
    int mode;
    double alpha;
    std::uint32_t want;  // white over (0, 0, 100)
  };
  const Case cases[] = {
      {1, 1.0, 0xFFFFFFFF}, {1, 0.502, 0xFFFFFFFF}, {1, 0.5, 0xFF000064},  // 0.5 acts as 127/255 < 1/2
      {2, 0.1, 0xFFFFFFFF}, {3, 0.5, 0xFF7F7FB1},   {3, 0.0, 0xFF000064}, {4, 0.5, 0xFF7F7FE3}, {5, 0.3, 0xFF000064},
  };
  for (const Case& k : cases) {
    Canvas c(4, 4);
    c.state().setClearColor(0, 0, 100);
    c.clear();
    c.state().blend = k.mode;
    c.state().setAlpha(k.alpha);
    c.fillRect(1, 1, 2, 2);
    EXPECT_EQ(c.pixel(1, 1), k.want) << "mode " << k.mode << " alpha " << k.alpha;
    EXPECT_EQ(c.pixel(0, 0), 0xFF000064u);
  }
}

TEST(FillShapes, PlacedShapesPicture) {
  // A rotated oval under alpha blending, a rotated and scaled rectangle about
  // its handle, a polygon, and lines, on a small canvas.
  Canvas c(96, 64);
  c.state().setClearColor(20, 30, 60);
  c.clear();
  DrawState& s = c.state();
  s.blend = kBlendAlpha;
  s.setColor(240, 200, 40);
  s.rotation = 30;
  s.handleX = 20;
  s.handleY = 9;
  c.fillOval(30, 30, 40, 18);
  s.setColor(60, 200, 120);
  s.setAlpha(0.6);
  s.rotation = -20;
  s.scaleX = 1.5;
  s.scaleY = 0.75;
  s.handleX = 8;
  s.handleY = 12;
  c.fillRect(66, 34, 16, 24);
  s.setAlpha(1);
  s.scaleX = s.scaleY = 1;
  s.rotation = 0;
  s.handleX = s.handleY = 0;
  s.setColor(220, 60, 60);
  c.fillPolygon(std::vector<float>{4, 60, 20, 44, 28, 62});
  s.setColor(255, 255, 255);
  c.drawLine(2, 2, 93, 20, true);
  c.drawLine(90, 4, 70, 60, false);
  c.plot(48.7, 61.2);
  EXPECT_TRUE(plat::testing::matchesGolden(c, "platform/canvas/placed_shapes.png"));
}

}  // namespace
}  // namespace plat
