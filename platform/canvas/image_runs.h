// image_runs.h — one covered run of a drawn image: each pixel's texel chosen
// by the rules of sampler.h, tinted, and written through the blend.
//
// Contract
//   Every function here writes n destination pixels d[0 .. n-1] exactly as
//   put() would write each with the texel the sampler's rule picks for it;
//   the four-pixel paths (pixel_lanes.h) only make that faster.
//     nearestRun / bilinearRun: the general rules, for the run of row y that
//       starts at column x, under any placement; bilinearRun takes one,
//       four or eight pixels at a time as imageLanes() says, and
//       BilinearRuns does the same for the many runs of one drawing, one
//       run at a time or (drawAll) all of them.
//     copyRun: pixel k shows texel s[k * Step] (Step -1: a mirrored run).
//     mixRowsRun: pixel k mixes a[k * Step] with b[k * Step], weight 1..255
//       on b: the bilinear rule where the across weight is 0.
//   Modes that leave a pixel unchanged at opacity 0 skip clear texels.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "canvas/bilinear_eight.h"
#include "canvas/blend.h"
#include "canvas/image_lanes.h"
#include "canvas/pixel_lanes.h"
#include "canvas/sampler.h"

namespace plat {

// How image pixels are tinted when they are (Tinted): modulated by the
// drawing colour and the global alpha.
struct Tint {
  std::uint32_t color;  // 0x00RRGGBB
  std::uint32_t alpha;  // 0..255
#if ARCADE_LANES4
  Tint4 lanes;
  Tint(std::uint32_t c, std::uint32_t a) : color(c), alpha(a), lanes(c, a) {}
#else
  Tint(std::uint32_t c, std::uint32_t a) : color(c), alpha(a) {}
#endif
};

template <int Mode, bool Tinted>
ARCADE_INLINE void put(std::uint32_t& d, std::uint32_t texel, const Tint& tint) {
  if constexpr (Tinted) texel = modulate(texel, tint.color, tint.alpha);
  d = blend<Mode>(d, texel & 0x00FFFFFFu, texel >> 24);
}

#if ARCADE_LANES4
// Four texels as they lie in memory: a mirrored run's (Step -1) come last
// pixel first, and are turned round only when they are written, so that
// clear ones cost no shuffle.
template <int Step>
ARCADE_INLINE Pixels4 loadTexels4(const std::uint32_t* s) {
  return load4(Step > 0 ? s : s - 3);
}
template <int Step>
ARCADE_INLINE Pixels4 inPixelOrder(Pixels4 texels) {
  if constexpr (Step > 0) {
    return texels;
  } else {
    return {_mm_shuffle_epi32(texels.v, _MM_SHUFFLE(0, 1, 2, 3))};
  }
}
// The texels s[0], s[Step], ... of the first n (1 to 3) pixels, in pixel
// order, the other lanes zero (clear); reads nothing past them.
template <int Step>
ARCADE_INLINE Pixels4 loadTexelsPart(const std::uint32_t* s, int n) {
  const auto at = [s, n](int k) { return k < n ? static_cast<int>(s[k * Step]) : 0; };
  return {_mm_setr_epi32(at(0), at(1), at(2), 0)};
}

// The four pixels from d; texels as loadTexels4<Step> gives them.
template <int Mode, bool Tinted, int Step = 1>
ARCADE_INLINE void put4(std::uint32_t* d, Pixels4 texels, const Tint& tint) {
  if constexpr (Mode == kBlendAlpha && !Tinted) {
    // Masked pictures are mostly clear or opaque pixels, and their edges
    // meet whole groups of four seldom: one test sorts out all three.
    const int kinds = opacityKinds4(texels);
    if (kinds == kAllClear4) return;
    texels = inPixelOrder<Step>(texels);
    if (kinds == kAllOpaque4) return store4(d, texels);
    const Pixels4 dst = load4(d);
    if (clearOrOpaque4(kinds)) return store4(d, chooseOpaque4(dst, texels));
    store4(d, blend4<Mode>(dst, texels));
  } else {
    if constexpr (kSkipsClear<Mode>) {
      if (allClear4(texels)) return;
    }
    texels = inPixelOrder<Step>(texels);
    if constexpr (Tinted) {
      texels = tint4(texels, tint.lanes);
    } else if constexpr (Mode == kBlendAlpha) {
      if (allOpaque4(texels)) return store4(d, texels);
    }
    store4(d, blend4<Mode>(load4(d), texels));
  }
}

// put4 for the first n (1 to 3) pixels alone, texels in pixel order; the
// other lanes of texels are ignored and the pixels after d[n - 1] left as
// they are.
template <int Mode, bool Tinted>
ARCADE_INLINE void put4Part(std::uint32_t* d, int n, Pixels4 texels, const Tint& tint) {
  if constexpr (Mode == kBlendAlpha && !Tinted) {
    // The ignored lanes take part in the tests: they can only send the
    // pixels on a slower path that gives the same result.
    const int kinds = opacityKinds4(texels);
    if (kinds == kAllClear4) return;
    const Pixels4 dst = loadPart(d, n);
    if (clearOrOpaque4(kinds)) return storePart(d, n, chooseOpaque4(dst, texels));
    storePart(d, n, blend4<Mode>(dst, texels));
  } else {
    if constexpr (kSkipsClear<Mode>) {
      if (allClear4(texels)) return;
    }
    if constexpr (Tinted) texels = tint4(texels, tint.lanes);
    storePart(d, n, blend4<Mode>(loadPart(d, n), texels));
  }
}
#endif

#if ARCADE_LANES4
// Eight texels as loadTexels4<Step> gives them, four in each of first and
// second, written to the eight pixels from d when they are all clear or all
// opaque: true then, false (nothing written) otherwise. The alpha blend
// alone, untinted: the one mode and tint where an opaque texel is written
// as it is.
template <int Step>
ARCADE_INLINE bool putAlike8(std::uint32_t* d, Pixels4 first, Pixels4 second) {
  const int kinds = opacityKinds8(first, second);
  if (kinds == kAllClear4) return true;
  if (kinds != kAllOpaque4) return false;
  store4(d, inPixelOrder<Step>(first));
  store4(d + 4, inPixelOrder<Step>(second));
  return true;
}
#endif

template <int Mode, bool Tinted, int Step>
void copyRun(std::uint32_t* d, const std::uint32_t* s, int n, const Tint& tint) {
  int k = 0;
#if ARCADE_LANES4
  if constexpr (Mode == kBlendAlpha && !Tinted) {
    // Masked pictures have long stretches of clear or of opaque pixels.
    for (; k + 8 <= n; k += 8) {
      const Pixels4 first = loadTexels4<Step>(s + k * Step), second = loadTexels4<Step>(s + (k + 4) * Step);
      if (putAlike8<Step>(d + k, first, second)) continue;
      put4<Mode, Tinted, Step>(d + k, first, tint);
      put4<Mode, Tinted, Step>(d + k + 4, second, tint);
    }
  }
  for (; k + 4 <= n; k += 4) put4<Mode, Tinted, Step>(d + k, loadTexels4<Step>(s + k * Step), tint);
  if (k < n) put4Part<Mode, Tinted>(d + k, n - k, loadTexelsPart<Step>(s + k * Step, n - k), tint);
#else
  for (; k < n; ++k) put<Mode, Tinted>(d[k], s[k * Step], tint);
#endif
}

#if ARCADE_LANES4
// (a (256 - wy) + b wy + 128) >> 8: the exact mix of two rows with the
// across weight 0, lane by lane, so the texels may be in either order.
class RowMix4 {
 public:
  explicit RowMix4(std::uint32_t wy)
      : take_(_mm_set1_epi16(static_cast<short>(wy))), keep_(_mm_set1_epi16(static_cast<short>(256 - wy))) {}
  ARCADE_INLINE Pixels4 operator()(Pixels4 pa, Pixels4 pb) const {
    const __m128i zero = _mm_setzero_si128();
    const auto channels = [this](__m128i x, __m128i y) {
      return _mm_srli_epi16(
          _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, keep_), _mm_mullo_epi16(y, take_)), _mm_set1_epi16(128)), 8);
    };
    const __m128i lo = channels(_mm_unpacklo_epi8(pa.v, zero), _mm_unpacklo_epi8(pb.v, zero));
    const __m128i hi = channels(_mm_unpackhi_epi8(pa.v, zero), _mm_unpackhi_epi8(pb.v, zero));
    return {_mm_packus_epi16(lo, hi)};
  }

 private:
  __m128i take_, keep_;
};

// Four pixels mixing texels pa of one row with pb of the other, both as
// loadTexels4<Step> gives them.
template <int Mode, bool Tinted, int Step>
ARCADE_INLINE void mixPut4(std::uint32_t* d, Pixels4 pa, Pixels4 pb, const RowMix4& mix, const Tint& tint) {
  // Equal rows (the inside of a drawn rectangle) mix to themselves.
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(pa.v, pb.v)) == 0xFFFF) return put4<Mode, Tinted, Step>(d, pa, tint);
  if constexpr (kSkipsClear<Mode>) {
    if (allClear4({_mm_or_si128(pa.v, pb.v)})) return;
  }
  put4<Mode, Tinted, Step>(d, mix(pa, pb), tint);
}
#endif

template <int Mode, bool Tinted, int Step>
void mixRowsRun(std::uint32_t* d, const std::uint32_t* a, const std::uint32_t* b, int n, std::uint32_t wy,
                const Tint& tint) {
  int k = 0;
#if ARCADE_LANES4
  const RowMix4 mix(wy);
  if constexpr (Mode == kBlendAlpha && !Tinted) {
    // Eight at a time where the rows are equal and all clear or all opaque.
    for (; k + 8 <= n; k += 8) {
      const Pixels4 a0 = loadTexels4<Step>(a + k * Step), a1 = loadTexels4<Step>(a + (k + 4) * Step);
      const Pixels4 b0 = loadTexels4<Step>(b + k * Step), b1 = loadTexels4<Step>(b + (k + 4) * Step);
      const __m128i same = _mm_and_si128(_mm_cmpeq_epi32(a0.v, b0.v), _mm_cmpeq_epi32(a1.v, b1.v));
      if (_mm_movemask_epi8(same) == 0xFFFF && putAlike8<Step>(d + k, a0, a1)) continue;
      mixPut4<Mode, Tinted, Step>(d + k, a0, b0, mix, tint);
      mixPut4<Mode, Tinted, Step>(d + k + 4, a1, b1, mix, tint);
    }
  }
  for (; k + 4 <= n; k += 4)
    mixPut4<Mode, Tinted, Step>(d + k, loadTexels4<Step>(a + k * Step), loadTexels4<Step>(b + k * Step), mix, tint);
  // Two clear texels mix to a clear one, which these modes skip too.
  if (k < n)
    put4Part<Mode, Tinted>(
        d + k, n - k, mix(loadTexelsPart<Step>(a + k * Step, n - k), loadTexelsPart<Step>(b + k * Step, n - k)), tint);
#else
  for (; k < n; ++k) {
    const std::uint32_t ca = a[k * Step], cb = b[k * Step];
    if constexpr (kSkipsClear<Mode>) {
      if (((ca | cb) >> 24) == 0) continue;
    }
    put<Mode, Tinted>(d[k], mixBilinear(ca, ca, cb, cb, 0, wy), tint);
  }
#endif
}

template <int Mode, bool Tinted>
void nearestRun(std::uint32_t* d, int n, const std::uint32_t* src, const TexelMap& m, int x, int y, const Tint& tint) {
  std::int64_t u = m.u(x, y), v = m.v(x, y);
  for (int k = 0; k < n; ++k, u += m.ux, v += m.vx) {
    const std::size_t at = static_cast<std::size_t>(nearestIndex(v, m.h)) * m.w + nearestIndex(u, m.w);
    put<Mode, Tinted>(d[k], src[at], tint);
  }
}

#if ARCADE_LANES4
// Positions of four neighbouring pixels of a row in 64-bit lanes, offset so
// that a logical shift yields each one's position in 1/256 pixel, rounded
// (bilinearTap before its clamp), in the low 32 bits.
class Positions4 {
 public:
  Positions4(std::int64_t p, std::int64_t step) {
    constexpr std::int64_t kOffset = (std::int64_t{1} << 62) + (std::int64_t{1} << 23);
    first_ = _mm_set_epi64x(p + step + kOffset, p + kOffset);
    second_ = _mm_set_epi64x(p + 3 * step + kOffset, p + 2 * step + kOffset);
    step_ = _mm_set1_epi64x(4 * step);
  }
  ARCADE_INLINE __m128i rounded() const {
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(_mm_srli_epi64(first_, 24)),
                                           _mm_castsi128_ps(_mm_srli_epi64(second_, 24)), _MM_SHUFFLE(2, 0, 2, 0)));
  }
  ARCADE_INLINE void next() {
    first_ = _mm_add_epi64(first_, step_);
    second_ = _mm_add_epi64(second_, step_);
  }

 private:
  __m128i first_, second_, step_;
};

// bilinearTap of four positions: the first pixel and its neighbour's
// weight; top = (size - 1) * 256 and last = max(size - 2, 0) in every lane.
ARCADE_INLINE void taps4(__m128i q, __m128i top, __m128i last, __m128i& first, __m128i& weight) {
  q = _mm_andnot_si128(_mm_cmpgt_epi32(_mm_setzero_si128(), q), q);
  const __m128i over = _mm_cmpgt_epi32(q, top);
  q = _mm_or_si128(_mm_and_si128(over, top), _mm_andnot_si128(over, q));
  first = _mm_srai_epi32(q, 8);
  first = _mm_add_epi32(first, _mm_cmpgt_epi32(first, last));  // the last pixel: one back, weight 256
  weight = _mm_sub_epi32(q, _mm_slli_epi32(first, 8));
}

// taps4 of both coordinates at once, for a picture at most 128 texels wide
// and high, whose clamped positions fit signed 16-bit lanes: u and v the
// rounded positions of the four pixels, top and last taps4's clamps of u in
// words 0 to 3 and those of v in words 4 to 7, as first and weight then
// hold the taps. The pack saturates a position beyond the picture to one
// that the clamps bound as they bound it; the last pixel's step back is
// the minimum with last.
ARCADE_INLINE void narrowTaps4(__m128i u, __m128i v, __m128i top, __m128i last, __m128i& first, __m128i& weight) {
  const __m128i q = _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(u, v), _mm_setzero_si128()), top);
  first = _mm_min_epi16(_mm_srli_epi16(q, 8), last);
  weight = _mm_sub_epi16(q, _mm_slli_epi16(first, 8));
}

// Weights of pixels 0, 1 (or 2, 3) spread over their four channels' lanes.
ARCADE_INLINE void spreadWeights(__m128i weight, __m128i& pair01, __m128i& pair23) {
  const __m128i words = _mm_packs_epi32(weight, weight);
  const __m128i doubled = _mm_unpacklo_epi16(words, words);
  pair01 = _mm_unpacklo_epi32(doubled, doubled);
  pair23 = _mm_unpackhi_epi32(doubled, doubled);
}

// The exact mix (mixBilinear) of two pixels from their neighbours: near =
// [c00, c10] of pixel 0 then pixel 1 as loaded, far = [c01, c11] alike.
ARCADE_INLINE __m128i mixPair(__m128i near, __m128i far, __m128i takeX, __m128i takeY) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256), low = _mm_set1_epi16(255);
  const __m128i keepX = _mm_sub_epi16(full, takeX), keepY = _mm_sub_epi16(full, takeY);
  const auto across = [&](__m128i pairs) {
    const __m128i byColumn = _mm_shuffle_epi32(pairs, _MM_SHUFFLE(3, 1, 2, 0));  // c0 of both, c1 of both
    return _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(byColumn, zero), keepX),
                         _mm_mullo_epi16(_mm_unpackhi_epi8(byColumn, zero), takeX));
  };
  const __m128i top = across(near), bottom = across(far);  // <= 65280 a lane
  const __m128i a =
      _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(top, 8), keepY), _mm_mullo_epi16(_mm_srli_epi16(bottom, 8), takeY));
  const __m128i b = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(top, low), keepY),
                                  _mm_mullo_epi16(_mm_and_si128(bottom, low), takeY));
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(a, _mm_srli_epi16(b, 8)), _mm_set1_epi16(128)), 8);
}

// What the four-pixel runs of one drawing share, worked out once: the
// picture, its clamps and rows, and the steps along a row.
struct BilinearFourSetup {
  const std::uint32_t* src;
  int down;  // words to the next row, 0 for a picture one pixel high
  std::int64_t ux, vx;
  __m128i topU, lastU, topV, lastV, rowStep;
  bool narrow;        // at most 128 texels wide and high: narrowTaps4 holds its taps
  __m128i top, last;  // narrowTaps4's clamps

  BilinearFourSetup(const std::uint32_t* pixels, const TexelMap& m)
      : src(pixels),
        down(m.h > 1 ? m.w : 0),
        ux(m.ux),
        vx(m.vx),
        topU(_mm_set1_epi32((m.w - 1) * 256)),
        lastU(_mm_set1_epi32(std::max(m.w - 2, 0))),
        topV(_mm_set1_epi32((m.h - 1) * 256)),
        lastV(_mm_set1_epi32(std::max(m.h - 2, 0))),
        rowStep(_mm_set1_epi32(1 | (m.w << 16))),
        narrow(m.w <= 128 && m.h <= 128),
        top(_mm_packs_epi32(topU, topV)),
        last(_mm_packs_epi32(lastU, lastV)) {}
};

// The bilinear rule four pixels at a time along a row, from the positions of
// the run's first pixel; w >= 2 and the map moderate, and the setup narrow
// where Narrow.
template <int Mode, bool Tinted, bool Narrow>
class BilinearFour {
 public:
  BilinearFour(const BilinearFourSetup& s, std::int64_t u, std::int64_t v, const Tint& tint)
      : s_(s), us_(u, s.ux), vs_(v, s.vx), tint_(tint) {}

  ARCADE_INLINE void next() {
    us_.next();
    vs_.next();
  }

  // The four pixels from out, or the first n of them.
  ARCADE_INLINE void draw(std::uint32_t* out, int n = 4) const {
    // Wide: columns in col, rows in row, weights in wx and wy; narrow:
    // columns and rows in col, weights in wx.
    __m128i col, wx, row, wy, place;  // place: each pixel's column and row in 16-bit lanes
    if constexpr (Narrow) {
      narrowTaps4(us_.rounded(), vs_.rounded(), s_.top, s_.last, col, wx);
      place = _mm_unpacklo_epi16(col, _mm_unpackhi_epi64(col, col));
    } else {
      taps4(us_.rounded(), s_.topU, s_.lastU, col, wx);
      taps4(vs_.rounded(), s_.topV, s_.lastV, row, wy);
      place = _mm_or_si128(col, _mm_slli_epi32(row, 16));
    }
    alignas(16) std::int32_t at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_madd_epi16(place, s_.rowStep));
    const std::uint32_t* src = s_.src;
    const auto pairs = [src, &at](int i, int offset) {
      return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + at[i] + offset));
    };
    const int down = s_.down;
    const __m128i near01 = _mm_unpacklo_epi64(pairs(0, 0), pairs(1, 0));
    const __m128i near23 = _mm_unpacklo_epi64(pairs(2, 0), pairs(3, 0));
    const __m128i far01 = _mm_unpacklo_epi64(pairs(0, down), pairs(1, down));
    const __m128i far23 = _mm_unpacklo_epi64(pairs(2, down), pairs(3, down));
    if constexpr (kSkipsClear<Mode>) {
      if (allClear4({_mm_or_si128(_mm_or_si128(near01, near23), _mm_or_si128(far01, far23))})) return;
    }
    __m128i wx01, wx23, wy01, wy23;
    if constexpr (Narrow) {
      const __m128i across = _mm_unpacklo_epi16(wx, wx), down = _mm_unpackhi_epi16(wx, wx);
      wx01 = _mm_unpacklo_epi32(across, across);
      wx23 = _mm_unpackhi_epi32(across, across);
      wy01 = _mm_unpacklo_epi32(down, down);
      wy23 = _mm_unpackhi_epi32(down, down);
    } else {
      spreadWeights(wx, wx01, wx23);
      spreadWeights(wy, wy01, wy23);
    }
    const __m128i mixed = _mm_packus_epi16(mixPair(near01, far01, wx01, wy01), mixPair(near23, far23, wx23, wy23));
    if (n == 4)
      put4<Mode, Tinted>(out, {mixed}, tint_);
    else
      put4Part<Mode, Tinted>(out, n, {mixed}, tint_);
  }

 private:
  const BilinearFourSetup& s_;
  Positions4 us_, vs_;
  const Tint& tint_;
};
#endif

// The bilinear runs of one drawing, with what they share worked out once:
// runs(d, n, x, y) draws the run of row y from column x.
template <int Mode, bool Tinted>
class BilinearRuns {
 public:
  BilinearRuns(const std::uint32_t* src, const TexelMap& m, const Tint& tint)
      : src_(src),
        m_(m),
        tint_(tint),
        lanes_(m.moderate && m.w > 1 ? imageLanes() : ImageLanes::kOne)
#if ARCADE_LANES8
        ,
        eight_(src, m)
#endif
  {
  }

  // Where eight pixels are drawn at a time and the blend leaves a pixel as
  // it was at opacity 0: drawAll skips, without fetching their texels, the
  // groups of pixels whose taps all mix clear texels only (the picture's
  // live taps worked out once its first run is to be drawn).
  void skipClearTaps() {
#if ARCADE_LANES8
    skipClear_ = true;
#endif
  }

  // Every run forEachRun(span) hands span(y, x0, x1), on the rows of
  // `pixels`, `stride` words apart.
  template <class ForEachRun>
  void drawAll(std::uint32_t* pixels, std::size_t stride, const ForEachRun& forEachRun) {
#if ARCADE_LANES8
    if (lanes_ == ImageLanes::kEight) {
      // Runs go to the eight-pixel loop in batches, which keeps what they
      // share in its registers across them.
      constexpr int kBatch = 64;
      PixelRun batch[kBatch];
      int count = 0;
      const auto flush = [&] {
        if constexpr (kSkipsClear<Mode>) {
          if (skipClear_) {
            eight_.findLiveTaps(m_.w, m_.h);
            skipClear_ = false;
          }
        }
        bilinearRuns8<Mode, Tinted>(pixels, stride, batch, count, eight_, tint_.lanes);
        count = 0;
      };
      forEachRun([&](int y, int x0, int x1) {
        batch[count++] = {y, x0, x1};
        if (count == kBatch) flush();
      });
      if (count > 0) flush();
      return;
    }
#endif
#if ARCADE_LANES4
    if (lanes_ == ImageLanes::kFour) {
      const BilinearFourSetup four(src_, m_);
      forEachRun([&](int y, int x0, int x1) { fourAtATime(four, pixels + y * stride + x0, x1 - x0, x0, y); });
      return;
    }
#endif
    forEachRun([&](int y, int x0, int x1) { (*this)(pixels + y * stride + x0, x1 - x0, x0, y); });
  }

  void operator()(std::uint32_t* d, int n, int x, int y) const {
    const std::int64_t u = m_.u(x, y), v = m_.v(x, y);
#if ARCADE_LANES8
    if (lanes_ == ImageLanes::kEight) return bilinearRun8<Mode, Tinted>(d, n, eight_, u, v, tint_.lanes);
#endif
#if ARCADE_LANES4
    if (lanes_ == ImageLanes::kFour) return fourAtATime(BilinearFourSetup(src_, m_), d, n, x, y);
#endif
    onePixelAtATime(d, n, u, v);
  }

 private:
#if ARCADE_LANES4
  void fourAtATime(const BilinearFourSetup& setup, std::uint32_t* d, int n, int x, int y) const {
    if (setup.narrow) return fourAtATime<true>(setup, d, n, x, y);
    fourAtATime<false>(setup, d, n, x, y);
  }
  template <bool Narrow>
  ARCADE_INLINE void fourAtATime(const BilinearFourSetup& setup, std::uint32_t* d, int n, int x, int y) const {
    BilinearFour<Mode, Tinted, Narrow> four(setup, m_.u(x, y), m_.v(x, y), tint_);
    int k = 0;
    for (; k + 4 <= n; k += 4, four.next()) four.draw(d + k);
    // The last one to three pixels too: the lanes past the run sample
    // positions that the taps clamp into the picture, and are not written.
    if (k < n) four.draw(d + k, n - k);
  }
#endif

  void onePixelAtATime(std::uint32_t* d, int n, std::int64_t u, std::int64_t v) const {
    const int w = m_.w, h = m_.h;
    const int across = w > 1 ? 1 : 0, down = h > 1 ? w : 0;
    for (int k = 0; k < n; ++k, u += m_.ux, v += m_.vx) {
      const Tap tu = bilinearTap(u, w), tv = bilinearTap(v, h);
      const std::uint32_t* p = src_ + static_cast<std::size_t>(tv.first) * w + tu.first;
      const std::uint32_t c00 = p[0], c10 = p[across], c01 = p[down], c11 = p[down + across];
      if constexpr (kSkipsClear<Mode>) {
        if (((c00 | c10 | c01 | c11) >> 24) == 0) continue;
      }
      put<Mode, Tinted>(
          d[k],
          mixBilinear(c00, c10, c01, c11, static_cast<std::uint32_t>(tu.weight), static_cast<std::uint32_t>(tv.weight)),
          tint_);
    }
  }

  const std::uint32_t* src_;
  const TexelMap& m_;
  const Tint& tint_;
  ImageLanes lanes_;
#if ARCADE_LANES8
  bool skipClear_ = false;
  BilinearEightSetup eight_;
#endif
};

template <int Mode, bool Tinted>
void bilinearRun(std::uint32_t* d, int n, const std::uint32_t* src, const TexelMap& m, int x, int y, const Tint& tint) {
  BilinearRuns<Mode, Tinted>(src, m, tint)(d, n, x, y);
}

}  // namespace plat
