// Wild coordinates: every shape stays inside the buffer, never hangs, and
// draws what a player would expect of the part that shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "canvas/canvas.h"

namespace plat {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

int coveredCount(const Canvas& c) {
  int n = 0;
  for (int i = 0; i < c.width() * c.height(); ++i) n += (c.pixels()[i] & 0xFFFFFF) != 0;
  return n;
}

using Shape = std::function<void(Canvas&, double, double, double, double)>;
struct Primitive {
  std::string name;
  Shape draw;
};

std::vector<Primitive> primitives() {
  return {
      {"rect", [](Canvas& c, double a, double b, double w, double h) { c.fillRect(a, b, w, h); }},
      {"oval", [](Canvas& c, double a, double b, double w, double h) { c.fillOval(a, b, w, h); }},
      {"line", [](Canvas& c, double a, double b, double w, double h) { c.drawLine(a, b, w, h, true); }},
      {"plot", [](Canvas& c, double a, double b, double, double) { c.plot(a, b); }},
      {"polygon",
       [](Canvas& c, double a, double b, double w, double h) {
         c.fillPolygon(std::vector<float>{float(a), float(b), float(w), 5.f, 7.f, float(h)});
       }},
      {"quadrilateral",
       [](Canvas& c, double a, double b, double w, double h) {
         c.fillPolygon(std::vector<float>{float(a), float(b), float(w), 2.f, float(w), float(h), 3.f, float(h)});
       }},
  };
}

TEST(Clipping, WildCoordinatesInEveryArgumentStayInsideTheBuffer) {
  // The sanitizers catch a write outside the buffer; the loop must also end.
  const double wild[] = {1.7e308, -1.7e308, 1e300,         -1e300, kInf, -kInf, kNaN, 1e10,
                         -1e10,   3e9,      -2147483649.0, 1e6,    -1e6, 0.5,   7};
  for (const Primitive& p : primitives()) {
    for (int arg = 0; arg < 4; ++arg) {
      for (double v : wild) {
        for (double rotation : {0.0, 30.0}) {
          Canvas c(16, 12);
          c.state().rotation = rotation;
          double a[4] = {2, 3, 11, 9};
          a[arg] = v;
          p.draw(c, a[0], a[1], a[2], a[3]);
          const bool used = !(p.name == "plot" && arg >= 2);
          if (used && (std::isnan(v) || std::isinf(v))) {
            EXPECT_EQ(coveredCount(c), 0) << p.name << " argument " << arg << " = " << v;
          }
        }
      }
    }
  }
  // Wild state instead of wild arguments.
  for (const Primitive& p : primitives()) {
    for (double v : {kNaN, kInf, 1e300, -1e300, 0.0}) {
      Canvas c(16, 12);
      c.state().scaleX = v;
      c.state().rotation = v;
      c.state().originY = v;
      p.draw(c, 2, 3, 11, 9);
    }
  }
}

TEST(Clipping, HugeShapesFillWhatShows) {
  Canvas c(16, 12);
  c.fillRect(-1e12, -1e12, 2e12, 2e12);
  EXPECT_EQ(coveredCount(c), 16 * 12);

  Canvas half(16, 12);
  half.fillRect(-1e9, 4, 1e9 + 8, 1e9);  // right edge at x = 8, top at y = 4
  EXPECT_EQ(coveredCount(half), 8 * 8);
  EXPECT_NE(half.pixel(7, 4) & 0xFFFFFF, 0u);
  EXPECT_EQ(half.pixel(8, 4) & 0xFFFFFF, 0u);

  Canvas oval(16, 12);
  oval.fillOval(-5e6, -5e6, 1e7 + 16, 1e7 + 12);  // a vast oval centred on the buffer
  EXPECT_EQ(coveredCount(oval), 16 * 12);

  Canvas tri(16, 12);
  tri.fillPolygon(std::vector<float>{-1e30f, 6, 1e30f, 6, 8, 1e30f});  // everything below y = 6
  EXPECT_EQ(coveredCount(tri), 16 * 6);

  Canvas row(16, 12);
  row.drawLine(-1e300, 5.5, 1e300, 5.5, false);
  EXPECT_EQ(coveredCount(row), 16);
  row.drawLine(7.5, -1e15, 7.5, 1e15, true);
  EXPECT_EQ(coveredCount(row), 16 + 11);
}

TEST(Clipping, EmptyCanvasDrawsNothing) {
  for (const Primitive& p : primitives()) {
    Canvas c(0, 0);
    p.draw(c, 0, 0, 5, 5);
    c.clear();
    EXPECT_EQ(c.width(), 0);
  }
  Canvas negative(-5, 10);
  EXPECT_EQ(negative.width() * negative.height(), 0);
  negative.fillRect(0, 0, 5, 5);
}

}  // namespace
}  // namespace plat
