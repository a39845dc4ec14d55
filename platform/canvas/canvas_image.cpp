// canvas_image.cpp — drawing images onto the canvas, and grabbing them back.
//
// An image covers the pixels of its placed rectangle by the coverage rule of
// every shape (coverage.h); each covered pixel shows what the sampler finds at
// its centre (sampler.h), the picture being sampled through the snapped
// corners that decide coverage (PlacedQuad::snapped), so that its first and
// last columns and rows land on the first and last covered pixels: the
// nearest pixel or, for a filtered image drawn
// scaled or rotated, the bilinear mix. Bilinear samples clamp to the edge
// pixels, so an opaque image still covers its whole rectangle; colour and
// alpha are mixed straight, which is why the transparent pixels of a masked
// image carry their neighbours' colours: its edges fade out without a dark
// fringe. Two cases the games draw all the time take runs of whole texels:
// no rotation at scale 1 (rows copied), and a filtered image turned by no
// angle at scale +-1 whose columns fall on whole texels (a mirrored sprite at
// a whole-number position): each pixel mixes one texel of two rows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "canvas/canvas.h"
#include "canvas/coverage.h"
#include "canvas/image_runs.h"
#include "canvas/images.h"
#include "canvas/placed_quad.h"
#include "canvas/texel_extent.h"
#include "canvas/texel_rows_eight.h"

namespace plat {

namespace {

constexpr std::int64_t kTexel = std::int64_t{1} << 32;  // one texel in TexelMap positions

// The columns [x0, x1) of a run whose texel column is x * step + offset:
// pixels before `first` and from `end` on show a clamped edge column.
struct ColumnSplit {
  int first, end;
};
ColumnSplit splitColumns(int x0, int x1, std::int64_t offset, int step, int w) {
  // Pixels whose column x * step + offset lies in 0 .. w - 1.
  std::int64_t lo, hi;
  if (step > 0) {
    lo = -offset;
    hi = w - offset;
  } else {
    lo = offset - (w - 1);
    hi = offset + 1;
  }
  const int first = static_cast<int>(std::clamp<std::int64_t>(lo, x0, x1));
  return {first, static_cast<int>(std::clamp<std::int64_t>(hi, first, x1))};
}

// splitColumns for the runs of one drawing, worked out again only when a
// run's ends differ from the last one's: the runs of an unturned image all
// span the same columns.
class ColumnSplits {
 public:
  ColumnSplits(std::int64_t offset, int step, int w) : offset_(offset), step_(step), w_(w) {}
  ColumnSplit operator()(int x0, int x1) {
    if (x0 != x0_ || x1 != x1_) {
      x0_ = x0;
      x1_ = x1;
      split_ = splitColumns(x0, x1, offset_, step_, w_);
    }
    return split_;
  }

 private:
  std::int64_t offset_;
  int step_, w_;
  int x0_ = 0, x1_ = -1;  // no run ends before it starts
  ColumnSplit split_{};
};

// Texels s[k * Step] to the pixels d[k]: where copiesSolid, how opaque
// texels are drawn.
template <int Step>
void copySolid(std::uint32_t* d, const std::uint32_t* s, int n) {
  int k = 0;
#if ARCADE_LANES4
  for (; k + 4 <= n; k += 4) store4(d + k, inPixelOrder<Step>(loadTexels4<Step>(s + k * Step)));
#endif
  for (; k < n; ++k) d[k] = s[k * Step];
}

// live: the pixels of [split.first, split.end) that show anything, all
// opaque where solid.
// Pixels of [x0, x1) left and right of the picture's columns show its
// first and last texel of the row.
template <int Mode, bool Tinted>
void putEdgeColumns(std::uint32_t* row, int x0, int x1, const ColumnSplit& split, const std::uint32_t* texels, int w,
                    const Tint& tint) {
  for (int x = x0; x < split.first; ++x) put<Mode, Tinted>(row[x], texels[0], tint);
  for (int x = split.end; x < x1; ++x) put<Mode, Tinted>(row[x], texels[w - 1], tint);
}

template <int Mode, bool Tinted>
void drawStraight(std::uint32_t* row, int x0, int x1, const ColumnSplit& split, const PixelSpan& live, bool solid,
                  const std::uint32_t* texels, std::int64_t offset, int w, const Tint& tint) {
  putEdgeColumns<Mode, Tinted>(row, x0, x1, split, texels, w, tint);
  if (live.x0 < live.x1) {
    if (copiesSolid<Mode, Tinted> && solid)
      copySolid<1>(row + live.x0, texels + (live.x0 + offset), live.x1 - live.x0);
    else
      copyRun<Mode, Tinted, 1>(row + live.x0, texels + (live.x0 + offset), live.x1 - live.x0, tint);
  }
}

// A run of whole texel columns x * Step + offset mixing rows a and b; where
// solid, row a alone (wy 0), all opaque.
template <int Mode, bool Tinted, int Step>
void drawWholeColumns(std::uint32_t* row, int x, int n, const std::uint32_t* a, const std::uint32_t* b,
                      std::int64_t offset, std::uint32_t wy, bool solid, const Tint& tint) {
  const std::uint32_t* ta = a + (x * Step + offset);
  const std::uint32_t* tb = b + (x * Step + offset);
  if (copiesSolid<Mode, Tinted> && solid)
    copySolid<Step>(row + x, ta, n);
  else if (wy == 0)
    copyRun<Mode, Tinted, Step>(row + x, ta, n, tint);
  else
    mixRowsRun<Mode, Tinted, Step>(row + x, ta, tb, n, wy, tint);
}

#if ARCADE_LANES8
// The whole-texel runs of one drawing eight pixels at a time: gathered into
// batches for the eight-pixel loop, which then keeps what they share in
// its registers; finish() draws what is left. box(y0, y1, x0, x1) draws
// the runs [x0, x1) of rows y0 to y1 - 1 at once.
template <int Mode, bool Tinted, int Step>
class TexelRuns8 {
 public:
  TexelRuns8(std::uint32_t* pixels, std::size_t stride, const TexelRows& rows, const Tint& tint)
      : pixels_(pixels), stride_(stride), rows_(rows), tint_(tint) {}

  void operator()(int y, int x0, int x1) {
    if (x0 >= x1) return;
    batch_[count_++] = {y, x0, x1};
    if (count_ == kBatch) finish();
  }

  void box(int y0, int y1, int x0, int x1) {
    if (x0 < x1) texelBox8<Mode, Tinted, Step>(pixels_, stride_, y0, y1, x0, x1, rows_, tint_.lanes);
  }

  void finish() {
    if (count_ > 0) texelRuns8<Mode, Tinted, Step>(pixels_, stride_, batch_, count_, rows_, tint_.lanes);
    count_ = 0;
  }

 private:
  static constexpr int kBatch = 64;
  std::uint32_t* pixels_;
  std::size_t stride_;
  const TexelRows& rows_;
  const Tint& tint_;
  PixelRun batch_[kBatch];
  int count_ = 0;
};
#endif

// p places the rectangle that decides coverage, s = PlacedQuad::snapped(p)
// the picture sampled within it, m its map.
template <int Mode, bool Tinted>
void drawWith(Canvas& canvas, const Image& image, int frame, const Placement& p, const Placement& s, const TexelMap& m,
              const Tint& tint) {
  std::uint32_t* pixels = canvas.pixels();
  const std::size_t stride = static_cast<std::size_t>(canvas.width());
  const PixelBox box{0, 0, canvas.width(), canvas.height()};
  const std::uint32_t* src = image.frame(frame);
  const int w = image.width, h = image.height;
  // Whole-texel runs skip the clear texels at the ends of the picture's rows
  // where a clear texel leaves the pixel as it was.
  const auto opaqueRows = [&]() -> const TexelSpan* { return kSkipsClear<Mode> ? image.opaqueRows(frame) : nullptr; };
  const PlacedQuad quad(p, 0, 0, w, h);
  // Calls span(y, x0, x1) for every covered run.
  const auto forEachRun = [&](const auto& span) {
    if (p.axisAligned()) {
      const PixelBox covered = alignedCoverage(quad.corner(0), quad.corner(2), box);
      for (int y = covered.y0; y < covered.y1; ++y) span(y, covered.x0, covered.x1);
    } else {
      rasterConvex(box, 4, quad, span);
    }
  };
#if ARCADE_LANES8
  // Eight pixels at a time, the covered runs of a drawing on whole texels,
  // split at the picture's first and last columns: edges(y, x0, x1, split)
  // draws what lies left and right of them, middle the rest, and for an
  // unturned drawing the runs of every row at once, as they all span the
  // same columns.
  const auto forEachSplitRun = [&](ColumnSplits& splits, auto& middle, const auto& edges) {
    if (p.axisAligned()) {
      const PixelBox covered = alignedCoverage(quad.corner(0), quad.corner(2), box);
      if (covered.empty()) return;
      const ColumnSplit split = splits(covered.x0, covered.x1);
      if (split.first > covered.x0 || covered.x1 > split.end)
        for (int y = covered.y0; y < covered.y1; ++y) edges(y, covered.x0, covered.x1, split);
      middle.box(covered.y0, covered.y1, split.first, split.end);
      return;
    }
    rasterConvex(box, 4, quad, [&](int y, int x0, int x1) {
      const ColumnSplit split = splits(x0, x1);
      if (split.first > x0 || x1 > split.end) edges(y, x0, x1, split);
      middle(y, split.first, split.end);
    });
    middle.finish();
  };

  const bool eight = imageLanes() == ImageLanes::kEight;
#endif

  if (s.a == 1 && s.b == 0 && s.c == 0 && s.d == 1) {
    // u = u0 + x * 2^32: the nearest column is x + offset exactly, and ties
    // round up as forNearest has them.
    const std::int64_t columnOffset = (m.u0 + kTexel / 2) >> 32;
    ColumnSplits splits(columnOffset, 1, w);
#if ARCADE_LANES8
    if (eight) {
      const TexelRows rows{src, w, h, m.v0, m.vy, columnOffset, true, opaqueRows()};
      TexelRuns8<Mode, Tinted, 1> middle(pixels, stride, rows, tint);
      forEachSplitRun(splits, middle, [&](int y, int x0, int x1, const ColumnSplit& split) {
        // Columns left or right of the picture show its edge columns.
        const std::uint32_t* texels = src + static_cast<std::size_t>(nearestIndex(m.v(0, y), h)) * w;
        putEdgeColumns<Mode, Tinted>(pixels + y * stride, x0, x1, split, texels, w, tint);
      });
      return;
    }
#endif
    const TexelSpan* opaque = opaqueRows();
    forEachRun([&](int y, int x0, int x1) {
      const RowPick pick = pickRows(m.v(0, y), h, true);
      const std::uint32_t* texels = src + static_cast<std::size_t>(pick.a) * w;
      const ColumnSplit split = splits(x0, x1);
      const TexelSpan extent = rowsExtent(opaque, w, pick);
      const PixelSpan live = livePixels<1>(split.first, split.end, columnOffset, extent);
      drawStraight<Mode, Tinted>(pixels + y * stride, x0, x1, split, live, extent.solid, texels, columnOffset, w, tint);
    });
    return;
  }
  if (!(image.flags & kImageFiltered)) {
    const TexelMap nearest = m.forNearest();
    forEachRun([&](int y, int x0, int x1) {
      nearestRun<Mode, Tinted>(pixels + y * stride + x0, x1 - x0, src, nearest, x0, y, tint);
    });
    return;
  }
  // Unturned at scale +-1 with the columns on whole texels: the across
  // weight of bilinearTap is 0 on every column inside the image.
  const bool wholeColumns =
      s.axisAligned() && (m.ux == kTexel || m.ux == -kTexel) && (((m.u0 + (kTexel >> 9)) >> 24) & 255) == 0;
  if (!wholeColumns) {
    BilinearRuns<Mode, Tinted> runs(src, m, tint);
    runs.skipClearTaps();
    runs.drawAll(pixels, stride, forEachRun);
    return;
  }
  const std::int64_t columnOffset = (m.u0 + (kTexel >> 9)) >> 32;  // column of pixel 0, rounded as the tap rounds
  // The clamped edge columns of a whole-column run, by the general rule.
  const auto drawClampedEdges = [&](int y, int x0, int x1, const ColumnSplit& split) {
    std::uint32_t* row = pixels + y * stride;
    if (split.first > x0) bilinearRun<Mode, Tinted>(row + x0, split.first - x0, src, m, x0, y, tint);
    if (x1 > split.end) bilinearRun<Mode, Tinted>(row + split.end, x1 - split.end, src, m, split.end, y, tint);
  };
#if ARCADE_LANES8
  if (eight) {
    const TexelRows rows{src, w, h, m.v0, m.vy, columnOffset, false, opaqueRows()};
    const auto drawRuns = [&](auto step) {
      constexpr int Step = decltype(step)::value;
      ColumnSplits splits(columnOffset, Step, w);
      TexelRuns8<Mode, Tinted, Step> middle(pixels, stride, rows, tint);
      forEachSplitRun(splits, middle, drawClampedEdges);
    };
    if (m.ux > 0)
      drawRuns(std::integral_constant<int, 1>{});
    else
      drawRuns(std::integral_constant<int, -1>{});
    return;
  }
#endif
  const int step = m.ux > 0 ? 1 : -1;
  ColumnSplits splits(columnOffset, step, w);
  const TexelSpan* opaque = opaqueRows();
  forEachRun([&](int y, int x0, int x1) {
    std::uint32_t* row = pixels + y * stride;
    const ColumnSplit split = splits(x0, x1);
    drawClampedEdges(y, x0, x1, split);
    const RowPick pick = pickRows(m.v(0, y), h, false, opaque);
    const std::uint32_t* a = src + static_cast<std::size_t>(pick.a) * w;
    const std::uint32_t* b = src + static_cast<std::size_t>(pick.b) * w;
    const TexelSpan extent = rowsExtent(opaque, w, pick);
    if (step > 0) {
      const PixelSpan live = livePixels<1>(split.first, split.end, columnOffset, extent);
      if (live.x0 < live.x1)
        drawWholeColumns<Mode, Tinted, 1>(row, live.x0, live.x1 - live.x0, a, b, columnOffset, pick.wy, extent.solid,
                                          tint);
    } else {
      const PixelSpan live = livePixels<-1>(split.first, split.end, columnOffset, extent);
      if (live.x0 < live.x1)
        drawWholeColumns<Mode, Tinted, -1>(row, live.x0, live.x1 - live.x0, a, b, columnOffset, pick.wy, extent.solid,
                                           tint);
    }
  });
}

}  // namespace

void Canvas::drawImage(const Image& image, double x, double y, int frame) noexcept {
  if (width_ == 0 || !frameUsable(image, frame)) return;
  const int mode = normalizeBlend(state_.blend);
  const std::uint32_t color = state_.colorRgb();
  const auto alpha = static_cast<std::uint32_t>(state_.alpha);
  // Modulated opacity never exceeds the global alpha.
  if (blendIsNoop(alpha, mode)) return;
  const Placement p = Placement::of(state_, x, y, image.handleX, image.handleY);
  const Placement s = PlacedQuad::snapped(p, image.width, image.height);
  const TexelMap m = TexelMap::of(s, image.width, image.height);
  if (!m.valid) return;
  const Tint tint(color, alpha);
  const bool tinted = color != 0xFFFFFFu || alpha != 255;
  withBlendMode(mode, [&](auto blendMode) {
    constexpr int M = decltype(blendMode)::value;
    if (tinted)
      drawWith<M, true>(*this, image, frame, p, s, m, tint);
    else
      drawWith<M, false>(*this, image, frame, p, s, m, tint);
  });
}

void Canvas::grabImage(Image& image, int x, int y, int frame) const noexcept {
  if (!frameUsable(image, frame)) return;
  const int w = image.width, h = image.height;
  std::uint32_t* out = image.writableFrame(frame);
  // Columns of the image that lie on the buffer; the rest reads as black.
  const long long left = std::clamp<long long>(-static_cast<long long>(x), 0, w);
  const long long right = std::clamp<long long>(static_cast<long long>(width_) - x, left, w);
  for (int r = 0; r < h; ++r) {
    std::uint32_t* row = out + static_cast<std::size_t>(r) * w;
    const long long sy = static_cast<long long>(y) + r;
    if (sy < 0 || sy >= height_ || left >= right) {
      std::fill(row, row + w, 0xFF000000u);
      continue;
    }
    std::fill(row, row + left, 0xFF000000u);
    const std::uint32_t* src = pixels_.data() + static_cast<std::size_t>(sy) * width_ + (x + left);
    for (long long c = left; c < right; ++c) row[c] = 0xFF000000u | src[c - left];
    std::fill(row + right, row + w, 0xFF000000u);
  }
  if (image.flags & kImageMasked) applyMask(out, w, h);
}

}  // namespace plat
