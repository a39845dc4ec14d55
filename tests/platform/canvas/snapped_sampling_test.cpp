// Pictures are sampled through the snapped corners that decide what they
// cover: where snapping moves an edge across a pixel centre (a position whose
// fraction lies within 1/512 of 0.5), what each covered pixel shows moves
// with it. Images (nearest and bilinear) and text, along x and y, plain,
// mirrored, scaled and turned by right angles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "canvas/canvas.h"
#include "canvas/images.h"

namespace plat {
namespace {

constexpr double kTie = 1.0 / 512;  // snapping to 1/256 rounds halves of this away from zero

// Around both snapping ties next to 0.5, and 0.5 itself.
constexpr double kFractions[] = {0.5 - kTie - 1e-4, 0.5 - kTie, 0.5 - kTie + 1e-4, 0.5 - 1e-4, 0.5,
                                 0.5 + 1e-4,        0.501,      0.5 + kTie - 1e-6, 0.5 + kTie, 0.5 + kTie + 1e-4};

// The snapped point of v (1/256 pixel, halves away from zero).
double snapped(double v) { return std::round(v * 256) / 256; }
// The first pixel whose centre lies at or past the snapped edge v.
int firstPixelFrom(double v) { return static_cast<int>(std::ceil(snapped(v) - 0.5)); }

// Opaque, every pixel a different colour; flags 0 is nearest sampled.
ImageRef distinct(int w, int h, int flags) {
  ImageRef image = makeImage(w, h, 1, flags, false);
  for (std::size_t i = 0; i < image->pixels().size(); ++i)
    image->writablePixels()[i] = 0xFF000000u | static_cast<std::uint32_t>(0x203040 + 0x1F2B37 * i);
  return image;
}

struct Transform {
  double scale, rotation;
};
constexpr Transform kTransforms[] = {{1, 0},   {-1, 0},   {2, 0},  {-2, 0},  {1, 90},
                                     {1, 180}, {-1, 270}, {2, 90}, {-2, 270}};

// Draws at (v, 20) or (20, v) on a fresh canvas, by `draw(canvas, x, y)`.
template <class Draw>
Canvas drawnAt(const Transform& t, bool alongY, double v, const Draw& draw) {
  Canvas canvas(48, 48);
  canvas.state().setClearColor(0, 0, 255);
  canvas.clear();
  canvas.state().scaleX = canvas.state().scaleY = t.scale;
  canvas.state().rotation = t.rotation;
  if (alongY)
    draw(canvas, 20.0, v);
  else
    draw(canvas, v, 20.0);
  return canvas;
}

// A picture whose edges all lie on whole pixels but for the fraction of the
// position covers the pixels it covers at the whole position that puts its
// edges on the same pixel boundaries; nearest samples there show the same
// pixels as at that whole position.
template <class Draw>
void expectSameAsAtWholePositions(const Draw& draw) {
  for (const Transform& t : kTransforms)
    for (bool alongY : {false, true})
      for (double f : kFractions)
        for (double v : {20 + f, 20 - f}) {
          const Canvas at = drawnAt(t, alongY, v, draw);
          const Canvas whole = drawnAt(t, alongY, firstPixelFrom(v), draw);
          int differ = 0;
          for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) differ += at.pixel(x, y) != whole.pixel(x, y);
          ASSERT_EQ(differ, 0) << "at " << v << (alongY ? " along y" : " along x") << ", scale " << t.scale
                               << ", rotation " << t.rotation;
        }
}

TEST(SnappedSampling, EveryTexelShowsOnTheCoveredPixels) {
  // The case that showed it: four texels at x = 10.501 cover pixels 10..13.
  ImageRef row = distinct(4, 1, 0);
  Canvas canvas(20, 3);
  canvas.drawImage(*row, 10.501, 1, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(canvas.pixel(10 + i, 1), row->pixels()[i]) << "texel " << i;
  EXPECT_EQ(canvas.pixel(14, 1), 0xFF000000u);

  ImageRef image = distinct(5, 3, 0);
  expectSameAsAtWholePositions([&](Canvas& c, double x, double y) { c.drawImage(*image, x, y, 0); });
}

TEST(SnappedSampling, EveryGlyphColumnShowsOnTheCoveredPixels) {
  expectSameAsAtWholePositions([](Canvas& c, double x, double y) { c.drawText("HM|", x, y); });
}

TEST(SnappedSampling, BilinearSamplesDependOnlyOnTheSnappedPosition) {
  ImageRef image = distinct(5, 3, kImageFiltered);
  const Transform transforms[] = {{2, 0}, {-1, 0}, {1.5, 0}, {-0.75, 0}, {2, 90}, {-1, 180}, {1.5, 270}};
  for (const Transform& t : transforms)
    for (bool alongY : {false, true})
      for (double f : kFractions)
        for (double v : {20 + f, 20 - f}) {
          const auto draw = [&](Canvas& c, double x, double y) { c.drawImage(*image, x, y, 0); };
          const Canvas at = drawnAt(t, alongY, v, draw);
          const Canvas atSnapped = drawnAt(t, alongY, snapped(v), draw);
          int differ = 0;
          for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) differ += at.pixel(x, y) != atSnapped.pixel(x, y);
          ASSERT_EQ(differ, 0) << "at " << v << (alongY ? " along y" : " along x") << ", scale " << t.scale
                               << ", rotation " << t.rotation;
        }
}

}  // namespace
}  // namespace plat
