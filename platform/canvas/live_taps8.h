// live_taps8.h — which bilinear taps of a small picture mix any texel with
// an opacity, as one word of bits a row, made with AVX2.
//
// Contract
//   liveTaps8(texels, w, h, rows), for a picture of w x h texels with
//   fitsLiveTaps(w, h), sets bit c of rows[r] (r < h, c < w) when any of the
//   four texels a tap with first row r and first column c mixes has an
//   opacity: those of rows r and r + 1 (r alone for a picture one texel
//   high), columns c and c + 1, the ones past the picture's last row or
//   column counting as clear; the other bits and words are clear. A tap
//   whose bit is clear mixes four clear texels, so where the blend leaves a
//   pixel unchanged at opacity 0 (kSkipsClear) its pixel needs no texel
//   fetched. Exists where ARCADE_LANES8 and runs only where imageLanes()
//   allows eight.
#pragma once

#include "canvas/image_lanes.h"

#if ARCADE_LANES8
#include <immintrin.h>

#include <cstdint>

#include "canvas/pixel_lanes8.h"

namespace plat {

// A word a row, the words in two registers.
constexpr int kLiveTapRows = 16;
constexpr bool fitsLiveTaps(int w, int h) { return w >= 1 && w <= 32 && h >= 1 && h <= kLiveTapRows; }

namespace lanes8 {

// The lanes of a row of n (1 to 32) texels, in four registers of eight.
struct RowLanes {
  __m256i lanes[4];
  int count;
};
ARCADE_INLINE_AVX2 RowLanes rowLanes(int n) {
  return {{firstLanes(n), firstLanes(n - 8), firstLanes(n - 16), firstLanes(n - 24)}, n};
}

// Bit k: texel k of the row from p (those `lanes` keeps) has an opacity.
ARCADE_INLINE_AVX2 std::uint32_t opaqueBits(const std::uint32_t* p, const RowLanes& lanes) {
  // Lanes past the row read nothing, and read as clear; p stands for the
  // address of a register's worth that lies wholly past it.
  __m256i alpha[4];
  for (int i = 0; i < 4; ++i)
    alpha[i] = _mm256_srli_epi32(load<false>(8 * i < lanes.count ? p + 8 * i : p, lanes.lanes[i]), 24);
  // The packs interleave groups of four texels; the permutation puts them
  // back in order.
  const __m256i bytes = _mm256_permutevar8x32_epi32(
      _mm256_packus_epi16(_mm256_packus_epi32(alpha[0], alpha[1]), _mm256_packus_epi32(alpha[2], alpha[3])),
      _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
  return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_setzero_si256())));
}

}  // namespace lanes8

ARCADE_AVX2 inline void liveTaps8(const std::uint32_t* texels, int w, int h, std::uint32_t* rows) {
  const lanes8::RowLanes lanes = lanes8::rowLanes(w);
  std::uint32_t above = lanes8::opaqueBits(texels, lanes);
  for (int r = 0; r < kLiveTapRows; ++r) {
    const std::uint32_t below = r + 1 < h ? lanes8::opaqueBits(texels + (r + 1) * w, lanes) : 0;
    const std::uint32_t either = r < h ? above | below : 0;
    rows[r] = either | (either >> 1);
    above = below;
  }
}

}  // namespace plat

#endif
