// pixel_lanes.h — four pixels at a time where the target has SSE2 (part of
// every x86-64) or WebAssembly SIMD, one at a time elsewhere; all give the
// same pixels.
//
// Contract
//   ARCADE_LANES4 is 1 where the four-pixel operations exist (x86-64, and
//   WebAssembly built with -msimd128 -msse2, where Emscripten turns each SSE2
//   operation used here into its one matching SIMD instruction; unless
//   ARCADE_PORTABLE asks for the build of a target without SSE2, which the
//   tests use to check that both agree); code that uses them keeps a
//   pixel-at-a-time path for the rest of a run and for the other targets.
//   Only SSE2 is translated for WebAssembly: wider x86 paths stay off it.
//   The opacity tests take WebAssembly's own instructions there, where the
//   SSE2 form would cost several (the replays hold them to the same frames).
//   fillRun writes one word into a run of pixels with the widest stores the
//   build's baseline has (the word given as is, or as fillWord(word) made once for many
//   runs); RunBlend<Mode>(rgb, opacity)(p, n), made once for many runs, or
//   blendRun<Mode>(p, n, rgb, opacity) blends one colour and opacity into a
//   run as blend<Mode> blends each pixel, and writes no other pixel
//   (run_writer.h picks between them for a shape). fillArea writes one
//   word into a run as long as a screen, as fillRun would. With ARCADE_LANES4:
//     Pixels4 holds four pixels 0xAARRGGBB, load4 / store4 move them;
//     tint4 multiplies each channel by a factor 0..255 of Tint4 and rounds
//     as modulate() does; blend4<Mode> blends four source pixels (opacity in
//     the top byte) onto four destination words exactly as blend<Mode> does
//     each; allClear4 / allOpaque4 test the four opacities, opacityKinds4
//     does both at once (opacityKinds8 for eight), and chooseOpaque4 blends four pixels that are each
//     clear or opaque as the alpha blend does, without its arithmetic.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "canvas/blend.h"

#if defined(__wasm_simd128__) && !defined(__SSE2__) && !defined(ARCADE_PORTABLE)
// Without -msse2 the browser build would quietly draw one pixel at a time.
#error "WebAssembly SIMD builds take the four-pixel paths through Emscripten's SSE2: compile with -msse2"
#endif

#if (defined(__SSE2__) || defined(_M_X64)) && !defined(ARCADE_PORTABLE)
#include <emmintrin.h>
#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif
#define ARCADE_LANES4 1
#else
#define ARCADE_LANES4 0
#endif

// The per-pixel helpers of hot loops: compilers weigh them one by one and
// may otherwise call them for every pixel.
#if defined(_MSC_VER) && !defined(__clang__)
#define ARCADE_INLINE __forceinline
#else
#define ARCADE_INLINE [[gnu::always_inline]] inline
#endif

namespace plat {

#if ARCADE_LANES4

struct Pixels4 {
  __m128i v;
};

ARCADE_INLINE Pixels4 load4(const std::uint32_t* p) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))}; }
ARCADE_INLINE void store4(std::uint32_t* p, Pixels4 x) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), x.v); }
// Pixels p[0], p[-1], p[-2], p[-3]: a mirrored run.
ARCADE_INLINE Pixels4 load4Backward(const std::uint32_t* p) {
  return {_mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 3)), _MM_SHUFFLE(0, 1, 2, 3))};
}

inline __m128i alphaBytes() { return _mm_set1_epi32(static_cast<int>(0xFF000000u)); }

// In WebAssembly the compiler turns a comparison of the opacity bytes with
// 0 or 255 into an unsigned comparison of the words, which the engine
// spells with four x86 instructions: the tests there ask instead whether
// any bit of a mask is set, or compare the opacities as signed bytes.
ARCADE_INLINE bool allClear4(Pixels4 x) {
#ifdef __wasm_simd128__
  return !wasm_v128_any_true(wasm_v128_and(x.v, alphaBytes()));
#else
  const __m128i a = _mm_and_si128(x.v, alphaBytes());
  return _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF;
#endif
}
ARCADE_INLINE bool allOpaque4(Pixels4 x) {
#ifdef __wasm_simd128__
  return !wasm_v128_any_true(wasm_v128_andnot(alphaBytes(), x.v));
#else
  const __m128i a = _mm_and_si128(x.v, alphaBytes());
  return _mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaBytes())) == 0xFFFF;
#endif
}

// Both tests of four opacities in one mask: two bits of the low byte for
// each clear pixel, two of the high byte for each opaque one. The bits of
// a pixel move with it when the lanes are reordered, so the three tests
// below hold for four pixels in any order.
#ifdef __wasm_simd128__
// The opacities of clear and of opaque lanes a, b as signed words (0 and
// -1), in words 0 to 3 and 4 to 7, tested at once.
ARCADE_INLINE int signedOpacityKinds(__m128i a, __m128i b) {
  const v128_t words = wasm_i16x8_narrow_i32x4(wasm_i32x4_shr(a, 24), wasm_i32x4_shr(b, 24));
  return static_cast<int>(wasm_i8x16_bitmask(wasm_i16x8_eq(words, wasm_i16x8_const(0, 0, 0, 0, -1, -1, -1, -1))));
}
#endif
ARCADE_INLINE int opacityKinds4(Pixels4 x) {
#ifdef __wasm_simd128__
  return signedOpacityKinds(x.v, x.v);
#else
  const __m128i a = _mm_and_si128(x.v, alphaBytes());
  return _mm_movemask_epi8(_mm_packs_epi32(_mm_cmpeq_epi32(a, _mm_setzero_si128()), _mm_cmpeq_epi32(a, alphaBytes())));
#endif
}
constexpr int kAllClear4 = 0x00FF, kAllOpaque4 = 0xFF00;
// Eight opacities: kAllClear4 when all eight are clear, kAllOpaque4 when all
// are opaque, something else otherwise.
ARCADE_INLINE int opacityKinds8(Pixels4 x, Pixels4 y) {
#ifdef __wasm_simd128__
  // Clear where neither has an opacity bit set, opaque where both have all.
  return signedOpacityKinds(_mm_or_si128(x.v, y.v), _mm_and_si128(x.v, y.v));
#else
  const __m128i clear = _mm_and_si128(_mm_or_si128(x.v, y.v), alphaBytes());
  const __m128i opaque = _mm_and_si128(_mm_and_si128(x.v, y.v), alphaBytes());
  return _mm_movemask_epi8(
      _mm_packs_epi32(_mm_cmpeq_epi32(clear, _mm_setzero_si128()), _mm_cmpeq_epi32(opaque, alphaBytes())));
#endif
}
// Every pixel clear or opaque, none partly: the alpha blend of each is its
// own colour or the destination word, unmixed.
constexpr bool clearOrOpaque4(int kinds) { return ((kinds | (kinds >> 8)) & 0xFF) == 0xFF; }

// The opaque pixels of x over dst, the others of dst as they are: the alpha
// blend of four pixels that are each clear or opaque.
ARCADE_INLINE Pixels4 chooseOpaque4(Pixels4 dst, Pixels4 x) {
#ifdef __wasm_simd128__
  // Of a clear or opaque pixel the top bit alone tells which.
  return {wasm_v128_bitselect(x.v, dst.v, wasm_i32x4_shr(x.v, 31))};
#else
  const __m128i opaque = _mm_cmpeq_epi32(_mm_and_si128(x.v, alphaBytes()), alphaBytes());
  return {_mm_or_si128(_mm_and_si128(opaque, x.v), _mm_andnot_si128(opaque, dst.v))};
#endif
}

// The first n (1 to 3) pixels from p, the other lanes zero; storePart writes
// back the first n lanes alone.
ARCADE_INLINE Pixels4 loadPart(const std::uint32_t* p, int n) {
  const __m128i first =
      n >= 2 ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)) : _mm_cvtsi32_si128(static_cast<int>(p[0]));
  return {n == 3 ? _mm_unpacklo_epi64(first, _mm_cvtsi32_si128(static_cast<int>(p[2]))) : first};
}
ARCADE_INLINE void storePart(std::uint32_t* p, int n, Pixels4 x) {
  if (n >= 2) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), x.v);
    if (n == 3) p[2] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(x.v, x.v)));
  } else {
    p[0] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(x.v));
  }
}

// round(x / 255) in each 16-bit lane, for x <= 255 * 255: div255 of blend.h.
ARCADE_INLINE __m128i div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Channel factors in the order of a pixel's bytes: blue, green, red, alpha.
struct Tint4 {
  __m128i factors;  // two pixels' worth of 16-bit lanes
  Tint4(std::uint32_t color, std::uint32_t alpha)
      : factors(_mm_setr_epi16(static_cast<short>(color & 255), static_cast<short>((color >> 8) & 255),
                               static_cast<short>((color >> 16) & 255), static_cast<short>(alpha),
                               static_cast<short>(color & 255), static_cast<short>((color >> 8) & 255),
                               static_cast<short>((color >> 16) & 255), static_cast<short>(alpha))) {}
};

ARCADE_INLINE Pixels4 tint4(Pixels4 x, const Tint4& t) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(x.v, zero), t.factors));
  const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(x.v, zero), t.factors));
  return {_mm_packus_epi16(lo, hi)};
}

// One half (two pixels in 16-bit lanes) of the blend of src onto dst.
template <int Mode>
ARCADE_INLINE __m128i blendHalf(__m128i dst, __m128i src) {
  // Each pixel's opacity in all four of its lanes.
  const __m128i o = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  if constexpr (Mode == kBlendAlpha) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), o);
    return div255x8(_mm_add_epi16(_mm_mullo_epi16(src, o), _mm_mullo_epi16(dst, keep)));
  } else if constexpr (Mode == kBlendAdd) {
    return div255x8(_mm_mullo_epi16(src, o));  // added to dst, saturating, by the caller
  } else {
    return div255x8(_mm_mullo_epi16(src, dst));  // multiply
  }
}

template <int Mode>
ARCADE_INLINE Pixels4 blend4(Pixels4 dst, Pixels4 src) {
  const __m128i opaque = alphaBytes();
  if constexpr (Mode == kBlendAlphaTest) {
    const __m128i take = _mm_srai_epi32(src.v, 31);  // opacity >= 128
    return {_mm_or_si128(_mm_and_si128(take, _mm_or_si128(src.v, opaque)), _mm_andnot_si128(take, dst.v))};
  } else if constexpr (Mode == kBlendAlpha || Mode == kBlendAdd || Mode == kBlendMultiply) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = blendHalf<Mode>(_mm_unpacklo_epi8(dst.v, zero), _mm_unpacklo_epi8(src.v, zero));
    const __m128i hi = blendHalf<Mode>(_mm_unpackhi_epi8(dst.v, zero), _mm_unpackhi_epi8(src.v, zero));
    __m128i out = _mm_packus_epi16(lo, hi);
    if constexpr (Mode == kBlendAdd) out = _mm_adds_epu8(out, dst.v);
    return {_mm_or_si128(out, opaque)};
  } else {
    return {_mm_or_si128(src.v, opaque)};
  }
}

// The run filled with the word in every lane of v.
ARCADE_INLINE void fillRun(std::uint32_t* p, int n, __m128i v) {
  const auto put = [&v](std::uint32_t* at) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v); };
  // Runs of shapes are mostly short: whole 16-byte stores, the first and the
  // last overlapping their neighbours, beat loops over single words; the
  // stores between them are aligned.
  if (n >= 4) {
    std::uint32_t* const last = p + n - 4;
    put(p);
    auto* q = reinterpret_cast<std::uint32_t*>((reinterpret_cast<std::uintptr_t>(p) + 16) & ~std::uintptr_t{15});
    for (; q < last; q += 4) _mm_store_si128(reinterpret_cast<__m128i*>(q), v);
    put(last);
  } else if (n >= 2) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p + n - 2), v);
  } else if (n == 1) {
    *p = static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
  }
}

inline __m128i fillWord(std::uint32_t value) { return _mm_set1_epi32(static_cast<int>(value)); }
inline void fillRun(std::uint32_t* p, int n, std::uint32_t value) { fillRun(p, n, fillWord(value)); }

#else

inline std::uint32_t fillWord(std::uint32_t value) { return value; }
inline void fillRun(std::uint32_t* p, int n, std::uint32_t value) { std::fill_n(p, n, value); }

#endif

// A whole screen is far larger than the caches. Stores reach only part of
// the memory's speed there, and in WebAssembly far less, every pass of the
// loop paying the engine's checks; memcpy runs at the machine's full
// speed natively and in WebAssembly hands each large copy to the engine's own
// copy. So one stretch is stored and copied onward: 8192 words (32 KiB) stay
// in every target's first-level cache and make the copies few.
inline void fillArea(std::uint32_t* p, std::size_t n, std::uint32_t value) {
  constexpr std::size_t kStretch = 8192;
  const std::size_t first = std::min(n, kStretch);
  fillRun(p, static_cast<int>(first), value);
  for (std::size_t at = first; at < n; at += kStretch) std::memcpy(p + at, p, std::min(kStretch, n - at) * sizeof *p);
}

// Blends one colour and opacity into runs; made once for all the runs of a
// shape. For the alpha blend the source's part of every channel is the same
// in every pixel, so it is multiplied once here rather than per pixel.
template <int Mode>
class RunBlend {
 public:
#if ARCADE_LANES4
  RunBlend(std::uint32_t rgb, std::uint32_t opacity)
      : src_(_mm_set1_epi32(static_cast<int>(rgb | (opacity << 24)))),
        share_(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(rgb)), _mm_setzero_si128()),
                               _mm_set1_epi16(static_cast<short>(opacity)))),
        keep_(_mm_set1_epi16(static_cast<short>(255 - opacity))) {}

  ARCADE_INLINE void operator()(std::uint32_t* p, int n) const {
    int k = 0;
    for (; k + 4 <= n; k += 4) store4(p + k, blend(load4(p + k)));
    // The last one to three pixels of the run in one go too.
    if (k < n) storePart(p + k, n - k, blend(loadPart(p + k, n - k)));
  }

 private:
  ARCADE_INLINE Pixels4 blend(Pixels4 dst) const {
    if constexpr (Mode == kBlendAlpha) {
      const __m128i zero = _mm_setzero_si128();
      // src * o + dst * (255 - o), rounded as div255 rounds it, as blendHalf.
      const auto half = [this](__m128i d) { return div255x8(_mm_add_epi16(_mm_mullo_epi16(d, keep_), share_)); };
      const __m128i lo = half(_mm_unpacklo_epi8(dst.v, zero)), hi = half(_mm_unpackhi_epi8(dst.v, zero));
      return {_mm_or_si128(_mm_packus_epi16(lo, hi), alphaBytes())};
    } else {
      return blend4<Mode>(dst, {src_});
    }
  }
  __m128i src_, share_, keep_;
#else
  RunBlend(std::uint32_t rgb, std::uint32_t opacity) : rgb_(rgb), opacity_(opacity) {}
  void operator()(std::uint32_t* p, int n) const {
    for (int k = 0; k < n; ++k) p[k] = blend<Mode>(p[k], rgb_, opacity_);
  }

 private:
  std::uint32_t rgb_, opacity_;
#endif
};

template <int Mode>
void blendRun(std::uint32_t* p, int n, std::uint32_t rgb, std::uint32_t opacity) {
  RunBlend<Mode>(rgb, opacity)(p, n);
}

}  // namespace plat
