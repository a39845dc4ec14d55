// canvas_text.cpp — text in the built-in font.
//
// The drawn glyphs of a text form one strip of 8 x 16 cells, glyph k's cell at
// local (8k, 0), placed by the drawing handle and covered by the same rule as
// an image (placed_quad.h): each covered pixel looks up the one-bit glyph
// mask at its centre, nearest, never smoothed. Set pixels are written in the
// current colour and opacity through the blend mode; the rest of a cell is
// transparent in every mode. Long texts go in runs of glyphs that share the
// same inverse mapping, so a run's edges meet its neighbours' exactly.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "blend_put.h"
#include "canvas.h"
#include "font.h"
#include "placed_quad.h"

namespace plat {

namespace {

constexpr int kRunGlyphs = 128;
constexpr int kInkRows = 13;  // rows 13..15 of every cell are empty

template <int Mode>
void drawGlyphRun(std::uint32_t* dst, int dw, int dh, const Placement& p, const std::uint8_t* const* glyphs, int count,
                  int first, bool lastRun, std::uint32_t src) {
  const double u0 = kGlyphWidth * first;
  const int width = kGlyphWidth * count;
  const PlacedQuad quad(p, u0, 0, u0 + width, kInkRows);
  forEachCovered(quad, PixelBox{0, 0, dw, dh}, [&](int x, int y, double u, double v) {
    int col = static_cast<int>(u - u0);
    const int row = static_cast<int>(v);
    // A centre on the run's far edge: the last column of the text, or the
    // empty column 0 of the next run's first glyph.
    if (col >= width) {
      if (!lastRun) return true;
      col = width - 1;
    }
    if (row >= kInkRows) return true;
    const std::uint8_t bits = glyphs[col / kGlyphWidth][row];
    if ((bits >> (kGlyphWidth - 1 - col % kGlyphWidth)) & 1)
      putPixel<Mode>(dst[static_cast<std::size_t>(y) * dw + x], src);
    return true;
  });
}

// The same run unturned (scaled or mirrored): u then depends on the column
// alone and v on the row alone, so the covered columns, and the glyph column
// each one shows, are worked out once (a chunk of columns at a time) and
// every covered row only picks its glyph row. Each pixel gets exactly the
// glyph bit drawGlyphRun would look up.
template <int Mode>
void drawUnturnedGlyphRun(std::uint32_t* dst, int dw, int dh, const Placement& p, const std::uint8_t* const* glyphs,
                          int count, int first, bool lastRun, std::uint32_t src) {
  const double u0 = kGlyphWidth * first;
  const int width = kGlyphWidth * count;
  const PlacedQuad quad(p, u0, 0, u0 + width, kInkRows);
  const PixelBox box = quad.bounds(PixelBox{0, 0, dw, dh});
  int runX0 = 0, runX1 = 0, y = box.y0;
  for (; y < box.y1; ++y)
    if (quad.rowSpan(y, box, runX0, runX1)) break;
  if (y >= box.y1) return;
  const int firstRow = y;
  const double firstYc = firstRow + 0.5;

  constexpr int kChunk = 256;
  struct Column {
    std::int16_t glyph;  // index into glyphs; -1: nothing to draw
    std::uint8_t bit;    // mask of the column within the glyph row
  };
  Column columns[kChunk];
  for (int cx = runX0; cx < runX1; cx += kChunk) {
    const int n = std::min(kChunk, runX1 - cx);
    for (int i = 0; i < n; ++i) {
      int col = static_cast<int>(quad.uAt(cx + i + 0.5, firstYc) - u0);
      Column& c = columns[i];
      if (col >= width && !lastRun) {
        c = Column{-1, 0};
        continue;
      }
      col = std::min(col, width - 1);
      c.glyph = static_cast<std::int16_t>(col / kGlyphWidth);
      c.bit = static_cast<std::uint8_t>(1u << (kGlyphWidth - 1 - col % kGlyphWidth));
    }
    for (y = firstRow; y < box.y1; ++y) {
      const double Yc = y + 0.5;
      if (!quad.inside(quad.uAt(runX0 + 0.5, Yc), quad.vAt(runX0 + 0.5, Yc))) continue;
      const int row = static_cast<int>(quad.vAt(runX0 + 0.5, Yc));
      if (row >= kInkRows) continue;
      std::uint32_t* d = dst + static_cast<std::size_t>(y) * dw + cx;
      for (int i = 0; i < n; ++i) {
        const Column c = columns[i];
        if (c.glyph >= 0 && (glyphs[c.glyph][row] & c.bit)) putPixel<Mode>(d[i], src);
      }
    }
  }
}

}  // namespace

void Canvas::drawText(std::string_view text, double x, double y) {
  if (width_ == 0) return;
  const int mode = normalizeBlend(state_.blend);
  const auto alpha = static_cast<std::uint32_t>(state_.alpha);
  if ((mode == kBlendAlphaTest && alpha < 128) || ((mode == kBlendAlpha || mode == kBlendAdd) && alpha == 0)) return;
  const std::uint32_t src = (alpha << 24) | state_.colorRgb();
  const Placement p = Placement::of(state_, x, y, state_.handleX, state_.handleY);
  if (!PlacedQuad(p, 0, 0, 1, 1).valid()) return;

  withBlendMode(mode, [&](auto blend) {
    constexpr int M = decltype(blend)::value;
    const bool unturned = p.b == 0 && p.c == 0;
    const auto drawRun = [&](const std::uint8_t* const* run, int count, int first, bool last) {
      if (unturned)
        drawUnturnedGlyphRun<M>(pixels_.data(), width_, height_, p, run, count, first, last, src);
      else
        drawGlyphRun<M>(pixels_.data(), width_, height_, p, run, count, first, last, src);
    };
    const std::uint8_t* glyphs[kRunGlyphs];
    int count = 0, first = 0;
    std::size_t next = 0;
    while (next < text.size()) {
      const std::uint8_t* g = glyphRows(static_cast<unsigned char>(text[next++]));
      if (g == nullptr) continue;  // outside 32..127: skipped, takes no space
      glyphs[count++] = g;
      if (count < kRunGlyphs) continue;
      // Is anything drawable left after this full run?
      bool more = false;
      for (std::size_t i = next; i < text.size() && !more; ++i) more = glyphRows(static_cast<unsigned char>(text[i]));
      drawRun(glyphs, count, first, !more);
      first += count;
      count = 0;
    }
    if (count > 0) drawRun(glyphs, count, first, true);
  });
}

}  // namespace plat
