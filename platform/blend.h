// blend.h — the per-pixel blend of every drawing, one exact integer rule per mode.
//
// Contract
//   A source pixel is a colour 0x00RRGGBB with an opacity 0..255 (already
//   multiplied by the global alpha). The destination is a back-buffer word
//   0xFFRRGGBB. All arithmetic is integer and rounds to nearest, so the result
//   equals the real-number rule of each mode rounded, for every input:
//     1 alpha test: opacity >= 128 (at least one half) writes the colour, else nothing
//     2 opaque (and any unknown mode): writes the colour
//     3 alpha blend: src * o + dst * (1 - o)
//     4 additive: src * o + dst, saturating at 255
//     5 multiply: src * dst / 255, opacity ignored
//   blendSpan applies one colour and opacity to a run of pixels, as blendPixel
//   would to each, with the cases that are plain writes or no-ops taken whole.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace plat {

enum BlendMode : int { kBlendAlphaTest = 1, kBlendOpaque = 2, kBlendAlpha = 3, kBlendAdd = 4, kBlendMultiply = 5 };

// round(x / 255) for 0 <= x <= 255 * 255, exactly.
constexpr std::uint32_t div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// round(a * b / 255) for a, b in 0..255.
constexpr std::uint32_t mul255(std::uint32_t a, std::uint32_t b) { return div255(a * b); }

// Any mode value outside 1..5 acts as opaque.
constexpr int normalizeBlend(int mode) { return (mode >= 1 && mode <= 5) ? mode : kBlendOpaque; }

constexpr std::uint32_t blendPixel(std::uint32_t dst, std::uint32_t src, std::uint32_t opacity, int mode) {
  const std::uint32_t sr = (src >> 16) & 255, sg = (src >> 8) & 255, sb = src & 255;
  const std::uint32_t dr = (dst >> 16) & 255, dg = (dst >> 8) & 255, db = dst & 255;
  std::uint32_t r, g, b;
  switch (mode) {
    case kBlendAlphaTest:
      return opacity >= 128 ? (0xFF000000u | src) : dst;
    case kBlendAlpha: {
      const std::uint32_t inv = 255 - opacity;
      r = div255(sr * opacity + dr * inv);
      g = div255(sg * opacity + dg * inv);
      b = div255(sb * opacity + db * inv);
      break;
    }
    case kBlendAdd:
      r = mul255(sr, opacity) + dr;
      g = mul255(sg, opacity) + dg;
      b = mul255(sb, opacity) + db;
      r = r > 255 ? 255 : r;
      g = g > 255 ? 255 : g;
      b = b > 255 ? 255 : b;
      break;
    case kBlendMultiply:
      r = mul255(sr, dr);
      g = mul255(sg, dg);
      b = mul255(sb, db);
      break;
    default:
      return 0xFF000000u | src;
  }
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Whether a shape of this opacity leaves every pixel as it was.
constexpr bool blendIsNoop(std::uint32_t opacity, int mode) {
  mode = normalizeBlend(mode);
  return (mode == kBlendAlphaTest && opacity < 128) || ((mode == kBlendAlpha || mode == kBlendAdd) && opacity == 0);
}

// The span writers of each case, chosen once per shape rather than per span.
struct SolidSpan {
  std::uint32_t solid;
  // Most spans of a shape are short: whole 16-byte stores, the last one
  // overlapping its neighbour, beat a loop with a tail of single words.
  void operator()(std::uint32_t* p, int count) const {
    const std::uint32_t four[4] = {solid, solid, solid, solid};
    if (count >= 4) {
      std::uint32_t* const last = p + count - 4;
      for (; p < last; p += 4) std::memcpy(p, four, sizeof four);
      std::memcpy(last, four, sizeof four);
    } else if (count >= 2) {
      std::memcpy(p, four, 8);
      std::memcpy(p + count - 2, four, 8);
    } else if (count == 1) {
      *p = solid;
    }
  }
};

struct AlphaSpan {
  // The source's share (plus the rounding half) is the same for the whole
  // run. Red and blue travel together in the two 16-bit halves of one word:
  // each half stays below 2^16 through the sum and div255's steps, so the
  // packed result is exactly div255 of each channel.
  std::uint32_t rb0, g0, inv;
  AlphaSpan(std::uint32_t src, std::uint32_t opacity)
      : rb0((((src >> 16) & 255) * opacity + 128) << 16 | ((src & 255) * opacity + 128)),
        g0(((src >> 8) & 255) * opacity + 128),
        inv(255 - opacity) {}
  void operator()(std::uint32_t* p, int count) const {
    for (int i = 0; i < count; ++i) {
      const std::uint32_t d = p[i];
      const std::uint32_t rb = (d & 0x00FF00FFu) * inv + rb0;
      const std::uint32_t g = ((d >> 8) & 255) * inv + g0;
      const std::uint32_t rbOut = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
      const std::uint32_t gOut = (g + (g >> 8)) >> 8;
      p[i] = 0xFF000000u | rbOut | (gOut << 8);
    }
  }
};

struct AddSpan {
  std::uint32_t ar, ag, ab;
  AddSpan(std::uint32_t src, std::uint32_t opacity)
      : ar(mul255((src >> 16) & 255, opacity)), ag(mul255((src >> 8) & 255, opacity)), ab(mul255(src & 255, opacity)) {}
  void operator()(std::uint32_t* p, int count) const {
    for (int i = 0; i < count; ++i) {
      const std::uint32_t d = p[i];
      const std::uint32_t r = std::min<std::uint32_t>(ar + ((d >> 16) & 255), 255);
      const std::uint32_t g = std::min<std::uint32_t>(ag + ((d >> 8) & 255), 255);
      const std::uint32_t b = std::min<std::uint32_t>(ab + (d & 255), 255);
      p[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
};

struct MultiplySpan {
  std::uint32_t src;
  void operator()(std::uint32_t* p, int count) const {
    for (int i = 0; i < count; ++i) p[i] = blendPixel(p[i], src, 0, kBlendMultiply);
  }
};

// Calls f with the span writer for one colour, opacity and mode; calls
// nothing when the shape would leave every pixel as it was.
template <class F>
void withSpanWriter(std::uint32_t src, std::uint32_t opacity, int mode, F&& f) {
  mode = normalizeBlend(mode);
  if (blendIsNoop(opacity, mode)) return;
  if (mode == kBlendOpaque || mode == kBlendAlphaTest || (mode == kBlendAlpha && opacity == 255))
    f(SolidSpan{0xFF000000u | src});
  else if (mode == kBlendAlpha)
    f(AlphaSpan(src, opacity));
  else if (mode == kBlendAdd)
    f(AddSpan(src, opacity));
  else
    f(MultiplySpan{src});
}

inline void blendSpan(std::uint32_t* p, int count, std::uint32_t src, std::uint32_t opacity, int mode) {
  withSpanWriter(src, opacity, mode, [&](const auto& write) { write(p, count); });
}

// Modulates an image pixel 0xAARRGGBB by the drawing colour 0x00RRGGBB and the
// global alpha 0..255; returns the colour in the low 24 bits and the opacity
// in the top 8 bits.
constexpr std::uint32_t modulate(std::uint32_t pixel, std::uint32_t color, std::uint32_t alpha) {
  const std::uint32_t a = mul255(pixel >> 24, alpha);
  const std::uint32_t r = mul255((pixel >> 16) & 255, (color >> 16) & 255);
  const std::uint32_t g = mul255((pixel >> 8) & 255, (color >> 8) & 255);
  const std::uint32_t b = mul255(pixel & 255, color & 255);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace plat
