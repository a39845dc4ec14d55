// Drawing text: glyph placement, skipped characters, colour and alpha through
// the blend, mirroring, rotation and scale with a handle, and wild input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "canvas/canvas.h"
#include "canvas/font.h"
#include "picture.h"

namespace plat {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

bool glyphBit(char ch, int col, int row) { return (glyphRows(static_cast<unsigned char>(ch))[row] >> (7 - col)) & 1; }

// The expected picture of unscaled text at a whole-number position: glyph k's
// cell at (x + 8k, y).
void expectGlyphsAt(const Canvas& canvas, const std::string& drawn, int x, int y, std::uint32_t ink) {
  int bad = 0;
  for (int py = 0; py < canvas.height(); ++py)
    for (int px = 0; px < canvas.width(); ++px) {
      const int k = (px - x) >> 3, col = (px - x) & 7, row = py - y;
      const bool set =
          px >= x && k < static_cast<int>(drawn.size()) && row >= 0 && row < 16 && glyphBit(drawn[k], col, row);
      if (canvas.pixel(px, py) != (set ? ink : kBlack) && ++bad < 5)
        ADD_FAILURE() << "pixel (" << px << ", " << py << ")";
    }
  EXPECT_EQ(bad, 0);
}

TEST(Text, UnscaledGlyphsLandOnTheirCellsAcrossLongTexts) {
  // Longer than one run of glyphs, so the seams between runs are checked too.
  std::string text;
  for (int i = 0; i < 300; ++i) text += static_cast<char>(33 + (i * 7) % 94);
  Canvas canvas(8 * 300 + 20, 24);
  canvas.drawText(text, 3, 2);
  expectGlyphsAt(canvas, text, 3, 2, kWhite);
}

TEST(Text, DrawingHandleAndOriginMoveTheText) {
  Canvas canvas(40, 30);
  canvas.state().handleX = 4;
  canvas.state().handleY = 8;
  canvas.state().originX = 2;
  canvas.state().originY = 1;
  canvas.drawText("Hi", 10, 12);
  expectGlyphsAt(canvas, "Hi", 10 + 2 - 4, 12 + 1 - 8, kWhite);
}

TEST(Text, CharactersOutsideTheFontTakeNoSpace) {
  Canvas plain(40, 20), skipped(40, 20);
  plain.drawText("AB", 1, 1);
  skipped.drawText(std::string("\x01"
                               "A\x80\xff\n"
                               "B\x1f",
                               7),
                   1, 1);
  EXPECT_TRUE(std::equal(plain.pixels(), plain.pixels() + 40 * 20, skipped.pixels()));
}

TEST(Text, ColourAndQuantisedAlphaGoThroughTheBlend) {
  // {opacity, mode, expected ink on a (0, 0, 255) ground for colour (200, 100, 0)}
  const struct {
    double opacity;
    int mode;
    std::uint32_t ink;
  } cases[] = {
      {0.5, 3, 0xFF643280u},    // 0.5 acts as 127/255: 200*127/255 = 99.6 -> 100, 255*128/255 = 128
      {1.0, 3, 0xFFC86400u},    // opaque
      {0.499, 1, 0xFF0000FFu},  // alpha test: 127 is below one half, nothing drawn
      {0.502, 1, 0xFFC86400u},  // 128 passes
      {0.0, 4, 0xFF0000FFu},    // additive with nothing to add
      {0.5, 4, 0xFF6432FFu},    // 100, 50, 255 saturated
      {0.2, 5, 0xFF000000u},    // multiply ignores opacity: 0x0000FF * (200, 100, 0)
      {0.2, 2, 0xFFC86400u},    // opaque mode ignores opacity
  };
  for (const auto& c : cases) {
    Canvas canvas(16, 16);
    canvas.state().setClearColor(0, 0, 255);
    canvas.clear();
    canvas.state().setColor(200, 100, 0);
    canvas.state().setAlpha(c.opacity);
    canvas.state().blend = c.mode;
    canvas.drawText("I", 0, 0);
    // 'I' has ink at column 3, row 5; column 0 never has any.
    EXPECT_EQ(canvas.pixel(3, 5), c.ink) << c.opacity << " mode " << c.mode;
    EXPECT_EQ(canvas.pixel(0, 5), 0xFF0000FFu) << "the cell around the glyph is transparent";
  }
}

TEST(Text, MirroredTextIsTheExactMirrorImage) {
  Canvas plain(64, 20), mirrored(64, 20);
  plain.drawText("Rb7", 20, 2);
  mirrored.state().scaleX = -1;
  mirrored.drawText("Rb7", 44, 2);  // local u lands at 44 - u: pixel 43 - u
  for (int y = 0; y < 20; ++y)
    for (int c = 0; c < 24; ++c) ASSERT_EQ(plain.pixel(20 + c, y), mirrored.pixel(43 - c, y)) << c << ", " << y;
}

TEST(Text, RotatedScaledWithHandleMatchesGolden) {
  Canvas canvas(120, 90);
  canvas.state().setClearColor(30, 40, 60);
  canvas.clear();
  canvas.state().setColor(255, 220, 90);
  canvas.state().handleX = 12;
  canvas.state().handleY = 8;
  canvas.state().scaleX = 1.5;
  canvas.state().scaleY = 2;
  canvas.state().rotation = 30;
  canvas.drawText("Hase!", 60, 45);
  canvas.state().setColor(120, 200, 255);
  canvas.state().rotation = -90;
  canvas.state().scaleX = canvas.state().scaleY = 1;
  canvas.drawText("3%", 12, 70);
  EXPECT_TRUE(testing::matchesGolden(canvas, "platform/canvas/text_rotated_scaled.png"));
}

TEST(Text, WildCoordinatesNeverCrashOrDraw) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double x, y, scale, rotation, origin;
  } cases[] = {
      {nan, 0, 1, 0, 0},   {0, nan, 1, 0, 0},    {inf, 0, 1, 0, 0},    {-inf, -inf, 1, 0, 0}, {1e300, 0, 1, 0, 0},
      {-1e18, 5, 1, 0, 0}, {0, 0, nan, 0, 0},    {0, 0, 0, 0, 0},      {0, 0, 1, nan, 0},     {0, 0, 1, inf, 0},
      {0, 0, 1, 0, nan},   {0, 0, 1e-300, 0, 0}, {0, 0, 1, 0, -1e300}, {2e9, 2e9, 1, 45, 0},  {-3e9, 1, 1, 10, 0},
  };
  for (const auto& c : cases) {
    Canvas canvas(32, 32);
    canvas.state().scaleX = canvas.state().scaleY = c.scale;
    canvas.state().rotation = c.rotation;
    canvas.state().originX = canvas.state().originY = c.origin;
    canvas.drawText("Wild text", c.x, c.y);
    for (int i = 0; i < 32 * 32; ++i) ASSERT_EQ(canvas.pixels()[i], kBlack) << c.x << " " << c.scale;
  }
  // Enormous scale: the whole buffer is inside one glyph; it must stay bounded.
  Canvas canvas(32, 32);
  canvas.state().scaleX = canvas.state().scaleY = 1e12;
  canvas.drawText("#", -3e12, -3e12);
}

}  // namespace
}  // namespace plat
