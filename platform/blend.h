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

inline void blendSpan(std::uint32_t* p, int count, std::uint32_t src, std::uint32_t opacity, int mode) {
  mode = normalizeBlend(mode);
  if (blendIsNoop(opacity, mode)) return;
  const std::uint32_t solid = 0xFF000000u | src;
  if (mode == kBlendOpaque || mode == kBlendAlphaTest || (mode == kBlendAlpha && opacity == 255)) {
    std::fill_n(p, count, solid);
    return;
  }
  const std::uint32_t sr = (src >> 16) & 255, sg = (src >> 8) & 255, sb = src & 255;
  if (mode == kBlendAlpha) {
    // The source's share is the same for the whole run.
    const std::uint32_t inv = 255 - opacity;
    const std::uint32_t r0 = sr * opacity, g0 = sg * opacity, b0 = sb * opacity;
    for (int i = 0; i < count; ++i) {
      const std::uint32_t d = p[i];
      const std::uint32_t r = div255(r0 + ((d >> 16) & 255) * inv);
      const std::uint32_t g = div255(g0 + ((d >> 8) & 255) * inv);
      const std::uint32_t b = div255(b0 + (d & 255) * inv);
      p[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  } else if (mode == kBlendAdd) {
    const std::uint32_t ar = mul255(sr, opacity), ag = mul255(sg, opacity), ab = mul255(sb, opacity);
    for (int i = 0; i < count; ++i) {
      const std::uint32_t d = p[i];
      const std::uint32_t r = std::min<std::uint32_t>(ar + ((d >> 16) & 255), 255);
      const std::uint32_t g = std::min<std::uint32_t>(ag + ((d >> 8) & 255), 255);
      const std::uint32_t b = std::min<std::uint32_t>(ab + (d & 255), 255);
      p[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  } else {
    for (int i = 0; i < count; ++i) p[i] = blendPixel(p[i], src, opacity, kBlendMultiply);
  }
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
