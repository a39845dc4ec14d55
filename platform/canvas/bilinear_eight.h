// bilinear_eight.h — the bilinear rule of image runs eight pixels at a time,
// with AVX2.
//
// Contract
//   bilinearRun8<Mode, Tinted>(d, n, setup, u, v, tint) writes d[0 .. n-1]
//   exactly as bilinearRun (image_runs.h) does for the run whose first pixel
//   samples position (u, v), for a moderate map of a picture at least two
//   pixels wide; setup (BilinearEightSetup) is made once per drawing from
//   the picture's pixels and map. bilinearRuns8 does the same for a batch
//   of a drawing's runs (PixelRun), each from its own first position, with
//   what they share set up once for the batch. It exists where
//   ARCADE_LANES8 (image_lanes.h) and may run only where imageLanes()
//   allows eight: every function here is compiled
//   for AVX2 alone, so nothing of it reaches other code. Each step gives,
//   lane by lane, what the four-pixel step of image_runs.h gives, for two
//   groups of four at once: the taps of pictures up to 256 texels a side
//   are worked out in 16-bit lanes, and the mix of two rows splits its sum
//   otherwise, to the same values. Groups whose taps mix only clear texels
//   are passed over where the blend leaves their pixels as they were
//   (live_taps8.h).
#pragma once

#include "canvas/image_lanes.h"

#if ARCADE_LANES8
#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "canvas/blend.h"
#include "canvas/live_taps8.h"
#include "canvas/pixel_lanes8.h"
#include "canvas/sampler.h"

namespace plat {
namespace lanes8 {

// put4 of image_runs.h for the eight pixels from d (Whole) or those mask
// keeps, given as the
// 16-bit lanes that unpacking eight pixels gives (lo: pixels 0, 1, 4, 5; hi:
// 2, 3, 6, 7), each channel at most 255: the mix hands them on so, without
// packing them only for the tint and the blend to unpack them again.
template <int Mode, bool Tinted, bool Whole>
ARCADE_INLINE_AVX2 void putWide(std::uint32_t* d, __m256i mask, __m256i lo, __m256i hi, __m256i factors) {
  const __m256i alphaWords = _mm256_set1_epi64x(static_cast<long long>(0x00FF000000000000ull));
  if constexpr (Mode == kBlendAlphaTest || Mode == kBlendAlpha || Mode == kBlendAdd) {
    if (_mm256_testz_si256(_mm256_or_si256(lo, hi), alphaWords)) return;
  }
  if constexpr (Tinted) {
    lo = div255(_mm256_mullo_epi16(lo, factors));
    hi = div255(_mm256_mullo_epi16(hi, factors));
  } else if constexpr (Mode == kBlendAlpha) {
    // Every opacity 255: both words' low bytes all ones.
    if (_mm256_testc_si256(_mm256_and_si256(lo, hi), alphaWords))
      return store<Whole>(d, mask, _mm256_packus_epi16(lo, hi));
  }
  if constexpr (Mode == kBlendAlpha || Mode == kBlendAdd || Mode == kBlendMultiply) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i dst = load<Whole>(d, mask);
    __m256i out = _mm256_packus_epi16(blendHalf<Mode, true>(_mm256_unpacklo_epi8(dst, zero), lo),
                                      blendHalf<Mode, true>(_mm256_unpackhi_epi8(dst, zero), hi));
    if constexpr (Mode == kBlendAdd) out = _mm256_adds_epu8(out, dst);
    store<Whole>(d, mask, _mm256_or_si256(out, alphaBytes()));
  } else {
    store<Whole>(d, mask, blend<Mode>(load<Whole>(d, mask), _mm256_packus_epi16(lo, hi)));
  }
}

// Positions of pixels 0 .. 7 of a row as Positions4 keeps them: 64-bit
// lanes offset so that a logical shift rounds; `first` holds pixels 0, 1
// and 4, 5, `second` 2, 3 and 6, 7, so that rounded() gives them in order.
// positions() adds the first pixel's position p to each lane's offset.
struct Positions {
  __m256i first, second, step;
};
ARCADE_INLINE_AVX2 __m256i rounded(const Positions& s) {
  return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(_mm256_srli_epi64(s.first, 24)),
                                               _mm256_castsi256_ps(_mm256_srli_epi64(s.second, 24)),
                                               _MM_SHUFFLE(2, 0, 2, 0)));
}
ARCADE_INLINE_AVX2 Positions positions(std::int64_t p, const std::int64_t* first, const std::int64_t* second,
                                       std::int64_t step) {
  const __m256i at = _mm256_set1_epi64x(p);
  return {_mm256_add_epi64(at, _mm256_load_si256(reinterpret_cast<const __m256i*>(first))),
          _mm256_add_epi64(at, _mm256_load_si256(reinterpret_cast<const __m256i*>(second))), _mm256_set1_epi64x(step)};
}
ARCADE_INLINE_AVX2 void advance(Positions& s) {
  s.first = _mm256_add_epi64(s.first, s.step);
  s.second = _mm256_add_epi64(s.second, s.step);
}

// taps4 of image_runs.h: top = (size - 1) * 256, last = max(size - 2, 0).
ARCADE_INLINE_AVX2 void taps(__m256i q, __m256i top, __m256i last, __m256i& first, __m256i& weight) {
  q = _mm256_min_epi32(_mm256_max_epi32(q, _mm256_setzero_si256()), top);
  first = _mm256_srai_epi32(q, 8);
  first = _mm256_add_epi32(first, _mm256_cmpgt_epi32(first, last));
  weight = _mm256_sub_epi32(q, _mm256_slli_epi32(first, 8));
}

// taps of both coordinates at once, for a picture at most 256 texels wide
// and high, whose clamped positions fit 16 bits: u and v the rounded
// positions of the eight pixels; top and last hold taps' clamps of u in
// words 0 to 3 of each half and those of v in words 4 to 7, as first and
// weight then hold the taps of pixels 0 to 3 (low half) and 4 to 7 (high
// half). The same arithmetic as taps: the clamp to 0 is the pack's.
ARCADE_INLINE_AVX2 void narrowTaps(__m256i u, __m256i v, __m256i top, __m256i last, __m256i& first, __m256i& weight) {
  const __m256i q = _mm256_min_epu16(_mm256_packus_epi32(u, v), top);
  first = _mm256_min_epu16(_mm256_srli_epi16(q, 8), last);
  weight = _mm256_sub_epi16(q, _mm256_slli_epi16(first, 8));
}

// spreadWeights for the words of narrowTaps, taken at byte `at` of each
// half: pixels 0, 1 and 4, 5 (at 0 for the columns, 8 for the rows), then
// 2, 3 and 6, 7 (at 4 and 12).
template <int At>
ARCADE_INLINE_AVX2 __m256i spreadNarrow(__m256i weights) {
  const __m256i control = _mm256_setr_epi8(At, At + 1, At, At + 1, At, At + 1, At, At + 1, At + 2, At + 3, At + 2,
                                           At + 3, At + 2, At + 3, At + 2, At + 3, At, At + 1, At, At + 1, At, At + 1,
                                           At, At + 1, At + 2, At + 3, At + 2, At + 3, At + 2, At + 3, At + 2, At + 3);
  return _mm256_shuffle_epi8(weights, control);
}

// spreadWeights of image_runs.h: pixels 0, 1 and 4, 5, then 2, 3 and 6, 7.
ARCADE_INLINE_AVX2 void spreadWeights(__m256i weight, __m256i& pairsA, __m256i& pairsB) {
  const __m256i words = _mm256_packs_epi32(weight, weight);
  const __m256i doubled = _mm256_unpacklo_epi16(words, words);
  pairsA = _mm256_unpacklo_epi32(doubled, doubled);
  pairsB = _mm256_unpackhi_epi32(doubled, doubled);
}

// mixPair of image_runs.h, for two pairs of pixels.
ARCADE_INLINE_AVX2 __m256i across(__m256i pairs, __m256i keepX, __m256i takeX) {
  // Each pixel's left texel, then its right one, widened to 16-bit lanes
  // (a control byte of -1 gives 0).
  const __m256i left = _mm256_setr_epi8(0, -1, 1, -1, 2, -1, 3, -1, 8, -1, 9, -1, 10, -1, 11, -1, 0, -1, 1, -1, 2, -1,
                                        3, -1, 8, -1, 9, -1, 10, -1, 11, -1);
  const __m256i right = _mm256_setr_epi8(4, -1, 5, -1, 6, -1, 7, -1, 12, -1, 13, -1, 14, -1, 15, -1, 4, -1, 5, -1, 6,
                                         -1, 7, -1, 12, -1, 13, -1, 14, -1, 15, -1);
  return _mm256_add_epi16(_mm256_mullo_epi16(_mm256_shuffle_epi8(pairs, left), keepX),
                          _mm256_mullo_epi16(_mm256_shuffle_epi8(pairs, right), takeX));
}
// The rows are mixed as round((top (256 - wy) + bottom wy) / 65536) with
// the weights scaled by 128: each product then splits into the high half
// of a 16-bit multiplication (the product over 512) and the low half (its
// remainder times 128); the two remainders make at most one carry, the
// top bit of their average. Those are the bits mixPair's sum keeps, so the
// pixels are the same.
ARCADE_INLINE_AVX2 __m256i mixPairs(__m256i near, __m256i far, __m256i takeX, __m256i takeY) {
  const __m256i full = _mm256_set1_epi16(256);
  const __m256i keepX = _mm256_sub_epi16(full, takeX);
  const __m256i keepY = _mm256_slli_epi16(_mm256_sub_epi16(full, takeY), 7), scaledY = _mm256_slli_epi16(takeY, 7);
  const __m256i top = across(near, keepX, takeX), bottom = across(far, keepX, takeX);
  const __m256i high = _mm256_add_epi16(_mm256_mulhi_epu16(top, keepY), _mm256_mulhi_epu16(bottom, scaledY));
  const __m256i carry =
      _mm256_srli_epi16(_mm256_avg_epu16(_mm256_mullo_epi16(top, keepY), _mm256_mullo_epi16(bottom, scaledY)), 15);
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(high, carry), _mm256_set1_epi16(64)), 7);
}

// The pairs [c, c + 1] at the eight offsets of `at` from src, in the order
// of spreadWeights: pixels 0, 1, 4, 5 (a) and 2, 3, 6, 7 (b).
ARCADE_INLINE_AVX2 void gatherPairs(const std::uint32_t* src, __m128i atA, __m128i atB, __m256i& a, __m256i& b) {
  const auto* base = reinterpret_cast<const long long*>(src);
  a = _mm256_i32gather_epi64(base, atA, 4);
  b = _mm256_i32gather_epi64(base, atB, 4);
}

}  // namespace lanes8

// One run of a drawing: the covered pixels [x0, x1) of row y.
struct PixelRun {
  int y, x0, x1;
};

// What every eight-pixel run of one drawing shares, worked out once in
// plain integers: each lane's offset from the run's first position (with
// the rounding offset of Positions), the clamps of the taps, the rows, and
// the map that gives each run's first position.
struct BilinearEightSetup {
  alignas(32) std::int64_t uFirst[4], uSecond[4], vFirst[4], vSecond[4];
  std::int64_t uStep, vStep;
  std::int64_t u0, ux, uy, v0, vx, vy;
  std::int32_t topU, lastU, topV, lastV, rowStep;
  const std::uint32_t* src;
  const std::uint32_t* below;  // the row after src's, or src's own for a picture one pixel high
  bool narrow;                 // at most 256 texels wide and high: narrowTaps holds its taps
  // liveTaps8 of the picture, where findLiveTaps() made it.
  alignas(32) std::uint32_t liveRows[kLiveTapRows];
  bool live = false;

  BilinearEightSetup(const std::uint32_t* pixels, const TexelMap& m)
      : uStep(8 * m.ux),
        vStep(8 * m.vx),
        u0(m.u0),
        ux(m.ux),
        uy(m.uy),
        v0(m.v0),
        vx(m.vx),
        vy(m.vy),
        topU((m.w - 1) * 256),
        lastU(std::max(m.w - 2, 0)),
        topV((m.h - 1) * 256),
        lastV(std::max(m.h - 2, 0)),
        rowStep(1 | (m.w << 16)),
        src(pixels),
        below(pixels + (m.h > 1 ? m.w : 0)),
        narrow(m.w <= 256 && m.h <= 256) {
    constexpr std::int64_t kOffset = (std::int64_t{1} << 62) + (std::int64_t{1} << 23);
    constexpr int kFirst[4] = {0, 1, 4, 5}, kSecond[4] = {2, 3, 6, 7};
    for (int i = 0; i < 4; ++i) {
      uFirst[i] = kFirst[i] * m.ux + kOffset;
      uSecond[i] = kSecond[i] * m.ux + kOffset;
      vFirst[i] = kFirst[i] * m.vx + kOffset;
      vSecond[i] = kSecond[i] * m.vx + kOffset;
    }
  }

  // For a picture of w x h texels (the map's): its live taps, where it is
  // small enough for the table.
  void findLiveTaps(int w, int h) {
    live = fitsLiveTaps(w, h);
    if (live) liveTaps8(src, w, h, liveRows);
  }
};

namespace lanes8 {

// The setup's constants in vector form, made once per call so that a
// drawing's runs keep them in registers.
struct Constants {
  __m256i topU, lastU, topV, lastV, top, last, rowStep, factors, liveLow, liveHigh;
};
ARCADE_INLINE_AVX2 Constants constants(const BilinearEightSetup& s, const Tint4& tint) {
  return {_mm256_set1_epi32(s.topU),
          _mm256_set1_epi32(s.lastU),
          _mm256_set1_epi32(s.topV),
          _mm256_set1_epi32(s.lastV),
          _mm256_setr_epi16(static_cast<short>(s.topU), static_cast<short>(s.topU), static_cast<short>(s.topU),
                            static_cast<short>(s.topU), static_cast<short>(s.topV), static_cast<short>(s.topV),
                            static_cast<short>(s.topV), static_cast<short>(s.topV), static_cast<short>(s.topU),
                            static_cast<short>(s.topU), static_cast<short>(s.topU), static_cast<short>(s.topU),
                            static_cast<short>(s.topV), static_cast<short>(s.topV), static_cast<short>(s.topV),
                            static_cast<short>(s.topV)),
          _mm256_setr_epi16(static_cast<short>(s.lastU), static_cast<short>(s.lastU), static_cast<short>(s.lastU),
                            static_cast<short>(s.lastU), static_cast<short>(s.lastV), static_cast<short>(s.lastV),
                            static_cast<short>(s.lastV), static_cast<short>(s.lastV), static_cast<short>(s.lastU),
                            static_cast<short>(s.lastU), static_cast<short>(s.lastU), static_cast<short>(s.lastU),
                            static_cast<short>(s.lastV), static_cast<short>(s.lastV), static_cast<short>(s.lastV),
                            static_cast<short>(s.lastV)),
          _mm256_set1_epi32(s.rowStep),
          _mm256_broadcastsi128_si256(tint.factors),
          s.live ? _mm256_load_si256(reinterpret_cast<const __m256i*>(s.liveRows)) : _mm256_setzero_si256(),
          s.live ? _mm256_load_si256(reinterpret_cast<const __m256i*>(s.liveRows + 8)) : _mm256_setzero_si256()};
}

// Whether any lane of `lanes` (all ones or zero) holds a tap whose bit in
// the live rows of c is set: row and col the taps' first row and column.
ARCADE_INLINE_AVX2 bool anyLive(__m256i row, __m256i col, __m256i lanes, const Constants& c) {
  // Rows 8 to 15 from the second register, told apart by bit 3 of the row.
  const __m256 words = _mm256_blendv_ps(_mm256_castsi256_ps(_mm256_permutevar8x32_epi32(c.liveLow, row)),
                                        _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(c.liveHigh, row)),
                                        _mm256_castsi256_ps(_mm256_slli_epi32(row, 28)));
  const __m256i bit = _mm256_srlv_epi32(_mm256_castps_si256(words), col);
  return !_mm256_testz_si256(bit, _mm256_and_si256(lanes, _mm256_set1_epi32(1)));
}

// The eight pixels from d (Whole), or the first `left` of them: the lanes
// past the run take positions that the taps clamp into the picture, and
// are not written.
template <int Mode, bool Tinted, bool Whole, bool Narrow, bool Live>
ARCADE_INLINE_AVX2 void group(std::uint32_t* d, int left, const BilinearEightSetup& s, const Constants& c,
                              const Positions& us, const Positions& vs) {
  const __m256i mask = Whole ? _mm256_set1_epi32(-1) : firstLanes(left);
  __m256i col, wx, row, wy;
  if constexpr (Narrow) {
    __m256i first;
    narrowTaps(rounded(us), rounded(vs), c.top, c.last, first, wx);
    col = _mm256_unpacklo_epi16(first, _mm256_setzero_si256());
    row = _mm256_unpackhi_epi16(first, _mm256_setzero_si256());
  } else {
    taps(rounded(us), c.topU, c.lastU, col, wx);
    taps(rounded(vs), c.topV, c.lastV, row, wy);
  }
  if constexpr (Live) {
    // Lanes past the run are not written, so they need not be looked at.
    if (!anyLive(row, col, mask, c)) return;
  }
  const __m256i at =
      _mm256_permutevar8x32_epi32(_mm256_madd_epi16(_mm256_or_si256(col, _mm256_slli_epi32(row, 16)), c.rowStep),
                                  _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7));
  const __m128i atA = _mm256_castsi256_si128(at), atB = _mm256_extracti128_si256(at, 1);
  __m256i nearA, nearB, farA, farB;
  gatherPairs(s.src, atA, atB, nearA, nearB);
  gatherPairs(s.below, atA, atB, farA, farB);
  if constexpr (kSkipsClear<Mode> && !Live) {
    if (allClear(_mm256_or_si256(_mm256_or_si256(nearA, nearB), _mm256_or_si256(farA, farB)))) return;
  }
  __m256i wxA, wxB, wyA, wyB;
  if constexpr (Narrow) {
    wxA = spreadNarrow<0>(wx);
    wxB = spreadNarrow<4>(wx);
    wyA = spreadNarrow<8>(wx);
    wyB = spreadNarrow<12>(wx);
  } else {
    spreadWeights(wx, wxA, wxB);
    spreadWeights(wy, wyA, wyB);
  }
  putWide<Mode, Tinted, Whole>(d, mask, mixPairs(nearA, farA, wxA, wyA), mixPairs(nearB, farB, wxB, wyB), c.factors);
}

template <int Mode, bool Tinted, bool Narrow, bool Live>
ARCADE_INLINE_AVX2 void run(std::uint32_t* d, int n, const BilinearEightSetup& s, const Constants& c, std::int64_t u,
                            std::int64_t v) {
  Positions us = positions(u, s.uFirst, s.uSecond, s.uStep), vs = positions(v, s.vFirst, s.vSecond, s.vStep);
  int k = 0;
  for (; k + 8 <= n; k += 8, advance(us), advance(vs)) group<Mode, Tinted, true, Narrow, Live>(d + k, 8, s, c, us, vs);
  if (k < n) group<Mode, Tinted, false, Narrow, Live>(d + k, n - k, s, c, us, vs);
}

template <int Mode, bool Tinted, bool Narrow, bool Live>
ARCADE_INLINE_AVX2 void runs(std::uint32_t* pixels, std::size_t stride, const PixelRun* batch, int count,
                             const BilinearEightSetup& s, const Constants& c) {
  for (int i = 0; i < count; ++i) {
    const PixelRun r = batch[i];
    run<Mode, Tinted, Narrow, Live>(pixels + static_cast<std::size_t>(r.y) * stride + r.x0, r.x1 - r.x0, s, c,
                                    s.u0 + r.x0 * s.ux + r.y * s.uy, s.v0 + r.x0 * s.vx + r.y * s.vy);
  }
}

}  // namespace lanes8

template <int Mode, bool Tinted>
ARCADE_AVX2 void bilinearRun8(std::uint32_t* d, int n, const BilinearEightSetup& s, std::int64_t u, std::int64_t v,
                              const Tint4& tint) {
  const lanes8::Constants c = lanes8::constants(s, tint);
  if (s.narrow) return lanes8::run<Mode, Tinted, true, false>(d, n, s, c, u, v);
  lanes8::run<Mode, Tinted, false, false>(d, n, s, c, u, v);
}

// bilinearRun8 for each of count runs of the drawing on `pixels` (rows
// `stride` words apart), each from its own first position.
template <int Mode, bool Tinted>
ARCADE_AVX2 void bilinearRuns8(std::uint32_t* pixels, std::size_t stride, const PixelRun* runs, int count,
                               const BilinearEightSetup& s, const Tint4& tint) {
  const lanes8::Constants c = lanes8::constants(s, tint);
  if constexpr (kSkipsClear<Mode>) {
    // Pictures with live taps are narrow.
    if (s.live) return lanes8::runs<Mode, Tinted, true, true>(pixels, stride, runs, count, s, c);
  }
  if (s.narrow) return lanes8::runs<Mode, Tinted, true, false>(pixels, stride, runs, count, s, c);
  lanes8::runs<Mode, Tinted, false, false>(pixels, stride, runs, count, s, c);
}

}  // namespace plat

#endif
