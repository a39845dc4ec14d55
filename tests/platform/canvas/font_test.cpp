// The built-in font: the metrics every glyph keeps, and a sheet of all glyphs
// at the scales the games use, written for a person to look at.
#include "canvas/font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "canvas/canvas.h"
#include "platform/platform.h"
#include "platform/png.h"

namespace plat {
namespace {

struct Ink {
  int top = 99, bottom = -1, left = 99, right = -1;
};

Ink inkOf(int code) {
  Ink ink;
  const std::uint8_t* rows = glyphRows(code);
  for (int r = 0; r < kGlyphHeight; ++r)
    for (int c = 0; c < kGlyphWidth; ++c)
      if ((rows[r] >> (7 - c)) & 1) {
        ink.top = std::min(ink.top, r);
        ink.bottom = std::max(ink.bottom, r);
        ink.left = std::min(ink.left, c);
        ink.right = std::max(ink.right, c);
      }
  return ink;
}

TEST(Font, EveryGlyphKeepsToItsCell) {
  for (int code = 32; code <= 127; ++code) {
    SCOPED_TRACE(code);
    ASSERT_NE(glyphRows(code), nullptr);
    const Ink ink = inkOf(code);
    if (code == ' ') {
      EXPECT_EQ(ink.bottom, -1) << "space has no ink";
      continue;
    }
    EXPECT_GE(ink.left, 1);
    EXPECT_LE(ink.right, 7);
    EXPECT_GE(ink.top, 1);
    EXPECT_LE(ink.bottom, 12);
  }
}

TEST(Font, CodesOutsideTheRangeHaveNoGlyph) {
  for (int code : {-1, 0, 10, 31, 128, 200, 255, 1000}) EXPECT_EQ(glyphRows(code), nullptr) << code;
}

TEST(Font, LettersAndDigitsShareTheirLines) {
  // {characters, top row, bottom row}: capitals and digits fill rows 2..10;
  // the lower case shares one x-height, its ascenders the capital height,
  // its descenders reach row 12.
  struct Case {
    std::string chars;
    int top, bottom;
  };
  const Case cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 2, 10},
      {"acemnorsuvwxz", 5, 10},
      {"bdhkl", 2, 10},
      {"gpqy", 5, 12},
      {"fi", 2, 10},
      {"j", 2, 12},
      {"t", 3, 10},
  };
  for (const Case& c : cases)
    for (char ch : c.chars) {
      SCOPED_TRACE(std::string(1, ch));
      const Ink ink = inkOf(ch);
      EXPECT_EQ(ink.top, c.top);
      EXPECT_EQ(ink.bottom, c.bottom);
    }
}

TEST(Font, GlyphsAreDistinct) {
  for (int a = 33; a <= 127; ++a)
    for (int b = a + 1; b <= 127; ++b)
      EXPECT_FALSE(std::equal(glyphRows(a), glyphRows(a) + kGlyphHeight, glyphRows(b)))
          << char(a) << " and " << char(b) << " look the same";
}

TEST(Font, TextWidthCountsDrawnCharactersOnly) {
  const struct {
    std::string text;
    int width;
  } cases[] = {
      {"", 0},
      {"A", 8},
      {"Time: -3 s", 80},
      {std::string("A\x01\x1f"
                   "B"),
       16},
      {std::string("\x7f\x80\xff", 3), 8},  // 127 is drawn; 128 and 255 are not
      {std::string("x\0y", 3), 16},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textWidth(c.text), c.width) << c.text;
    EXPECT_EQ(textHeight(c.text), 16);
  }
}

// Every glyph and the games' own texts at scales 1, 1.5, 2, 3 and 4, black on
// white, to look at (test-output/font_sheet_<scale>.png). Nothing is asserted
// beyond writing the pictures: the glyphs' shapes are a matter for the eye.
TEST(Font, SheetsForTheEye) {
  const char* lines[] = {
      " !\"#$%&'()*+,-./0123456789:;<=>?",
      "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_",
      "`abcdefghijklmnopqrstuvwxyz{|}~\x7f",
      "Hase: Ich fordere dich zu einem Rennen heraus",
      "Igel: Okay, ich werde gewinnen, Bruder!",
      "Time: -3 s  ZEIT 119  0 PUNKTE  0 ZUSCHAUER  3%  [D]",
      "Druecke eine beliebige Taste...",
      "You fell to your death. :(",
      "Press R to Restart, ESC to Quit  YOU'VE WON!",
  };
  std::filesystem::create_directories(ARCADE_TEST_OUTPUT_DIR);
  for (double s : {1.0, 1.5, 2.0, 3.0, 4.0}) {
    Canvas canvas(static_cast<int>(53 * 8 * s) + 8, static_cast<int>(9 * 18 * s) + 8);
    canvas.state().setClearColor(255, 255, 255);
    canvas.clear();
    canvas.state().setColor(0, 0, 0);
    canvas.state().scaleX = canvas.state().scaleY = s;
    for (int i = 0; i < 9; ++i) canvas.drawText(lines[i], 4, 4 + i * 18 * s);
    const std::string name = "/font_sheet_" + std::to_string(static_cast<int>(s * 10)) + ".png";
    EXPECT_TRUE(writePng(std::string(ARCADE_TEST_OUTPUT_DIR) + name, canvas.picture()));
  }
}

}  // namespace
}  // namespace plat
