// Pixel-exact collisions: touching or not, handles, opacity threshold,
// agreement with what drawImage covers under rotation, scale and mirroring
// and where snapping moves an edge, and wild input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "canvas/canvas.h"
#include "canvas/image_collide.h"
#include "canvas/images.h"

namespace plat {
namespace {

ImageRef filled(int w, int h, std::uint32_t pixel = 0xFFFFFFFFu) {
  ImageRef image = makeImage(w, h, 1, 0, false);
  std::ranges::fill(image->writablePixels(), pixel);
  return image;
}

// A deterministic speckled image: about half its pixels solid.
ImageRef speckled(int w, int h, std::uint32_t seed) {
  ImageRef image = makeImage(w, h, 1, 0, false);
  for (auto& p : image->writablePixels()) {
    seed = seed * 1103515245u + 12345u;
    p = ((seed >> 16) & 1) ? 0xFFFFFFFFu : 0x7FFFFFFFu;  // 127: not solid enough to collide
  }
  return image;
}

TEST(Collide, TouchingAndOverlappingRectangles) {
  DrawState s;
  ImageRef a = filled(4, 4), b = filled(4, 4);
  // {bx, by, scale, collide}
  const struct {
    int bx, by;
    double scale;
    bool hit;
  } cases[] = {
      {4, 0, 1, false},  {3, 0, 1, true},  {0, 4, 1, false}, {3, 3, 1, true},  {-4, -4, 1, false},
      {-3, -3, 1, true}, {9, 0, 2, false}, {7, 0, 2, true},  {8, 0, 2, false}, {-1, 0, -1, true},
  };
  for (const auto& c : cases) {
    s.scaleX = s.scaleY = c.scale;
    EXPECT_EQ(imagesCollide(s, *a, 0, 0, 0, *b, c.bx, c.by, 0), c.hit) << c.bx << ", " << c.by << " at " << c.scale;
    EXPECT_EQ(imagesCollide(s, *b, c.bx, c.by, 0, *a, 0, 0, 0), c.hit) << "either order";
  }
}

TEST(Collide, OnlySolidPixelsCollide) {
  DrawState s;
  ImageRef a = filled(2, 2);
  for (auto [alpha, hit] : {std::pair{0u, false}, {127u, false}, {128u, true}, {255u, true}}) {
    ImageRef b = filled(2, 2, (alpha << 24) | 0xFFFFFF);
    EXPECT_EQ(imagesCollide(s, *a, 0, 0, 0, *b, 1, 1, 0), hit) << alpha;
  }
  // A masked grab: the black middle of a ring never collides.
  Canvas canvas(5, 5);
  canvas.state().setColor(9, 9, 9);
  canvas.fillRect(0, 0, 5, 5);
  canvas.state().setColor(0, 0, 0);
  canvas.fillRect(1, 1, 3, 3);
  ImageRef ring = makeImage(5, 5, 1, kImageDefault, false);
  canvas.grabImage(*ring, 0, 0, 0);
  ImageRef dot = filled(3, 3);
  EXPECT_FALSE(imagesCollide(s, *ring, 10, 10, 0, *dot, 11, 11, 0));
  EXPECT_TRUE(imagesCollide(s, *ring, 10, 10, 0, *dot, 12, 12, 0));
}

TEST(Collide, HandlesAndOriginPlaceBothImages) {
  DrawState s;
  ImageRef a = makeImage(4, 4, 1, 0, true), b = filled(1, 1);
  std::ranges::fill(a->writablePixels(), 0xFFFFFFFFu);
  EXPECT_EQ(a->handleX, 2);
  EXPECT_TRUE(imagesCollide(s, *a, 10, 10, 0, *b, 8, 8, 0));  // a covers 8..11
  EXPECT_FALSE(imagesCollide(s, *a, 10, 10, 0, *b, 12, 8, 0));
  s.originX = 1000;  // moves both alike
  EXPECT_TRUE(imagesCollide(s, *a, 10, 10, 0, *b, 8, 8, 0));
  EXPECT_FALSE(imagesCollide(s, *a, 10, 10, 0, *b, 7, 8, 0));
  EXPECT_FALSE(imagesCollide(s, *a, 10, 10, 1, *b, 8, 8, 0)) << "no such frame";
}

TEST(Collide, FastPathAgreesWithTheGeneralPath) {
  // A turn of 1e-7 degrees takes the general path but moves no pixel centre
  // across a pixel edge of images at whole-number positions.
  ImageRef a = speckled(9, 7, 1), b = speckled(6, 8, 2);
  b->handleX = 3;
  b->handleY = 4;
  DrawState fast, general;
  general.rotation = 1e-7;
  int hits = 0;
  for (int dy = -12; dy <= 12; ++dy)
    for (int dx = -12; dx <= 12; ++dx) {
      const bool f = imagesCollide(fast, *a, 20, 20, 0, *b, 20 + dx, 20 + dy, 0);
      const bool g = imagesCollide(general, *a, 20, 20, 0, *b, 20 + dx, 20 + dy, 0);
      ASSERT_EQ(f, g) << dx << ", " << dy;
      hits += f;
    }
  EXPECT_GT(hits, 20);
  EXPECT_LT(hits, 25 * 25);
}

// Draws an unfiltered image alone in white with the alpha test: exactly the
// screen pixels it covers with opacity >= 128.
void drawCoverage(Canvas& canvas, const DrawState& state, const Image& image, int x, int y) {
  canvas.state() = state;
  canvas.clear();
  canvas.state().blend = kBlendAlphaTest;
  canvas.state().setColor(255, 255, 255);
  canvas.drawImage(image, x, y, 0);
}

TEST(Collide, MatchesWhatDrawingCoversUnderRotationAndScale) {
  ImageRef a = speckled(12, 9, 3), b = speckled(7, 10, 4);
  a->handleX = 6;
  a->handleY = 4.5;
  b->handleX = 1;
  b->handleY = 2;
  const struct {
    double rotation, sx, sy;
  } transforms[] = {{30, 1, 1}, {90, 1, 1}, {-135, 2, 2}, {12.5, 0.75, 0.75}, {200, -1.5, 2}, {0, 3, -1}};
  constexpr int kSide = 120;
  Canvas ca(kSide, kSide), cb(kSide, kSide);
  int hits = 0, misses = 0;
  for (const auto& t : transforms) {
    DrawState s;
    s.rotation = t.rotation;
    s.scaleX = t.sx;
    s.scaleY = t.sy;
    s.originX = 20;
    s.originY = 10;
    drawCoverage(ca, s, *a, 40, 50);
    for (int dy = -24; dy <= 24; dy += 4)
      for (int dx = -24; dx <= 24; dx += 4) {
        drawCoverage(cb, s, *b, 40 + dx, 50 + dy);
        bool shared = false;
        for (int i = 0; i < kSide * kSide && !shared; ++i) shared = (ca.pixels()[i] & cb.pixels()[i]) == 0xFFFFFFFFu;
        ASSERT_EQ(imagesCollide(s, *a, 40, 50, 0, *b, 40 + dx, 50 + dy, 0), shared)
            << "rotation " << t.rotation << " scale " << t.sx << "," << t.sy << " offset " << dx << "," << dy;
        (shared ? hits : misses)++;
      }
  }
  EXPECT_GT(hits, 50);
  EXPECT_GT(misses, 50);
}

TEST(Collide, AgreesWithDrawingWhereSnappingMovesAnEdge) {
  // A strip whose last pixel alone is solid, placed at x + 0.501: its
  // rectangle covers pixels x .. x + 3, the last of them showing that pixel.
  ImageRef strip = filled(4, 1, 0x00FFFFFFu), dot = filled(1, 1);
  strip->writablePixels()[3] = 0xFFFFFFFFu;
  strip->handleX = -0.501;
  DrawState plain;
  for (auto [dotX, hit] : {std::pair{12, false}, {13, true}, {14, false}})
    EXPECT_EQ(imagesCollide(plain, *strip, 10, 5, 0, *dot, dotX, 5, 0), hit) << dotX;

  // Fractions around the snapping ties next to 0.5, moved, mirrored, scaled
  // and turned: a collision exactly where the drawn pixels overlap.
  constexpr double kTie = 1.0 / 512;
  const double fractions[] = {0.5 - kTie - 1e-4, 0.5 - kTie, 0.5 - 1e-4, 0.5, 0.501, 0.5 + kTie, 0.5 + kTie + 1e-4};
  const struct { double rotation, scale; } transforms[] = {{0, 1}, {0, -1}, {0, 2}, {90, 1}, {180, -2}, {270, 1}};
  ImageRef a = speckled(7, 5, 5), b = speckled(5, 6, 6);
  a->handleX = 0.5;  // a's edges at other fractions than b's
  constexpr int kSide = 64;
  Canvas ca(kSide, kSide), cb(kSide, kSide);
  int hits = 0, misses = 0;
  for (const auto& t : transforms)
    for (double f : fractions)
      for (double sign : {1.0, -1.0}) {
        DrawState s;
        s.rotation = t.rotation;
        s.scaleX = s.scaleY = t.scale;
        s.originX = sign * f;
        s.originY = -sign * f;
        drawCoverage(ca, s, *a, 30, 30);
        for (int dy = -6; dy <= 6; dy += 2)
          for (int dx = -6; dx <= 6; dx += 2) {
            drawCoverage(cb, s, *b, 30 + dx, 30 + dy);
            bool shared = false;
            for (int i = 0; i < kSide * kSide && !shared; ++i)
              shared = (ca.pixels()[i] & cb.pixels()[i]) == 0xFFFFFFFFu;
            ASSERT_EQ(imagesCollide(s, *a, 30, 30, 0, *b, 30 + dx, 30 + dy, 0), shared)
                << "rotation " << t.rotation << " scale " << t.scale << " origin " << s.originX << " offset " << dx
                << "," << dy;
            (shared ? hits : misses)++;
          }
      }
  EXPECT_GT(hits, 100);
  EXPECT_GT(misses, 100);
}

TEST(Collide, WildInputNeverCrashes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ImageRef a = filled(8, 8), b = filled(8, 8);
  DrawState s;
  s.originX = nan;
  EXPECT_FALSE(imagesCollide(s, *a, 0, 0, 0, *b, 0, 0, 0));
  s = DrawState{};
  s.scaleX = nan;
  EXPECT_FALSE(imagesCollide(s, *a, 0, 0, 0, *b, 0, 0, 0));
  s = DrawState{};
  s.rotation = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(imagesCollide(s, *a, 0, 0, 0, *b, 0, 0, 0));
  s = DrawState{};
  s.scaleX = s.scaleY = 0;
  EXPECT_FALSE(imagesCollide(s, *a, 0, 0, 0, *b, 0, 0, 0));
  // Far positions: the same answer as near ones while within reach.
  s = DrawState{};
  EXPECT_TRUE(imagesCollide(s, *a, 10000, -10000, 0, *b, 10004, -10004, 0));
  EXPECT_FALSE(imagesCollide(s, *a, 2147483647, 0, 0, *b, -2147483647 - 1, 0, 0));
  s.originX = 1e300;
  EXPECT_FALSE(imagesCollide(s, *a, 0, 0, 0, *b, 0, 0, 0));
  // Enormous scale: both images cover everything within reach; the first
  // shared pixel answers at once.
  s = DrawState{};
  s.scaleX = s.scaleY = 1e9;
  s.rotation = 10;
  EXPECT_TRUE(imagesCollide(s, *a, 0, 0, 0, *b, 3, 3, 0));
  // Empty images collide with nothing.
  ImageRef empty = makeImage(0, 0, 1, kImageDefault, false);
  EXPECT_FALSE(imagesCollide(DrawState{}, *empty, 0, 0, 0, *a, 0, 0, 0));
}

}  // namespace
}  // namespace plat
