// Image drawing paths: every specialised loop of drawImage (straight rows,
// mirrored rows on whole texels, bilinear and nearest runs, eight, four or
// one pixel at a time) must give exactly the pixels of the plain per-pixel
// rule below, for random images, placements, colours, opacities and blend
// modes; each test runs under every width of bilinear run this build and
// processor can run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "canvas/blend.h"
#include "canvas/canvas.h"
#include "canvas/image_lanes.h"
#include "canvas/images.h"
#include "canvas/placed_quad.h"
#include "canvas/sampler.h"
#include "coverage_rule.h"

namespace plat {
namespace {

// The bilinear rule for one channel set: the position rounded to 1/256
// pixel and clamped to the outermost pixel centres, the four neighbours
// mixed with weights (256 - wx)(256 - wy), wx (256 - wy), ..., the sum
// rounded once.
std::uint32_t bilinearModel(const std::uint32_t* src, int w, int h, long long u, long long v) {
  const auto tap = [](long long p, int size, int& first, int& weight) {
    const long long q = std::clamp<long long>((p + (1LL << 23)) >> 24, 0, (size - 1) * 256LL);
    first = static_cast<int>(std::min<long long>(q / 256, std::max(size - 2, 0)));
    weight = static_cast<int>(q - first * 256LL);
  };
  int x0, wx, y0, wy;
  tap(u, w, x0, wx);
  tap(v, h, y0, wy);
  const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
  const auto at = [&](int x, int y) { return src[static_cast<std::size_t>(y) * w + x]; };
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const auto c = [&](int x, int y) { return static_cast<long long>((at(x, y) >> shift) & 255); };
    const long long sum = c(x0, y0) * (256 - wx) * (256 - wy) + c(x1, y0) * wx * (256 - wy) +
                          c(x0, y1) * (256 - wx) * wy + c(x1, y1) * wx * wy;
    out |= static_cast<std::uint32_t>((sum + 32768) >> 16) << shift;
  }
  return out;
}

// drawImage by the plain rule: every pixel the placed rectangle covers
// (coverage_rule.h) shows the texel at its centre (TexelMap of the snapped
// corners): nearest, or
// bilinear for a filtered image not drawn at scale 1 unturned; tinted and
// blended with blendPixel.
void drawModel(std::vector<std::uint32_t>& dst, int dw, int dh, const DrawState& s, const Image& image, double x,
               double y) {
  const int w = image.width, h = image.height;
  const std::uint32_t* src = image.frame(0);
  const Placement p = Placement::of(s, x, y, image.handleX, image.handleY);
  const Placement sampled = PlacedQuad::snapped(p, w, h);
  const TexelMap m = TexelMap::of(sampled, w, h);
  if (!m.valid) return;
  const bool straight = sampled.a == 1 && sampled.b == 0 && sampled.c == 0 && sampled.d == 1;
  const bool bilinear = !straight && (image.flags & kImageFiltered) != 0;
  const int mode = normalizeBlend(s.blend);
  const PlacedQuad quad(p, 0, 0, w, h);
  const testing::RulePolygon rule({quad.corner(0), quad.corner(1), quad.corner(2), quad.corner(3)});
  const PixelBox box = rule.bounds(dw, dh);
  for (int py = box.y0; py < box.y1; ++py)
    for (int px = box.x0; px < box.x1; ++px) {
      if (!rule.covers(px, py)) continue;
      const long long u = m.u(px, py), v = m.v(px, py);
      // A centre exactly between two texels shows the one right of (below)
      // it on screen, as coverage gives edge pixels.
      const auto nearest = [](long long q, long long alongX, long long alongY, int size) {
        const bool up = alongX > 0 || (alongX == 0 && alongY > 0);
        return std::clamp<long long>((q + (1LL << 31) - (up ? 0 : 1)) >> 32, 0, size - 1);
      };
      const std::uint32_t texel =
          bilinear ? bilinearModel(src, w, h, u, v) : src[nearest(v, m.vx, m.vy, h) * w + nearest(u, m.ux, m.uy, w)];
      const std::uint32_t tinted = modulate(texel, s.colorRgb(), static_cast<std::uint32_t>(s.alpha));
      std::uint32_t& d = dst[static_cast<std::size_t>(py) * dw + px];
      d = blendPixel(d, tinted & 0x00FFFFFFu, tinted >> 24, mode);
    }
}

class Draws {
 public:
  explicit Draws(unsigned seed) : rng_(seed) {}
  std::uint32_t next() { return static_cast<std::uint32_t>(rng_()); }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
  template <class T, std::size_t N>
  T pick(const T (&values)[N]) {
    return values[below(static_cast<int>(N))];
  }

  // Masked-looking pictures: clear pixels (colour kept, as a grab leaves
  // them), opaque ones, and now and then a partial opacity.
  ImageRef image(int flags) {
    const int w = 1 + below(36), h = 1 + below(28);
    ImageRef img = makeImage(w, h, 1, flags, false);
    for (std::uint32_t& px : img->writablePixels()) {
      const int kind = below(8);
      const std::uint32_t alpha = kind < 3 ? 0u : kind < 7 ? 255u : next() & 255;
      px = (alpha << 24) | (next() & 0x00FFFFFFu);
    }
    const double handles[] = {0, 1, 0.5, w / 2.0, static_cast<double>(w / 2), 3.25};
    img->handleX = pick(handles);
    img->handleY = pick(handles);
    return img;
  }

 private:
  std::mt19937 rng_;
};

// Runs body once under each runnable width of bilinear run, then leaves
// the widest in use, as drawing starts.
template <class Body>
void underEveryWidth(Body&& body) {
  const std::vector<ImageLanes> widths = runnableImageLanes();
  for (const ImageLanes lanes : widths) {
    SCOPED_TRACE(::testing::Message() << "pixels at a time: " << static_cast<int>(lanes));
    ASSERT_TRUE(forceImageLanes(lanes));
    body();
    if (::testing::Test::HasFatalFailure()) break;
  }
  forceImageLanes(widths.back());
}

// Draws the image with s on the canvas, and by the plain rule on a copy of
// the canvas's pixels as they were; fails at the first pixel that differs.
::testing::AssertionResult drawsAsTheModel(Canvas& canvas, const DrawState& s, const Image& image, double x, double y) {
  const int w = canvas.width(), h = canvas.height();
  std::vector<std::uint32_t> expected(canvas.pixels(), canvas.pixels() + w * h);
  canvas.state() = s;
  canvas.drawImage(image, x, y, 0);
  drawModel(expected, w, h, s, image, x, y);
  for (int k = 0; k < w * h; ++k)
    if (canvas.pixels()[k] != expected[k]) {
      ::testing::Message where;  // one message, so that hex holds for both values
      where << "pixel (" << k % w << ", " << k / w << ") is 0x" << std::hex << canvas.pixels()[k]
            << ", the rule gives 0x" << expected[k];
      return ::testing::AssertionFailure() << where;
    }
  return ::testing::AssertionSuccess();
}

void expectSameAsModel(Draws& draws, int cases, std::span<const double> scales, std::span<const double> rotations,
                       std::span<const double> positions) {
  const auto any = [&](std::span<const double> values) { return values[draws.below(static_cast<int>(values.size()))]; };
  constexpr int kW = 72, kH = 56;
  for (int i = 0; i < cases; ++i) {
    const int flags = draws.below(4) == 0 ? kImageMasked : kImageMasked | kImageFiltered;
    const ImageRef image = draws.image(flags);
    DrawState s;
    s.blend = kBlendAlphaTest + draws.below(6);  // every mode, and one past them, which acts as opaque
    const double alphas[] = {1, 1, 0.5, 0.9, 0.004};
    s.setAlpha(draws.pick(alphas));
    if (draws.below(3) == 0) s.setColor(draws.below(256), draws.below(256), draws.below(256));
    s.scaleX = any(scales);
    s.scaleY = draws.below(3) == 0 ? s.scaleX : any(scales);
    s.rotation = any(rotations);
    s.originX = draws.below(4) == 0 ? 0.5 : 0;
    const double x = any(positions) + draws.below(kW);
    const double y = any(positions) + draws.below(kH);

    Canvas canvas(kW, kH);
    for (int k = 0; k < kW * kH; ++k) canvas.pixels()[k] = 0xFF000000u | (draws.next() & 0x00FFFFFFu);
    ASSERT_TRUE(drawsAsTheModel(canvas, s, *image, x, y))
        << "case " << i << " image " << image->width << "x" << image->height << " flags " << flags << " handle ("
        << image->handleX << ", " << image->handleY << ") at (" << x << ", " << y << ") scale (" << s.scaleX << ", "
        << s.scaleY << ") rotation " << s.rotation << " mode " << s.blend << " alpha " << s.alpha << " colour "
        << s.colorRgb();
  }
}

TEST(ImagePaths, MirroredAndUnturnedDrawingMatchesThePlainRule) {
  // Whole-number positions make mirrored samples land on pixel centres;
  // the halves and odd fractions keep the bilinear mixing in play.
  Draws draws(20240611);
  const double scales[] = {1, -1, -1, 1, 2, -2, 0.5, -0.75};
  const double rotations[] = {0};
  const double positions[] = {0, 0, 0, 0.5, 0.25, 0.999, -0.0001};
  underEveryWidth([&] { expectSameAsModel(draws, 4000, scales, rotations, positions); });
}

TEST(ImagePaths, TurnedAndScaledDrawingMatchesThePlainRule) {
  Draws draws(77001);
  const double scales[] = {1, -1, 0.75, 0.75, 1.5, -0.6, 3, 0.2};
  const double rotations[] = {90, 180, 270, 30, 147.5, -20, 1e-7, 359.9};
  const double positions[] = {0, 0.5, 0.3, 0.71};
  underEveryWidth([&] { expectSameAsModel(draws, 4000, scales, rotations, positions); });
}

TEST(ImagePaths, EveryWidthMatchesThePlainRuleOnEdgesAndTies) {
  // A quarter turn at whole and half positions puts sample positions on
  // pixel centres and half-way between them (weights 0 and 128) and clamps
  // them at the outermost centres (weight 256 on the last pixel); the
  // picture holds opacities 0 and 255 beside partial ones; drawn across
  // each border of the buffer, its runs take every length from one pixel
  // up, so every partial group of four or eight pixels is met.
  ImageRef image = makeImage(13, 5, 1, kImageMasked | kImageFiltered, false);
  for (int k = 0; k < 13 * 5; ++k) {
    const std::uint32_t alphas[] = {0, 255, 255, 0, 1, 254, 128};
    image->writablePixels()[k] =
        (alphas[k % 7] << 24) | (0x00FFFFFFu & (0x9E3779B9u * static_cast<std::uint32_t>(k + 1)));
  }
  constexpr int kW = 40, kH = 30;
  struct Case {
    double rotation, scale, x, y;
  };
  const Case cases[] = {{90, 1, 3, 4},         {90, 1, 3.5, 4.5},         {270, -1, -6, 10},   {180, 1.5, 8, -2},
                        {30, 0.75, -5.25, 20}, {147.5, 2.25, 35, 26},     {-20, 0.6, 38.5, 5}, {45, 3, 20, 15},
                        {1e-7, 1.25, 0, 0},    {359.9, 0.75, 39.75, 29.5}};
  const int modes[] = {kBlendAlphaTest, kBlendOpaque, kBlendAlpha, kBlendAdd, kBlendMultiply};
  underEveryWidth([&] {
    for (const Case& c : cases)
      for (const int mode : modes)
        for (const double alpha : {1.0, 0.5}) {
          DrawState s;
          s.blend = mode;
          s.rotation = c.rotation;
          s.scaleX = c.scale;
          s.scaleY = c.scale * 0.8;
          s.setAlpha(alpha);
          if (alpha != 1) s.setColor(200, 255, 17);
          Canvas canvas(kW, kH);
          for (int k = 0; k < kW * kH; ++k)
            canvas.pixels()[k] = 0xFF000000u | (0x00FFFFFFu & (0x85EBCA6Bu * static_cast<std::uint32_t>(k)));
          ASSERT_TRUE(drawsAsTheModel(canvas, s, *image, c.x, c.y))
              << "rotation " << c.rotation << " scale " << c.scale << " at (" << c.x << ", " << c.y << ") mode " << mode
              << " alpha " << alpha;
        }
  });
}

struct PictureSize {
  int w, h;
};

// Turned and shrunk pictures of the given sizes, sampled to their far edges
// and clamped there, drawn by the rule under every width.
void expectLargePicturesAsModel(unsigned seed, std::span<const PictureSize> sizes) {
  Draws draws(seed);
  constexpr int kW = 48, kH = 40;
  underEveryWidth([&] {
    for (const auto& size : sizes)
      for (const double rotation : {30.0, 147.5, 270.0})
        for (const int mode : {kBlendAlpha, kBlendOpaque}) {
          ImageRef image = makeImage(size.w, size.h, 1, kImageMasked | kImageFiltered, false);
          for (std::uint32_t& px : image->writablePixels()) {
            const std::uint32_t alphas[] = {0, 255, 255, 128, 1};
            px = (draws.pick(alphas) << 24) | (draws.next() & 0x00FFFFFFu);
          }
          image->handleX = size.w / 2.0;
          image->handleY = size.h / 2.0;
          DrawState s;
          s.blend = mode;
          s.rotation = rotation;
          s.scaleX = s.scaleY = 36.0 / std::max(size.w, size.h);
          Canvas canvas(kW, kH);
          for (int k = 0; k < kW * kH; ++k) canvas.pixels()[k] = 0xFF000000u | (draws.next() & 0x00FFFFFFu);
          ASSERT_TRUE(drawsAsTheModel(canvas, s, *image, 24.3, 19.6))
              << size.w << " x " << size.h << " rotation " << rotation << " mode " << mode;
        }
  });
}

TEST(ImagePaths, PicturesOfMoreThan256TexelsASideMatchThePlainRule) {
  // The eight-pixel loop keeps the clamped positions of pictures up to 256
  // texels a side in 16 bits, and takes 32 for larger ones.
  const PictureSize sizes[] = {{256, 3}, {257, 3}, {3, 256}, {2, 257}, {300, 40}};
  expectLargePicturesAsModel(65536, sizes);
}

TEST(ImagePaths, PicturesOfMoreThan128TexelsASideMatchThePlainRule) {
  // The four-pixel loop keeps the clamped positions of pictures up to 128
  // texels a side in signed 16-bit lanes, and takes 32 bits for larger ones.
  const PictureSize sizes[] = {{128, 3}, {129, 3}, {3, 128}, {2, 129}, {128, 128}, {129, 128}, {128, 129}};
  expectLargePicturesAsModel(32768, sizes);
}

TEST(ImagePaths, WholeTexelRunsMatchThePlainRuleOnEdges) {
  // Unturned at scale +-1 on whole columns, rows are copied (weight 0) or
  // two rows mixed, mirrored or not. Rows here: all clear, all opaque,
  // opacities 0, 1, 254, 255 and a half side by side, the same row again
  // (equal rows mix to themselves), whole groups of four clear beside
  // opaque ones, all 254, all 1. The width leaves three pixels after the
  // groups of four; drawn across each border, every run length from one
  // pixel meets the edge of the buffer, and the last rows clamp (weight
  // 256).
  constexpr int kIw = 11, kIh = 9;
  ImageRef image = makeImage(kIw, kIh, 1, kImageMasked | kImageFiltered, false);
  const std::uint32_t mixed[] = {0, 1, 254, 255, 128, 255, 0, 0, 255, 1, 254};
  for (int y = 0; y < kIh; ++y)
    for (int x = 0; x < kIw; ++x) {
      const std::uint32_t rows[kIh] = {0, 255, mixed[x], mixed[x], x < 4 || x >= 8 ? 255u : 0u, 254, 1, 255, 0};
      image->writablePixels()[static_cast<std::size_t>(y) * kIw + x] =
          (rows[y] << 24) | (0x00FFFFFFu & (0x9E3779B9u * static_cast<std::uint32_t>(y * kIw + x + 1)));
    }
  constexpr int kW = 20, kH = 14;
  const double scales[][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  const double rowOffsets[] = {0, 0.25, 0.5, 0.999};
  const int modes[] = {kBlendAlphaTest, kBlendOpaque, kBlendAlpha, kBlendAdd, kBlendMultiply};
  underEveryWidth([&] {
    for (const auto& scale : scales)
      for (const int mode : modes)
        for (const double alpha : {1.0, 0.5})
          for (int x = -kIw; x <= kW; x += x == 1 ? kW - kIw - 2 : 1)  // across the left, then the right border
            for (const int y : {-kIh + 1, -3, 0, 5, kH - 4, kH - 1})
              for (const double dy : rowOffsets) {
                DrawState s;
                s.blend = mode;
                s.scaleX = scale[0];
                s.scaleY = scale[1];
                s.setAlpha(alpha);
                if (alpha != 1) s.setColor(200, 255, 17);
                Canvas canvas(kW, kH);
                for (int k = 0; k < kW * kH; ++k)
                  canvas.pixels()[k] = 0xFF000000u | (0x00FFFFFFu & (0x85EBCA6Bu * static_cast<std::uint32_t>(k)));
                // A mirrored image lies left of (above) the point it is drawn at.
                const double left = x + (scale[0] < 0 ? kIw : 0), top = y + dy + (scale[1] < 0 ? kIh : 0);
                ASSERT_TRUE(drawsAsTheModel(canvas, s, *image, left, top))
                    << "scale (" << scale[0] << ", " << scale[1] << ") at (" << left << ", " << top << ") mode " << mode
                    << " alpha " << alpha;
              }
  });
}

// A masked picture like a grabbed figure: bands of equal rows, each row
// clear outside its own stretch, which is opaque throughout or holds a
// clear or partly opaque texel; some bands clear, some one row high, so
// that mixed rows meet with stretches of different ends.
void fillBanded(Draws& draws, Image& image) {
  const int w = image.width, h = image.height;
  std::uint32_t* px = image.writableFrame(0);
  for (int y = 0; y < h;) {
    const int band = std::min(h - y, draws.below(4) == 0 ? 1 : 1 + draws.below(5));
    const int first = draws.below(w), end = first + 1 + draws.below(w - first);
    const bool clear = draws.below(6) == 0;
    const int hole = draws.below(3) == 0 ? first + draws.below(end - first) : -1;
    const std::uint32_t holeAlpha = draws.below(2) == 0 ? 0u : 1u + draws.below(254);
    for (int x = 0; x < w; ++x) {
      const bool inside = !clear && x >= first && x < end;
      const std::uint32_t alpha = !inside ? 0u : x == hole ? holeAlpha : 255u;
      px[static_cast<std::size_t>(y) * w + x] = (alpha << 24) | (draws.next() & 0x00FFFFFFu);
    }
    for (int r = 1; r < band; ++r)
      std::copy_n(px + static_cast<std::size_t>(y) * w, w, px + static_cast<std::size_t>(y + r) * w);
    y += band;
  }
}

// Banded pictures unturned at scale +-1, on whole columns, at row offsets
// that copy rows or mix two, across every border of the buffer, under every
// mode: the rows drawn only where their texels have an opacity, and opaque
// stretches copied, must give the plain rule's pixels.
void expectBandedSameAsModel(Draws& draws, Image& image, int cases) {
  constexpr int kW = 40, kH = 30;
  const double scales[] = {1, -1};
  const double rowOffsets[] = {0, 0, 0.5, 0.25, 0.999, 0.0001};
  const int modes[] = {kBlendAlpha, kBlendAlpha, kBlendAlpha, kBlendAlphaTest, kBlendAdd, kBlendOpaque, kBlendMultiply};
  for (int i = 0; i < cases; ++i) {
    DrawState s;
    s.blend = draws.pick(modes);
    s.scaleX = draws.pick(scales);
    s.scaleY = draws.pick(scales);
    if (draws.below(4) == 0) s.setAlpha(0.5);
    if (draws.below(4) == 0) s.setColor(draws.below(256), 255, 40);
    const double x = -image.width + draws.below(kW + image.width + 1);
    const double y = -image.height + draws.below(kH + image.height + 1) + draws.pick(rowOffsets);
    Canvas canvas(kW, kH);
    for (int k = 0; k < kW * kH; ++k) canvas.pixels()[k] = 0xFF000000u | (draws.next() & 0x00FFFFFFu);
    ASSERT_TRUE(drawsAsTheModel(canvas, s, image, x, y))
        << "case " << i << " image " << image.width << "x" << image.height << " at (" << x << ", " << y << ") scale ("
        << s.scaleX << ", " << s.scaleY << ") mode " << s.blend << " alpha " << s.alpha;
  }
}

TEST(ImagePaths, BandedPicturesMatchThePlainRuleOnWholeTexels) {
  Draws draws(31337);
  underEveryWidth([&] {
    for (int i = 0; i < 150; ++i) {
      const int flags = draws.below(4) == 0 ? kImageMasked : kImageMasked | kImageFiltered;
      ImageRef image = makeImage(1 + draws.below(30), 1 + draws.below(24), 1, flags, false);
      fillBanded(draws, *image);
      SCOPED_TRACE(::testing::Message() << "picture " << i);
      expectBandedSameAsModel(draws, *image, 20);
      if (::testing::Test::HasFatalFailure()) return;
    }
  });
}

TEST(ImagePaths, WholeTexelDrawingFollowsPixelsChangedInPlace) {
  // Drawn, then changed under the same image: a new banding, or the first
  // and last column of every row made opaque (wider stretches than the
  // ones drawn before), or one texel inside each stretch made partly
  // opaque or clear (no longer solid); each drawing must show the new
  // pixels.
  Draws draws(4242);
  underEveryWidth([&] {
    for (int i = 0; i < 60; ++i) {
      ImageRef image = makeImage(2 + draws.below(28), 1 + draws.below(24), 1, kImageMasked | kImageFiltered, false);
      fillBanded(draws, *image);
      for (int change = 0; change < 3; ++change) {
        expectBandedSameAsModel(draws, *image, 10);
        if (::testing::Test::HasFatalFailure()) return;
        const int w = image->width;
        std::vector<std::uint32_t>& px = image->writablePixels();
        if (change == 0) {
          for (std::size_t r = 0; r < px.size(); r += w) px[r] |= 0xFF000000u, px[r + w - 1] |= 0xFF000000u;
        } else if (change == 1) {
          for (std::size_t r = 0; r < px.size(); r += w) px[r + w / 2] = (px[r + w / 2] & 0x00FFFFFFu) | 0x40000000u;
        }
        if (change == 2) fillBanded(draws, *image);
      }
      expectBandedSameAsModel(draws, *image, 10);
      if (::testing::Test::HasFatalFailure()) return;
    }
  });
}

TEST(ImagePaths, TallTurnedDrawingMatchesThePlainRuleOnEveryRow) {
  // A drawing's runs reach the eight-pixel loop in batches: a picture turned
  // a little and drawn over many more rows than a batch holds, clipped at the
  // top and bottom of the buffer, must still draw every row by the rule.
  ImageRef image = makeImage(9, 12, 1, kImageMasked | kImageFiltered, false);
  for (int k = 0; k < 9 * 12; ++k) {
    const std::uint32_t alphas[] = {0, 255, 255, 0, 1, 254, 128};
    image->writablePixels()[k] =
        (alphas[k % 7] << 24) | (0x00FFFFFFu & (0x9E3779B9u * static_cast<std::uint32_t>(k + 1)));
  }
  image->handleX = 4.5;
  image->handleY = 6;
  Draws draws(424242);
  constexpr int kW = 40, kH = 150;
  underEveryWidth([&] {
    for (const double rotation : {3.0, 178.5, -1.25})
      for (const int mode : {kBlendAlpha, kBlendAdd, kBlendOpaque}) {
        DrawState s;
        s.blend = mode;
        s.rotation = rotation;
        s.scaleX = 3.5;  // runs of about 31 pixels: whole groups and a part
        s.scaleY = 15;   // 180 rows, clipped to the buffer's 150
        s.setAlpha(0.5);
        Canvas canvas(kW, kH);
        for (int k = 0; k < kW * kH; ++k) canvas.pixels()[k] = 0xFF000000u | (draws.next() & 0x00FFFFFFu);
        const std::vector<std::uint32_t> before(canvas.pixels(), canvas.pixels() + kW * kH);
        ASSERT_TRUE(drawsAsTheModel(canvas, s, *image, 20.25, 75.5)) << "rotation " << rotation << " mode " << mode;
        // The case is only worth its name if rows far apart were drawn.
        int changedRows = 0;
        for (int y = 0; y < kH; ++y)
          changedRows += !std::equal(before.begin() + y * kW, before.begin() + (y + 1) * kW, canvas.pixels() + y * kW);
        EXPECT_GT(changedRows, 130);
      }
  });
}

TEST(ImagePaths, TallWholeTexelDrawingMatchesThePlainRuleOnEveryRow) {
  // Whole-texel rows reach the eight-pixel loop as one box when the drawing
  // is unturned, and in batches of runs when a turn too small to move a
  // snapped corner leaves it on whole texels: a picture far taller than a
  // batch, mirrored or not, on whole rows and between them, clipped at the
  // top and bottom of the buffer, must draw every row by the rule.
  constexpr int kIw = 21, kIh = 170;
  ImageRef image = makeImage(kIw, kIh, 1, kImageMasked | kImageFiltered, false);
  for (int k = 0; k < kIw * kIh; ++k) {
    const std::uint32_t alphas[] = {0, 255, 255, 0, 1, 254, 128, 255, 0};
    image->writablePixels()[k] =
        (alphas[(k / 3 + k / kIw) % 9] << 24) | (0x00FFFFFFu & (0x9E3779B9u * static_cast<std::uint32_t>(k + 1)));
  }
  Draws draws(8086);
  constexpr int kW = 40, kH = 150;
  const double scales[][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  underEveryWidth([&] {
    for (const double rotation : {0.0, 1e-7})
      for (const auto& scale : scales)
        for (const double dy : {0.0, 0.5})
          for (const int mode : {kBlendAlpha, kBlendAdd, kBlendOpaque})
            for (const double alpha : {1.0, 0.5}) {
              DrawState s;
              s.blend = mode;
              s.rotation = rotation;
              s.scaleX = scale[0];
              s.scaleY = scale[1];
              s.setAlpha(alpha);
              Canvas canvas(kW, kH);
              for (int k = 0; k < kW * kH; ++k) canvas.pixels()[k] = 0xFF000000u | (draws.next() & 0x00FFFFFFu);
              const std::vector<std::uint32_t> before(canvas.pixels(), canvas.pixels() + kW * kH);
              const double left = 9 + (scale[0] < 0 ? kIw : 0), top = -10 + dy + (scale[1] < 0 ? kIh : 0);
              ASSERT_TRUE(drawsAsTheModel(canvas, s, *image, left, top))
                  << "rotation " << rotation << " scale (" << scale[0] << ", " << scale[1] << ") row offset " << dy
                  << " mode " << mode << " alpha " << alpha;
              // The case is only worth its name if rows far apart were drawn.
              int changedRows = 0;
              for (int y = 0; y < kH; ++y)
                changedRows +=
                    !std::equal(before.begin() + y * kW, before.begin() + (y + 1) * kW, canvas.pixels() + y * kW);
              EXPECT_GT(changedRows, 130);
            }
  });
}

TEST(ImagePaths, TurnedDrawingFollowsPixelsChangedInPlace) {
  // Whatever drawing may derive from an image's pixels, after the pixels
  // change under the same image it must draw the new ones.
  Draws draws(5150);
  constexpr int kW = 48, kH = 40;
  underEveryWidth([&] {
    for (int i = 0; i < 200; ++i) {
      const ImageRef image = draws.image(kImageMasked | kImageFiltered);
      DrawState s;
      const int skipClearModes[] = {kBlendAlphaTest, kBlendAlpha, kBlendAdd};
      s.blend = draws.pick(skipClearModes);
      s.rotation = 10 + draws.below(340);
      s.scaleX = s.scaleY = 0.75;
      for (int round = 0; round < 2; ++round) {
        if (round == 1)
          for (std::uint32_t& px : image->writablePixels()) px ^= (draws.below(3) == 0 ? 0xFF000000u : 0u);
        Canvas canvas(kW, kH);
        for (int k = 0; k < kW * kH; ++k) canvas.pixels()[k] = 0xFF000000u | (draws.next() & 0x00FFFFFFu);
        ASSERT_TRUE(drawsAsTheModel(canvas, s, *image, 20.5, 17.25)) << "case " << i << " round " << round;
      }
    }
  });
}

TEST(ImagePaths, WidthsFollowTheBuildAndTheProcessor) {
  // The tests above run each width listed here: the list must hold every
  // loop the build has that this processor runs, and nothing else may be
  // forced.
  const std::vector<ImageLanes> widths = runnableImageLanes();
  std::vector<ImageLanes> expected{ImageLanes::kOne};
#if ARCADE_LANES4
  expected.push_back(ImageLanes::kFour);
#endif
#if ARCADE_LANES8
  if (__builtin_cpu_supports("avx2")) expected.push_back(ImageLanes::kEight);
#endif
  EXPECT_EQ(widths, expected);
  EXPECT_EQ(imageLanes(), widths.back());
#if !ARCADE_LANES8
  EXPECT_FALSE(forceImageLanes(ImageLanes::kEight));
  EXPECT_EQ(imageLanes(), widths.back());
#endif
}

}  // namespace
}  // namespace plat
