// texel_rows_eight.h — the whole-texel runs of image drawings (rows copied,
// or two rows mixed with the across weight 0, mirrored or not) eight pixels
// at a time, with AVX2.
//
// Contract
//   texelRuns8<Mode, Tinted, Step>(pixels, stride, runs, count, rows, tint)
//   draws each run r of the batch: pixel r.x0 + k of row r.y (k < r.x1 -
//   r.x0) shows texel column (r.x0 + k) * Step + rows.column of the texel
//   row or rows that rows gives for r.y:
//     rows.nearest: row nearestIndex(v, h), copied as copyRun copies it;
//     otherwise:    the rows and weight of bilinearTap(v, h), copied where
//                   the weight is 0 and mixed as mixRowsRun mixes them;
//   with v = rows.v0 + r.y * rows.vy. Every column so named must lie in the
//   picture. Where rows.opaque is given (for modes that skip clear texels)
//   each row draws only livePixels of its run: the pixels left out mix
//   clear texels alone and would be left as they are. texelBox8 does the same for the runs [x0, x1) of the rows y0
//   to y1 - 1. The pixels are those copyRun and mixRowsRun (image_runs.h)
//   write, by the same arithmetic on eight pixels at once. It exists where
//   ARCADE_LANES8 (image_lanes.h) and may run only where imageLanes()
//   allows eight.
#pragma once

#include <cstdint>

#include "canvas/image_lanes.h"
#include "canvas/texel_extent.h"

namespace plat {

// Where the texels of a drawing's whole-texel runs come from.
struct TexelRows {
  const std::uint32_t* src;
  int w, h;
  std::int64_t v0, vy;      // position of row y's pixels: v0 + y * vy
  std::int64_t column;      // texel column of pixel x: x * Step + column
  bool nearest;             // the nearest row, else the two rows of the bilinear tap
  const TexelSpan* opaque;  // Image::opaqueRows of src, or null to draw every texel
};

}  // namespace plat

#if ARCADE_LANES8
#include <immintrin.h>

#include <cstddef>

#include "canvas/bilinear_eight.h"
#include "canvas/blend.h"
#include "canvas/pixel_lanes8.h"
#include "canvas/sampler.h"

namespace plat {

namespace lanes8 {

// Eight texels as they lie in memory from the one of pixel 0: a mirrored
// run's (Step -1) come last pixel first, and are turned round on their way
// to the pixels.
template <int Step>
ARCADE_INLINE_AVX2 __m256i loadTexels(const std::uint32_t* s) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Step > 0 ? s : s - 7));
}
template <int Step>
ARCADE_INLINE_AVX2 __m256i inPixelOrder(__m256i texels) {
  if constexpr (Step > 0)
    return texels;
  else
    return reversed(texels);
}

// put4 of image_runs.h on the eight pixels from d (or those mask keeps);
// texels as loadTexels gives them.
template <int Mode, bool Tinted, int Step, bool Whole>
ARCADE_INLINE_AVX2 void putTexels(std::uint32_t* d, __m256i mask, __m256i texels, __m256i factors) {
  if constexpr (Mode == kBlendAlpha && !Tinted) {
    // Masked pictures are mostly clear or opaque pixels: every group of
    // them, clear, opaque or both, takes the one path that keeps the
    // destination where the texel is clear and the texel where it is
    // opaque (branching on which of the three it is cost more than the
    // stores it saves, in BM_StackbandFrame); only partial opacities blend.
    texels = inPixelOrder<Step>(texels);
    const __m256i dst = load<Whole>(d, mask);
    // Opacity 0 or 255 in every lane: adding 1 to the top byte carries out
    // of 255 and leaves 0 one, so nothing of it but the lowest bit remains.
    const __m256i bumped = _mm256_add_epi32(texels, _mm256_set1_epi32(0x01000000));
    if (_mm256_testz_si256(bumped, _mm256_set1_epi32(static_cast<int>(0xFE000000u)))) {
      // Each lane clear or opaque, which the top bit tells apart.
      const __m256 taken =
          _mm256_blendv_ps(_mm256_castsi256_ps(dst), _mm256_castsi256_ps(texels), _mm256_castsi256_ps(texels));
      return store<Whole>(d, mask, _mm256_castps_si256(taken));
    }
    return store<Whole>(d, mask, blend<Mode>(dst, texels));
  } else {
    if constexpr (kSkipsClear<Mode>) {
      if (allClear(texels)) return;
    }
    texels = inPixelOrder<Step>(texels);
    if constexpr (Tinted) texels = tint(texels, factors);
    store<Whole>(d, mask, blend<Mode>(load<Whole>(d, mask), texels));
  }
}

// RowMix4 of image_runs.h: (a (256 - wy) + b wy + 128) >> 8 lane by lane.
struct RowMix {
  __m256i take, keep;
};
ARCADE_INLINE_AVX2 RowMix rowMix(std::uint32_t wy) {
  return {_mm256_set1_epi16(static_cast<short>(wy)), _mm256_set1_epi16(static_cast<short>(256 - wy))};
}
ARCADE_INLINE_AVX2 __m256i mixRows(const RowMix& mix, __m256i a, __m256i b) {
  const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128);
  const __m256i lo =
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), mix.keep),
                                                          _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), mix.take)),
                                         half),
                        8);
  const __m256i hi =
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), mix.keep),
                                                          _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), mix.take)),
                                         half),
                        8);
  return _mm256_packus_epi16(lo, hi);
}

// mixPut4 of image_runs.h.
template <int Mode, bool Tinted, int Step, bool Whole>
ARCADE_INLINE_AVX2 void mixPutTexels(std::uint32_t* d, __m256i mask, __m256i a, __m256i b, const RowMix& mix,
                                     __m256i factors) {
  // Equal rows (the inside of a drawn rectangle) mix to themselves.
  if (_mm256_testc_si256(_mm256_cmpeq_epi32(a, b), _mm256_set1_epi32(-1)))
    return putTexels<Mode, Tinted, Step, Whole>(d, mask, a, factors);
  if constexpr (kSkipsClear<Mode>) {
    if (allClear(_mm256_or_si256(a, b))) return;
  }
  putTexels<Mode, Tinted, Step, Whole>(d, mask, mixRows(mix, a, b), factors);
}

// What the runs of a drawing that span the same columns share: the
// pixels' count, the lanes of the last group and where its texels go.
struct Span {
  int whole, left;    // pixels in whole groups of eight, and after them
  __m256i mask;       // the lanes of the last `left` pixels
  __m256i tailOrder;  // the lane of each of them in the texels tailTexels loads
  std::int64_t column;
};
template <int Step>
ARCADE_INLINE_AVX2 Span span(int x0, int x1, std::int64_t column) {
  const int n = x1 - x0, left = n & 7;
  const __m256i mask = firstLanes(left), lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  // A mirrored run's last texels lie last pixel first from the lowest
  // address: pixel j (j < left) at lane left - 1 - j; the others read as 0.
  const __m256i order =
      Step > 0 ? lanes : _mm256_blendv_epi8(lanes, _mm256_sub_epi32(_mm256_set1_epi32(left - 1), lanes), mask);
  return {n & ~7, left, mask, order, x0 * Step + column};
}

// The texels of the span's last `left` pixels in pixel order, from that of
// the first of them, the other lanes 0: read from the texels the run shows
// alone.
template <int Step>
ARCADE_INLINE_AVX2 __m256i tailTexels(const std::uint32_t* s, const Span& sp) {
  if constexpr (Step > 0)
    return load<false>(s, sp.mask);
  else
    return _mm256_permutevar8x32_epi32(load<false>(s - (sp.left - 1), sp.mask), sp.tailOrder);
}

template <int Mode, bool Tinted, int Step>
ARCADE_INLINE_AVX2 void copyTexels(std::uint32_t* d, const std::uint32_t* s, const Span& sp, __m256i factors) {
  const __m256i all = _mm256_set1_epi32(-1);
  for (int k = 0; k < sp.whole; k += 8)
    putTexels<Mode, Tinted, Step, true>(d + k, all, loadTexels<Step>(s + k * Step), factors);
  if (sp.left > 0) {
    const int k = sp.whole;
    putTexels<Mode, Tinted, 1, false>(d + k, sp.mask, tailTexels<Step>(s + k * Step, sp), factors);
  }
}

// The span's texels from s copied to the pixels from d, in pixel order.
template <int Step>
ARCADE_INLINE_AVX2 void copySolid(std::uint32_t* d, const std::uint32_t* s, const Span& sp) {
  const __m256i all = _mm256_set1_epi32(-1);
  for (int k = 0; k < sp.whole; k += 8) store<true>(d + k, all, inPixelOrder<Step>(loadTexels<Step>(s + k * Step)));
  if (sp.left > 0) store<false>(d + sp.whole, sp.mask, tailTexels<Step>(s + sp.whole * Step, sp));
}

template <int Mode, bool Tinted, int Step>
ARCADE_INLINE_AVX2 void mixTexels(std::uint32_t* d, const std::uint32_t* a, const std::uint32_t* b, const Span& sp,
                                  const RowMix& mix, __m256i factors) {
  const __m256i all = _mm256_set1_epi32(-1);
  for (int k = 0; k < sp.whole; k += 8)
    mixPutTexels<Mode, Tinted, Step, true>(d + k, all, loadTexels<Step>(a + k * Step), loadTexels<Step>(b + k * Step),
                                           mix, factors);
  if (sp.left > 0) {
    const int k = sp.whole;
    mixPutTexels<Mode, Tinted, 1, false>(d + k, sp.mask, tailTexels<Step>(a + k * Step, sp),
                                         tailTexels<Step>(b + k * Step, sp), mix, factors);
  }
}

// What every row of a drawing's whole-texel runs takes from its TexelRows,
// kept in registers: the span's first texel in the picture's first row and
// the words to the next row.
struct RowSource {
  const std::uint32_t* first;
  std::size_t w;
};

// The span's pixels from d, showing the texel rows pick names.
template <int Mode, bool Tinted, int Step>
ARCADE_INLINE_AVX2 void texelRow(std::uint32_t* d, const RowPick& pick, const Span& sp, const RowSource& rs,
                                 __m256i factors) {
  const std::uint32_t* a = rs.first + static_cast<std::size_t>(pick.a) * rs.w;
  if (pick.wy == 0) return copyTexels<Mode, Tinted, Step>(d, a, sp, factors);
  mixTexels<Mode, Tinted, Step>(d, a, rs.first + static_cast<std::size_t>(pick.b) * rs.w, sp, rowMix(pick.wy), factors);
}

// The rows of one drawing's whole-texel runs, each narrowed to its live
// pixels. What the narrowed run shares is worked out again only when a
// row's run or extent differs from the last row's: the rows of a picture
// come in bands that share them. Kept by value, so that the pixels written
// cannot be taken to change it.
template <int Mode, bool Tinted, int Step>
class LiveRows {
 public:
  ARCADE_INLINE_AVX2 LiveRows(const TexelRows& rows, const Tint4& tint)
      : opaque_(rows.opaque),
        src_(rows.src),
        column_(rows.column),
        w_(rows.w),
        h_(rows.h),
        nearest_(rows.nearest),
        factors_(tintFactors(tint)) {}

  // The columns [x0, x1) of the rows drawn next.
  ARCADE_INLINE_AVX2 void run(int x0, int x1) {
    x0_ = x0;
    x1_ = x1;
    extent_ = {0, -1, false, false};  // no row's
  }

  // The run's pixels of the row from `row` whose pixels sample at v.
  ARCADE_INLINE_AVX2 void operator()(std::uint32_t* row, std::int64_t v) {
    const RowPick pick = pickRows(v, h_, nearest_, opaque_);
    const TexelSpan e = rowsExtent(opaque_, w_, pick);
    if (e.first != extent_.first || e.end != extent_.end) {
      extent_ = e;
      live_ = livePixels<Step>(x0_, x1_, column_, e);
      sp_ = span<Step>(live_.x0, live_.x1, column_);
      first_ = src_ + sp_.column;
    }
    if (live_.x0 >= live_.x1) return;
    if constexpr (copiesSolid<Mode, Tinted>) {
      if (e.solid) return copySolid<Step>(row + live_.x0, first_ + static_cast<std::size_t>(pick.a) * w_, sp_);
    }
    texelRow<Mode, Tinted, Step>(row + live_.x0, pick, sp_, {first_, static_cast<std::size_t>(w_)}, factors_);
  }

 private:
  const TexelSpan* opaque_;
  const std::uint32_t* src_;
  std::int64_t column_;
  int w_, h_;
  bool nearest_;
  __m256i factors_;
  Span sp_{};
  const std::uint32_t* first_ = nullptr;
  TexelSpan extent_{0, -1, false, false};
  int x0_ = 0, x1_ = 0;
  PixelSpan live_{0, 0};
};

}  // namespace lanes8

template <int Mode, bool Tinted, int Step>
ARCADE_AVX2 void texelRuns8(std::uint32_t* pixels, std::size_t stride, const PixelRun* runs, int count,
                            const TexelRows& rows, const Tint4& tint) {
  lanes8::LiveRows<Mode, Tinted, Step> draw(rows, tint);
  int x0 = 0, x1 = -1;  // no run ends before it starts
  for (int i = 0; i < count; ++i) {
    const PixelRun r = runs[i];
    if (r.x0 != x0 || r.x1 != x1) {
      x0 = r.x0;
      x1 = r.x1;
      draw.run(x0, x1);
    }
    draw(pixels + static_cast<std::size_t>(r.y) * stride, rows.v0 + r.y * rows.vy);
  }
}

// texelRuns8 for the runs [x0, x1) of every row from y0 to y1 - 1.
template <int Mode, bool Tinted, int Step>
ARCADE_AVX2 void texelBox8(std::uint32_t* pixels, std::size_t stride, int y0, int y1, int x0, int x1,
                           const TexelRows& rows, const Tint4& tint) {
  lanes8::LiveRows<Mode, Tinted, Step> draw(rows, tint);
  std::uint32_t* row = pixels + static_cast<std::size_t>(y0) * stride;
  std::int64_t v = rows.v0 + y0 * rows.vy;
  const std::int64_t vy = rows.vy;
  draw.run(x0, x1);
  for (int y = y0; y < y1; ++y, row += stride, v += vy) draw(row, v);
}

}  // namespace plat

#endif
