// Images: making them, the mask rule of a grab, pixmaps, handles, nearest and
// bilinear drawing, colour and alpha, and wild input.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/images.h"
#include "picture.h"

namespace plat {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

ImageRef solidImage(int w, int h, std::vector<std::uint32_t> pixels, int flags = 0) {
  ImageRef image = makeImage(w, h, 1, flags, false);
  image->writablePixels() = std::move(pixels);
  return image;
}

TEST(Image, MakeImageFlagsSizeAndMidHandle) {
  const struct { int flags, expected; } cases[] = {{-1, 1 | 2 | 8}, {0, 8}, {1, 9}, {2, 10}, {4, 12}, {8, 8}, {15, 15}};
  for (const auto& c : cases) EXPECT_EQ(makeImage(4, 4, 1, c.flags, false)->flags, c.expected) << c.flags;

  ImageRef image = makeImage(32, 16, 2, kImageDefault, false);
  EXPECT_EQ(image->pixels().size(), 32u * 16u * 2u);
  for (std::uint32_t p : image->pixels()) ASSERT_EQ(p, 0u) << "blank is transparent black";
  EXPECT_EQ(image->handleX, 0);
  EXPECT_EQ(image->handleY, 0);

  ImageRef mid = makeImage(32, 16, 1, kImageDefault, true);
  EXPECT_EQ(mid->handleX, 16);
  EXPECT_EQ(mid->handleY, 8);
  ImageRef odd = makeImage(15, 3, 1, kImageDefault, true);  // integer halves, truncated
  EXPECT_EQ(odd->handleX, 7);
  EXPECT_EQ(odd->handleY, 1);

  for (auto [w, h] : {std::pair{0, 4}, {4, -1}, {INT_MAX, 2}, {1 << 15, 1 << 15}}) {
    ImageRef empty = makeImage(w, h, 1, kImageDefault, true);
    EXPECT_EQ(empty->width * empty->height, 0);
    EXPECT_TRUE(empty->pixels().empty());
  }
}

TEST(Image, OpaqueRowsSpanFirstToLastTexelWithAnOpacityAndFollowEveryChange) {
  // Rows of five texels: 0 clear, 1 partly opaque, F opaque.
  const struct {
    const char* row;
    int first, end;
  } rows[] = {{"00000", 5, 0}, {"F0000", 0, 1}, {"0000F", 4, 5}, {"01010", 1, 4}, {"FFFFF", 0, 5}, {"00F00", 2, 3}};
  constexpr int kW = 5, kH = static_cast<int>(std::size(rows));
  ImageRef image = makeImage(kW, kH, 2, 0, false);
  const auto fill = [&](int frame, int shift) {
    std::uint32_t* px = image->writableFrame(frame);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const char c = rows[(y + shift) % kH].row[x];
        px[y * kW + x] = (c == 'F' ? 0xFF000000u : c == '1' ? 0x01000000u : 0u) | 0x123456u;
      }
  };
  const auto expectRows = [&](int frame, int shift) {
    const TexelSpan* got = image->opaqueRows(frame);
    for (int y = 0; y < kH; ++y) {
      const auto& want = rows[(y + shift) % kH];
      EXPECT_EQ(got[y].first, want.first) << "frame " << frame << " row " << want.row;
      EXPECT_EQ(got[y].end, want.end) << "frame " << frame << " row " << want.row;
    }
  };
  fill(0, 0);
  fill(1, 1);
  expectRows(0, 0);
  expectRows(1, 1);
  // Written again after they were worked out: both frames follow.
  fill(0, 2);
  expectRows(0, 2);
  expectRows(1, 1);
  image->writablePixels()[1] = 0xFF000000u;  // row 0 of frame 0: "0000F" becomes "0F00F"
  EXPECT_EQ(image->opaqueRows(0)[0].first, 1);
  EXPECT_EQ(image->opaqueRows(0)[0].end, 5);

  // A grab changes them too.
  ImageRef grabbed = makeImage(4, 1, 1, kImageMasked, false);
  Canvas canvas(8, 2);
  canvas.grabImage(*grabbed, 0, 0, 0);  // all black: clear once masked
  EXPECT_GE(grabbed->opaqueRows(0)[0].first, grabbed->opaqueRows(0)[0].end);
  canvas.state().setColor(255, 255, 255);
  canvas.fillRect(2, 0, 1, 1);
  canvas.grabImage(*grabbed, 0, 0, 0);
  EXPECT_EQ(grabbed->opaqueRows(0)[0].first, 2);
  EXPECT_EQ(grabbed->opaqueRows(0)[0].end, 3);
}

TEST(Image, MaskedGrabMakesExactBlackTransparentWithNeighbourColours) {
  // 4 x 3 back buffer; '.' is exact black.
  //   (10,0,0)  .        (11,0,0)  .
  //   .         (1,1,1)  .         .
  //   (0,0,90)  .        .         .
  Canvas canvas(4, 3);
  std::uint32_t* p = canvas.pixels();
  p[0] = kBlack | 0x0A0000;
  p[2] = kBlack | 0x0B0000;
  p[5] = kBlack | 0x010101;
  p[8] = kBlack | 0x00005A;
  ImageRef image = makeImage(4, 3, 1, kImageDefault, false);
  canvas.grabImage(*image, 0, 0, 0);
  const std::uint32_t* g = image->frame(0);
  EXPECT_EQ(g[0], 0xFF0A0000u);
  EXPECT_EQ(g[5], 0xFF010101u) << "(1, 1, 1) stays opaque";
  // (0, 1): neighbours (10,0,0), (1,1,1), (0,0,90) -> (11/3, 1/3, 91/3) truncated
  EXPECT_EQ(g[4], 0x0003001Eu);
  // (1, 0): (10,0,0), (11,0,0), (1,1,1) -> (22/3, 1/3, 1/3)
  EXPECT_EQ(g[1], 0x00070000u);
  // (3, 2): neighbours (2,1) and (3,1) and (2,2) all black: stays black
  EXPECT_EQ(g[11], 0x00000000u);
  // (2, 2): only (1,1,1) -> (1, 1, 1) but transparent
  EXPECT_EQ(g[10], 0x00010101u);

  ImageRef plain = makeImage(4, 3, 1, 0, false);
  canvas.grabImage(*plain, 0, 0, 0);
  EXPECT_EQ(plain->frame(0)[1], kBlack) << "unmasked black stays opaque";
}

TEST(Image, GrabBeyondTheBufferReadsBlack) {
  Canvas canvas(4, 4);
  canvas.state().setClearColor(50, 60, 70);
  canvas.clear();
  for (auto [x, y] : {std::pair{-2, -2}, {3, 3}, {INT_MIN, 0}, {INT_MAX, INT_MAX}, {0, INT_MIN}}) {
    ImageRef plain = makeImage(3, 3, 2, 0, false);
    canvas.grabImage(*plain, x, y, 1);
    int inside = 0;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        const long long sx = static_cast<long long>(x) + c, sy = static_cast<long long>(y) + r;
        const bool on = sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
        inside += on;
        EXPECT_EQ(plain->frame(1)[r * 3 + c], on ? 0xFF323C46u : kBlack);
        EXPECT_EQ(plain->frame(0)[r * 3 + c], 0u) << "other frames untouched";
      }
    ImageRef masked = makeImage(3, 3, 1, 1, false);
    canvas.grabImage(*masked, x, y, 0);
    if (inside == 0) {
      for (std::uint32_t px : masked->pixels()) EXPECT_EQ(px >> 24, 0u);
    }
  }
  ImageRef image = makeImage(3, 3, 1, 0, false);
  canvas.grabImage(*image, 0, 0, 1);  // no such frame: nothing happens
  canvas.grabImage(*image, 0, 0, -1);
}

TEST(Image, PixmapLayoutAndAddresses) {
  const struct {
    int width, format, alignment, pitch;
  } cases[] = {{3, 5, 4, 12}, {800, 5, 4, 3200}, {3, 4, 4, 12}, {3, 4, 1, 9}, {5, 5, 16, 32}, {2, 5, 0, 8}};
  for (const auto& c : cases) {
    PixmapRef pm = makePixmap(c.width, 2, c.format, c.alignment);
    EXPECT_EQ(pm->pitch, c.pitch) << c.width << " " << c.format << " " << c.alignment;
    EXPECT_EQ(pixmapAddress(*pm, 1, 1) - pixmapAddress(*pm, 0, 0), c.pitch + (c.format == 4 ? 3 : 4));
    EXPECT_EQ(pixmapAddress(*pm, c.width, 0), nullptr);
    EXPECT_EQ(pixmapAddress(*pm, 0, -1), nullptr);
  }
  EXPECT_EQ(makePixmap(-3, 2, 5, 4)->bytes.size(), 0u);
}

TEST(Image, PixmapWithAlphaKeepsItMaskedOrNot) {
  PixmapRef pm = makePixmap(3, 1, 5, 4);
  const std::uint8_t bgra[3][4] = {{0, 0, 0, 255}, {10, 20, 30, 77}, {0, 0, 0, 0}};
  for (int x = 0; x < 3; ++x) std::copy(bgra[x], bgra[x] + 4, pixmapAddress(*pm, x, 0));
  for (int flags : {-1, 0, 1}) {
    ImageRef image = imageFromPixmap(*pm, flags, false);
    EXPECT_EQ(image->frame(0)[0], 0xFF000000u) << "black with alpha 255 stays opaque";
    EXPECT_EQ(image->frame(0)[1], 0x4D1E140Au);
    EXPECT_EQ(image->frame(0)[2], 0x00000000u);
  }
  // Without alpha of its own (3 bytes a pixel) the mask rule applies.
  PixmapRef bgr = makePixmap(2, 1, 4, 4);
  pixmapAddress(*bgr, 1, 0)[2] = 200;
  ImageRef masked = imageFromPixmap(*bgr, kImageDefault, true);
  EXPECT_EQ(masked->frame(0)[0], 0x00C80000u);
  EXPECT_EQ(masked->frame(0)[1], 0xFFC80000u);
  EXPECT_EQ(masked->handleX, 1);
}

TEST(Image, OwnHandlePlacesTheImageNotTheDrawingHandle) {
  Canvas canvas(12, 12);
  canvas.state().handleX = canvas.state().handleY = 5;  // shapes and text only
  ImageRef image = solidImage(2, 2, {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu});
  image->handleX = image->handleY = 1;
  canvas.drawImage(*image, 5, 5, 0);
  EXPECT_EQ(canvas.pixel(4, 4), 0xFF0000FFu);
  EXPECT_EQ(canvas.pixel(5, 4), 0xFF00FF00u);
  EXPECT_EQ(canvas.pixel(4, 5), 0xFFFF0000u);
  EXPECT_EQ(canvas.pixel(5, 5), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.pixel(6, 6), kBlack);
  EXPECT_EQ(canvas.pixel(3, 3), kBlack);
  canvas.drawImage(*image, 5, 5, 1);  // no such frame
  canvas.drawImage(*image, 5, 5, -1);
}

TEST(Image, BilinearOnlyWhenFilteredAndScaledOrRotated) {
  const std::vector<std::uint32_t> redBlue = {0xFFFF0000u, 0xFF0000FFu};
  // {filtered, scale, pure colours only}
  const struct {
    int flags;
    double scale;
    bool pure;
  } cases[] = {{kImageFiltered, 4, false}, {0, 4, true}, {kImageFiltered, 1, true}, {kImageMasked, 4, true}};
  for (const auto& c : cases) {
    Canvas canvas(8, 1);
    canvas.state().scaleX = c.scale;
    canvas.drawImage(*solidImage(2, 1, redBlue, c.flags), 0, 0, 0);
    bool pure = true;
    for (int x = 0; x < 2 * c.scale; ++x) {
      const std::uint32_t p = canvas.pixel(x, 0);
      pure = pure && (p == 0xFFFF0000u || p == 0xFF0000FFu);
    }
    EXPECT_EQ(pure, c.pure) << c.flags << " at " << c.scale;
  }
  // Filtered at scale 4: samples at (x + 0.5) / 4 - 0.5 clamp at the ends and
  // blend in the middle: pixel 3 sits at 0.375 of the way from red to blue.
  Canvas canvas(8, 1);
  canvas.state().scaleX = 4;
  canvas.drawImage(*solidImage(2, 1, redBlue, kImageFiltered), 0, 0, 0);
  EXPECT_EQ(canvas.pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(canvas.pixel(1, 0), 0xFFFF0000u);
  EXPECT_EQ(canvas.pixel(3, 0), 0xFF9F0060u);  // 96 / 256 of the way
  EXPECT_EQ(canvas.pixel(7, 0), 0xFF0000FFu);
}

TEST(Image, PixelsAreTintedAndTransparentOnesSkipped) {
  ImageRef image = solidImage(3, 1, {0xFFFFFFFFu, 0xC8808080u, 0x00FFFFFFu});
  const struct {
    int mode;
    double alpha;
    std::uint32_t p0, p1, p2;
  } cases[] = {
      // colour (255, 0, 128) on a (0, 0, 100) ground
      {1, 1.0, 0xFFFF0080u, 0xFF800040u, 0xFF000064u},  // 200 passes the alpha test; 0 does not
      {1, 0.6, 0xFFFF0080u, 0xFF000064u, 0xFF000064u},  // 200 * 153 / 255 = 120 < 128
      {3, 1.0, 0xFFFF0080u, 0xFF640048u, 0xFF000064u},  // (128, 0, 64) at 200 over (0, 0, 100)
      {2, 0.1, 0xFFFF0080u, 0xFF800040u, 0xFFFF0080u},  // opaque: every pixel, transparent too
  };
  for (const auto& c : cases) {
    Canvas canvas(3, 1);
    canvas.state().setClearColor(0, 0, 100);
    canvas.clear();
    canvas.state().setColor(255, 0, 128);
    canvas.state().setAlpha(c.alpha);
    canvas.state().blend = c.mode;
    canvas.drawImage(*image, 0, 0, 0);
    EXPECT_EQ(canvas.pixel(0, 0), c.p0) << "mode " << c.mode << " alpha " << c.alpha;
    EXPECT_EQ(canvas.pixel(1, 0), c.p1) << "mode " << c.mode << " alpha " << c.alpha;
    EXPECT_EQ(canvas.pixel(2, 0), c.p2) << "mode " << c.mode << " alpha " << c.alpha;
  }
}

TEST(Image, StraightPathAgreesWithTheMappedPath) {
  // A turn of 1e-7 degrees takes the general path without moving any pixel
  // centre across a pixel edge of an image at whole-number positions.
  ImageRef image = makeImage(7, 5, 1, 0, false);
  for (int i = 0; i < 35; ++i) image->writablePixels()[i] = (i % 3 ? 0xFF000000u : 0u) | (i * 0x050A0F);
  image->handleX = 2;
  image->handleY = 3;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {5.0, 4.0}, {-1.0, 2.0}, {9.0, 9.0}, {3.4, 2.6}}) {
    Canvas straight(12, 10), mapped(12, 10);
    straight.drawImage(*image, x, y, 0);
    mapped.state().rotation = 1e-7;
    mapped.drawImage(*image, x, y, 0);
    EXPECT_TRUE(std::equal(straight.pixels(), straight.pixels() + 120, mapped.pixels())) << x << ", " << y;
  }
}

TEST(Image, BilinearScaledUnderAlphaBlendingMatchesGolden) {
  // A masked, filtered sprite: a ring grabbed from the back buffer, drawn
  // enlarged and turned, half transparent, over a two-colour ground.
  Canvas canvas(96, 64);
  canvas.state().setColor(250, 120, 30);
  canvas.fillOval(1, 1, 10, 10);
  canvas.state().setColor(0, 0, 0);
  canvas.fillOval(4, 4, 4, 4);
  canvas.state().setColor(40, 200, 250);
  canvas.fillRect(0, 0, 3, 3);
  ImageRef sprite = makeImage(12, 12, 1, kImageDefault, true);
  canvas.grabImage(*sprite, 0, 0, 0);

  canvas.state().setClearColor(20, 90, 40);
  canvas.clear();
  canvas.state().setColor(230, 230, 230);
  canvas.fillRect(48, 0, 48, 64);
  canvas.state().setColor(255, 255, 255);
  canvas.state().blend = kBlendAlpha;
  canvas.state().setAlpha(0.75);
  canvas.state().scaleX = 3.5;
  canvas.state().scaleY = 2.5;
  canvas.state().rotation = 20;
  canvas.drawImage(*sprite, 48, 32, 0);
  EXPECT_TRUE(testing::matchesGolden(canvas, "platform/canvas/image_bilinear_alpha.png"));
}

TEST(Image, WildCoordinatesNeverCrashOrDraw) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  ImageRef image = solidImage(4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFFu), kImageFiltered);
  const struct {
    double x, y, scale, rotation, handle;
  } cases[] = {
      {nan, 0, 1, 0, 0},  {0, nan, 2, 0, 0},   {inf, 0, 1, 0, 0}, {-inf, 0, 1, 30, 0}, {1e300, 1e300, 1, 0, 0},
      {-2e9, 0, 1, 0, 0}, {3e9, 3e9, 1, 0, 0}, {0, 0, nan, 0, 0}, {0, 0, 0, 0, 0},     {0, 0, 1e-300, 0, 0},
      {0, 0, 1, nan, 0},  {0, 0, 1, -inf, 0},  {0, 0, 1, 0, nan}, {0, 0, 1, 0, 1e308}, {5e8, 0, 1, 10, 0},
  };
  for (const auto& c : cases) {
    Canvas canvas(16, 16);
    canvas.state().scaleX = canvas.state().scaleY = c.scale;
    canvas.state().rotation = c.rotation;
    image->handleX = image->handleY = c.handle;
    canvas.drawImage(*image, c.x, c.y, 0);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(canvas.pixels()[i], kBlack) << c.x << " " << c.scale << " " << c.rotation;
  }
  // Enormous and mirrored scales cover the buffer; they must stay inside it.
  for (double s : {1e9, -1e9}) {
    Canvas canvas(16, 16);
    canvas.state().scaleX = canvas.state().scaleY = s;
    image->handleX = image->handleY = 2;
    canvas.drawImage(*image, 8, 8, 0);
    EXPECT_EQ(canvas.pixel(0, 0), 0xFFFFFFFFu);
  }
}

}  // namespace
}  // namespace plat
