// canvas_text.cpp — text in the built-in font.
//
// Glyph k of the drawn glyphs is the cell from local (8k, 0) to (8k + 8, 16),
// placed by the drawing handle like any rectangle and covered by the same
// rule (coverage.h), so cells that meet share their edge pixels exactly. Each
// covered pixel of a cell looks up the one-bit glyph at its centre, nearest,
// never smoothed, the column kept within the cell; set pixels are written in
// the current colour and opacity through the blend mode, the rest of the
// cell is transparent in every mode.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "canvas/blend.h"
#include "canvas/canvas.h"
#include "canvas/coverage.h"
#include "canvas/font.h"
#include "canvas/placed_quad.h"
#include "canvas/run_writer.h"
#include "canvas/sampler.h"

namespace plat {

namespace {

bool drawn(char c) { return glyphRows(static_cast<unsigned char>(c)) != nullptr; }

// One glyph cell, turned: each covered pixel looks its glyph bit up.
template <int Mode>
void drawTurnedGlyph(Canvas& canvas, const PlacedQuad& cell, const TexelMap& m, const std::uint8_t* glyph, int left,
                     std::uint32_t rgb, std::uint32_t opacity) {
  std::uint32_t* pixels = canvas.pixels();
  const std::size_t stride = static_cast<std::size_t>(canvas.width());
  const int right = left + kGlyphWidth - 1;
  rasterConvex(PixelBox{0, 0, canvas.width(), canvas.height()}, 4, cell, [&](int y, int x0, int x1) {
    std::uint32_t* row = pixels + y * stride;
    std::int64_t u = m.u(x0, y), v = m.v(x0, y);
    for (int x = x0; x < x1; ++x, u += m.ux, v += m.vx) {
      const int column = nearestIndex(u, left, right) - left;
      const std::uint8_t bits = glyph[nearestIndex(v, kGlyphHeight)];
      if ((bits << column) & 0x80) row[x] = blend<Mode>(row[x], rgb, opacity);
    }
  });
}

// One glyph cell, unturned: it covers a box of pixels whose columns each
// show one glyph column and whose rows each show one glyph row, so the cell
// is drawn as runs of whole glyph columns.
template <class Write>
void drawUnturnedGlyph(Canvas& canvas, const PlacedQuad& cell, const TexelMap& m, const std::uint8_t* glyph, int left,
                       const Write& write) {
  const PixelBox box = alignedCoverage(cell.corner(0), cell.corner(2), PixelBox{0, 0, canvas.width(), canvas.height()});
  if (box.empty()) return;
  struct Run {
    int column, x0, x1;
  };
  Run runs[kGlyphWidth];
  int count = 0;
  std::int64_t u = m.u(box.x0, 0);
  for (int x = box.x0; x < box.x1; ++x, u += m.ux) {
    const int column = nearestIndex(u, left, left + kGlyphWidth - 1) - left;
    if (count > 0 && runs[count - 1].column == column)
      runs[count - 1].x1 = x + 1;
    else
      runs[count++] = Run{column, x, x + 1};  // columns change monotonically: at most 8 runs
  }
  std::uint32_t* pixels = canvas.pixels();
  const std::size_t stride = static_cast<std::size_t>(canvas.width());
  for (int y = box.y0; y < box.y1; ++y) {
    const std::uint8_t bits = glyph[nearestIndex(m.v(0, y), kGlyphHeight)];
    if (bits == 0) continue;
    for (int i = 0; i < count; ++i)
      if ((bits << runs[i].column) & 0x80) write(pixels + y * stride + runs[i].x0, runs[i].x1 - runs[i].x0);
  }
}

}  // namespace

void Canvas::drawText(std::string_view text, double x, double y) noexcept {
  if (width_ == 0) return;
  const int mode = normalizeBlend(state_.blend);
  const auto opacity = static_cast<std::uint32_t>(state_.alpha);
  if (blendIsNoop(opacity, mode)) return;
  const int count = static_cast<int>(std::count_if(text.begin(), text.end(), drawn));
  if (count == 0) return;
  const Placement p = Placement::of(state_, x, y, state_.handleX, state_.handleY);
  // Sampled through the snapped corners of the whole line, which the cells'
  // outer edges share, so that a column shows wherever its cell covers.
  const TexelMap m =
      TexelMap::of(PlacedQuad::snapped(p, kGlyphWidth * count, kGlyphHeight), kGlyphWidth * count, kGlyphHeight)
          .forNearest();
  if (!m.valid) return;
  // Every cell's corners lie within the line's bounds: a text wholly off the
  // buffer costs no glyph.
  if (PlacedQuad(p, 0, 0, kGlyphWidth * static_cast<double>(count), kGlyphHeight)
          .misses(PixelBox{0, 0, width_, height_}))
    return;

  const std::uint32_t rgb = state_.colorRgb();
  const auto eachCell = [&](const auto& draw) {
    int k = 0;
    for (char c : text)
      if (const std::uint8_t* glyph = glyphRows(static_cast<unsigned char>(c))) {
        const int left = kGlyphWidth * k++;
        draw(PlacedQuad(p, left, 0, left + kGlyphWidth, kGlyphHeight), glyph, left);
      }
  };
  if (p.axisAligned()) {
    withRunWriter(rgb, opacity, mode, [&](const auto& write) {
      eachCell([&](const PlacedQuad& cell, const std::uint8_t* glyph, int left) {
        drawUnturnedGlyph(*this, cell, m, glyph, left, write);
      });
    });
    return;
  }
  withBlendMode(mode, [&](auto blendMode) {
    eachCell([&](const PlacedQuad& cell, const std::uint8_t* glyph, int left) {
      drawTurnedGlyph<decltype(blendMode)::value>(*this, cell, m, glyph, left, rgb, opacity);
    });
  });
}

}  // namespace plat
