// pixel_lanes8.h — eight pixels at a time with AVX2: the tint and the blends
// of pixel_lanes.h on 256-bit registers, for the eight-pixel image loops.
//
// Contract
//   Exists where ARCADE_LANES8 (image_lanes.h). Every function is compiled
//   for AVX2 alone (ARCADE_AVX2, ARCADE_INLINE_AVX2), so nothing of it
//   reaches other code, and may run only where imageLanes() allows eight.
//   Each gives, lane by lane, what its four-pixel namesake of pixel_lanes.h
//   gives (and so what blend.h's rule gives), on two groups of four at once:
//     load / store<Whole>: all eight pixels, or those a mask keeps (the
//       others read as 0 and are never written);
//     tint: modulate() of eight pixels by Tint4's factors;
//     blendHalf / blend<Mode>: blend4 on eight pixels;
//     reversed: the eight pixels in the other order (a mirrored run's
//       texels, loaded as they lie in memory).
#pragma once

#include "canvas/image_lanes.h"

#if ARCADE_LANES8
#include <immintrin.h>

#include <cstdint>

#include "canvas/blend.h"
#include "canvas/pixel_lanes.h"

#define ARCADE_AVX2 [[gnu::target("avx2")]]
#define ARCADE_INLINE_AVX2 [[gnu::target("avx2"), gnu::always_inline]] inline

namespace plat {
namespace lanes8 {

ARCADE_INLINE_AVX2 __m256i alphaBytes() { return _mm256_set1_epi32(static_cast<int>(0xFF000000u)); }
ARCADE_INLINE_AVX2 bool allClear(__m256i x) { return _mm256_testz_si256(x, alphaBytes()) != 0; }
ARCADE_INLINE_AVX2 bool allOpaque(__m256i x) { return _mm256_testc_si256(x, alphaBytes()) != 0; }

// The first n (0 to 8) lanes.
ARCADE_INLINE_AVX2 __m256i firstLanes(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

template <bool Whole>
ARCADE_INLINE_AVX2 __m256i load(const std::uint32_t* d, __m256i mask) {
  if constexpr (Whole) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
  return _mm256_maskload_epi32(reinterpret_cast<const int*>(d), mask);
}
template <bool Whole>
ARCADE_INLINE_AVX2 void store(std::uint32_t* d, __m256i mask, __m256i x) {
  if constexpr (Whole)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), x);
  else
    _mm256_maskstore_epi32(reinterpret_cast<int*>(d), mask, x);
}

ARCADE_INLINE_AVX2 __m256i reversed(__m256i x) {
  return _mm256_permutevar8x32_epi32(x, _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
}

// div255x8 of pixel_lanes.h on sixteen lanes.
ARCADE_INLINE_AVX2 __m256i div255(__m256i x) {
  x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// tint4 of pixel_lanes.h; factors holds Tint4's factors in both halves.
ARCADE_INLINE_AVX2 __m256i tint(__m256i x, __m256i factors) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(x, zero), factors));
  const __m256i hi = div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(x, zero), factors));
  return _mm256_packus_epi16(lo, hi);
}
ARCADE_INLINE_AVX2 __m256i tintFactors(const Tint4& t) { return _mm256_broadcastsi128_si256(t.factors); }

// Each pixel's opacity (the fourth of its 16-bit lanes) in all four of its
// lanes: by two shuffles, or by one (Bytes) that needs its control in a
// register, which pays where a loop has one to spare.
template <bool Bytes = false>
ARCADE_INLINE_AVX2 __m256i opacityLanes(__m256i src) {
  if constexpr (Bytes)
    return _mm256_shuffle_epi8(src, _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7,
                                                     6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15));
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// blendHalf of pixel_lanes.h.
template <int Mode, bool Bytes = false>
ARCADE_INLINE_AVX2 __m256i blendHalf(__m256i dst, __m256i src) {
  const __m256i o = opacityLanes<Bytes>(src);
  if constexpr (Mode == kBlendAlpha) {
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), o);
    return div255(_mm256_add_epi16(_mm256_mullo_epi16(src, o), _mm256_mullo_epi16(dst, keep)));
  } else if constexpr (Mode == kBlendAdd) {
    return div255(_mm256_mullo_epi16(src, o));
  } else {
    return div255(_mm256_mullo_epi16(src, dst));
  }
}

// blend4 of pixel_lanes.h.
template <int Mode>
ARCADE_INLINE_AVX2 __m256i blend(__m256i dst, __m256i src) {
  const __m256i opaque = alphaBytes();
  if constexpr (Mode == kBlendAlphaTest) {
    const __m256i take = _mm256_srai_epi32(src, 31);
    return _mm256_or_si256(_mm256_and_si256(take, _mm256_or_si256(src, opaque)), _mm256_andnot_si256(take, dst));
  } else if constexpr (Mode == kBlendAlpha || Mode == kBlendAdd || Mode == kBlendMultiply) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = blendHalf<Mode>(_mm256_unpacklo_epi8(dst, zero), _mm256_unpacklo_epi8(src, zero));
    const __m256i hi = blendHalf<Mode>(_mm256_unpackhi_epi8(dst, zero), _mm256_unpackhi_epi8(src, zero));
    __m256i out = _mm256_packus_epi16(lo, hi);
    if constexpr (Mode == kBlendAdd) out = _mm256_adds_epu8(out, dst);
    return _mm256_or_si256(out, opaque);
  } else {
    return _mm256_or_si256(src, opaque);
  }
}

}  // namespace lanes8
}  // namespace plat

#endif
