// Lines and points: which pixels, the last pixel, the placement of the ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

#include "canvas/blend.h"
#include "canvas/canvas.h"

namespace plat {
namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels covered(const Canvas& c) {
  Pixels r;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.pixel(x, y) & 0xFFFFFF) r.insert({x, y});
  return r;
}

Pixels line(double x1, double y1, double x2, double y2, bool last, int w = 32, int h = 24) {
  Canvas c(w, h);
  c.drawLine(x1, y1, x2, y2, last);
  return covered(c);
}

TEST(DrawLine, LastPixelIsTheEndPointsPixel) {
  EXPECT_EQ(line(2, 3, 6, 3, true), (Pixels{{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}));
  EXPECT_EQ(line(2, 3, 6, 3, false), (Pixels{{2, 3}, {3, 3}, {4, 3}, {5, 3}}));
  EXPECT_EQ(line(6.9, 3.2, 2.1, 3.8, false), (Pixels{{6, 3}, {5, 3}, {4, 3}, {3, 3}}));
  EXPECT_EQ(line(4, 1, 4, 4, false), (Pixels{{4, 1}, {4, 2}, {4, 3}}));
  EXPECT_EQ(line(4.5, 4.5, 4.9, 4.1, true), (Pixels{{4, 4}}));
  EXPECT_TRUE(line(4.5, 4.5, 4.9, 4.1, false).empty());  // starts and ends in one pixel
  // Rounded to nearest along the major axis, halves up: 10 across, 3 down.
  EXPECT_EQ(line(0, 0, 10, 3, true),
            (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 3}, {10, 3}}));
}

TEST(DrawLine, OnePixelPerStepConnectedAndTheSameBothWays) {
  std::srand(7);
  for (int i = 0; i < 300; ++i) {
    const double x1 = std::rand() % 3000 / 100.0, y1 = std::rand() % 2200 / 100.0;
    const double x2 = std::rand() % 3000 / 100.0, y2 = std::rand() % 2200 / 100.0;
    const Pixels forward = line(x1, y1, x2, y2, true), backward = line(x2, y2, x1, y1, true);
    const int dx = std::abs(int(x2) - int(x1)), dy = std::abs(int(y2) - int(y1));
    SCOPED_TRACE(::testing::Message() << x1 << "," << y1 << " -> " << x2 << "," << y2);
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(static_cast<int>(forward.size()), std::max(dx, dy) + 1);
    EXPECT_TRUE(forward.count({int(x1), int(y1)}) && forward.count({int(x2), int(y2)}));
    // 8-connected: every pixel but the ends has a neighbour on each side.
    for (const auto& [x, y] : forward) {
      int neighbours = 0;
      for (int ox = -1; ox <= 1; ++ox)
        for (int oy = -1; oy <= 1; ++oy) neighbours += (ox || oy) && forward.count({x + ox, y + oy});
      if (forward.size() > 1) {
        EXPECT_GE(neighbours, 1);
      }
    }
    Pixels withoutLast = line(x1, y1, x2, y2, false);
    Pixels expect = forward;
    expect.erase({int(x2), int(y2)});
    EXPECT_EQ(withoutLast, expect);
  }
}

TEST(DrawLine, EndsArePlacedByRotationScaleHandleAndOrigin) {
  Canvas c(40, 40);
  DrawState& s = c.state();
  s.rotation = 90;  // +u turns into +y
  s.scaleX = 2;
  s.handleX = 1;
  s.originX = 3;
  c.drawLine(10, 10, 14, 10, true);  // local (0,0) -> (4,0): screen (13,8) -> (13,16)
  Pixels want;
  for (int y = 8; y <= 16; ++y) want.insert({13, y});
  EXPECT_EQ(covered(c), want);
}

TEST(DrawLine, BlendsWithColourAndAlpha) {
  Canvas c(8, 4);
  c.state().blend = kBlendAlpha;
  c.state().setAlpha(0.5);
  c.state().setColor(255, 0, 0);
  c.drawLine(0, 1, 7, 1, true);
  EXPECT_EQ(c.pixel(3, 1), 0xFF7F0000u);
  c.state().setAlpha(0.5);
  c.state().blend = kBlendAlphaTest;  // 127/255 is below one half: nothing
  c.drawLine(0, 2, 7, 2, true);
  EXPECT_EQ(c.pixel(3, 2), 0xFF000000u);
}

TEST(Plot, OnePixelMovedByTheOriginOnly) {
  Canvas c(10, 10);
  DrawState& s = c.state();
  s.rotation = 45;
  s.scaleX = s.scaleY = 3;
  s.handleX = s.handleY = 2;
  s.originX = 2;
  s.originY = -1;
  s.blend = kBlendAdd;
  s.setAlpha(0.5);
  c.plot(3.7, 4.2);
  EXPECT_EQ(covered(c), (Pixels{{5, 3}}));
  EXPECT_EQ(c.pixel(5, 3), 0xFF7F7F7Fu);
}

}  // namespace
}  // namespace plat
