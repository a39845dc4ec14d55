// Text drawing paths: unturned text (scaled, mirrored, at any position) is
// drawn by a loop that works its glyph columns out once; it must give exactly
// the pixels of the plain per-pixel rule below, run splitting included.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "blend.h"
#include "canvas.h"
#include "font.h"
#include "placed_quad.h"

namespace plat {
namespace {

constexpr int kRunGlyphs = 128;  // glyphs that share one inverse mapping
constexpr int kInkRows = 13;

// Every pixel covered by a run's quad looks up the glyph bit at its centre
// (nearest); a centre on the run's far edge shows the text's last column when
// the run is the last, else nothing. Set bits blend the colour.
void drawTextModel(std::vector<std::uint32_t>& dst, int dw, int dh, const DrawState& s, const std::string& text,
                   double x, double y) {
  const Placement p = Placement::of(s, x, y, s.handleX, s.handleY);
  const int mode = normalizeBlend(s.blend);
  std::vector<const std::uint8_t*> glyphs;
  for (char ch : text)
    if (const std::uint8_t* g = glyphRows(static_cast<unsigned char>(ch))) glyphs.push_back(g);
  const int total = static_cast<int>(glyphs.size());
  for (int first = 0; first < total; first += kRunGlyphs) {
    const int count = std::min(kRunGlyphs, total - first);
    const bool lastRun = first + count == total;
    const double u0 = kGlyphWidth * first;
    const int width = kGlyphWidth * count;
    forEachCovered(PlacedQuad(p, u0, 0, u0 + width, kInkRows), PixelBox{0, 0, dw, dh},
                   [&](int px, int py, double u, double v) {
                     int col = static_cast<int>(u - u0);
                     const int row = static_cast<int>(v);
                     if (col >= width) {
                       if (!lastRun) return true;
                       col = width - 1;
                     }
                     if (row >= kInkRows) return true;
                     const std::uint8_t bits = glyphs[first + col / kGlyphWidth][row];
                     if ((bits >> (kGlyphWidth - 1 - col % kGlyphWidth)) & 1) {
                       std::uint32_t& d = dst[static_cast<std::size_t>(py) * dw + px];
                       d = blendPixel(d, s.colorRgb(), static_cast<std::uint32_t>(s.alpha), mode);
                     }
                     return true;
                   });
  }
}

TEST(TextPaths, UnturnedTextMatchesThePlainRule) {
  constexpr int kW = 160, kH = 70;
  std::mt19937 rng(4242);
  const auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const double scales[] = {1, -1, 2, 4, -3, 1.5, 0.75, 2.5, -0.6, 1.25};
  const double fractions[] = {0, 0, 0.5, 0.25, 0.875, 0.3};
  const std::string texts[] = {"You fell to your death. :(", "iIl|1 WM@", "a\tb\x01" "c", "0123456789 PUNKTE"};
  std::string longText;  // several runs, the last one short
  for (int i = 0; i < 300; ++i) longText += static_cast<char>(33 + i % 90);
  for (int i = 0; i < 1500; ++i) {
    DrawState s;
    s.blend = 1 + below(5);
    s.setAlpha(below(3) == 0 ? 0.6 : 1.0);
    s.setColor(below(256), below(256), below(256));
    s.scaleX = scales[below(std::size(scales))];
    s.scaleY = below(2) ? s.scaleX : scales[below(std::size(scales))];
    s.handleX = below(3) == 0 ? 8.5 : 0;
    s.handleY = below(3) == 0 ? 4 : 0;
    s.originX = fractions[below(std::size(fractions))];
    const std::string& text = i % 50 == 0 ? longText : texts[below(std::size(texts))];
    const double x = below(kW) - 40 + fractions[below(std::size(fractions))];
    const double y = below(kH) - 10 + fractions[below(std::size(fractions))];

    Canvas canvas(kW, kH);
    for (int k = 0; k < kW * kH; ++k) canvas.pixels()[k] = 0xFF000000u | (rng() & 0x00FFFFFFu);
    std::vector<std::uint32_t> expected(canvas.pixels(), canvas.pixels() + kW * kH);
    canvas.state() = s;
    canvas.drawText(text, x, y);
    drawTextModel(expected, kW, kH, s, text, x, y);
    for (int k = 0; k < kW * kH; ++k)
      ASSERT_EQ(canvas.pixels()[k], expected[k])
          << "case " << i << " pixel (" << k % kW << ", " << k / kW << ") text \"" << text << "\" at (" << x << ", "
          << y << ") scale (" << s.scaleX << ", " << s.scaleY << ") mode " << s.blend;
  }
}

}  // namespace
}  // namespace plat
