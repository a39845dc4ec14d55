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
//   blend<Mode> is the rule; blendPixel picks it by a run-time mode. Four
//   pixels at a time (pixel_lanes.h) give the same results. kSkipsClear:
//   the modes where a source of opacity 0 leaves the pixel unchanged.
//   modulate tints an image pixel by the drawing colour and global alpha.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/blend_mode.h"

namespace plat {

// round(x / 255) for 0 <= x <= 255 * 255, exactly.
constexpr std::uint32_t div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// round(a * b / 255) for a, b in 0..255.
constexpr std::uint32_t mul255(std::uint32_t a, std::uint32_t b) { return div255(a * b); }

// Any value that names no mode acts as opaque.
constexpr int normalizeBlend(int mode) {
  return (mode >= kBlendAlphaTest && mode <= kBlendMultiply) ? mode : kBlendOpaque;
}

// Whether drawing at this opacity (the most any pixel can have) leaves every
// pixel as it was.
constexpr bool blendIsNoop(std::uint32_t opacity, int mode) {
  mode = normalizeBlend(mode);
  return (mode == kBlendAlphaTest && opacity < 128) || ((mode == kBlendAlpha || mode == kBlendAdd) && opacity == 0);
}

// The modes that leave a pixel as it was where the source is clear
// (opacity 0), whatever its colour: drawing loops skip clear texels there.
template <int Mode>
inline constexpr bool kSkipsClear = Mode == kBlendAlphaTest || Mode == kBlendAlpha || Mode == kBlendAdd;

// The alpha blend of two channels at once (red and blue, or green alone),
// each 16-bit lane holding src * o + dst * (255 - o) + 128 <= 65153 and
// rounded as div255 rounds it.
constexpr std::uint32_t blendAlphaLanes(std::uint32_t dst, std::uint32_t src, std::uint32_t opacity) {
  constexpr std::uint32_t kLanes = 0x00FF00FFu;
  const std::uint32_t x = (src & kLanes) * opacity + (dst & kLanes) * (255 - opacity) + 0x00800080u;
  return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

template <int Mode>
constexpr std::uint32_t blend(std::uint32_t dst, std::uint32_t rgb, std::uint32_t opacity) {
  if constexpr (Mode == kBlendAlphaTest) {
    return opacity >= 128 ? (0xFF000000u | rgb) : dst;
  } else if constexpr (Mode == kBlendAlpha) {
    return 0xFF000000u | blendAlphaLanes(dst, rgb, opacity) | (blendAlphaLanes(dst >> 8, rgb >> 8, opacity) << 8);
  } else if constexpr (Mode == kBlendAdd) {
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const std::uint32_t c = mul255((rgb >> shift) & 255, opacity) + ((dst >> shift) & 255);
      out |= (c > 255 ? 255 : c) << shift;
    }
    return out;
  } else if constexpr (Mode == kBlendMultiply) {
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) out |= mul255((rgb >> shift) & 255, (dst >> shift) & 255) << shift;
    return out;
  } else {
    return 0xFF000000u | rgb;
  }
}

// Calls f with the mode as a compile-time constant, unknown modes as opaque.
template <class F>
constexpr decltype(auto) withBlendMode(int mode, F&& f) {
  switch (normalizeBlend(mode)) {
    case kBlendAlphaTest: return f(std::integral_constant<int, kBlendAlphaTest>{});
    case kBlendAlpha: return f(std::integral_constant<int, kBlendAlpha>{});
    case kBlendAdd: return f(std::integral_constant<int, kBlendAdd>{});
    case kBlendMultiply: return f(std::integral_constant<int, kBlendMultiply>{});
    default: return f(std::integral_constant<int, kBlendOpaque>{});
  }
}

constexpr std::uint32_t blendPixel(std::uint32_t dst, std::uint32_t rgb, std::uint32_t opacity, int mode) {
  return withBlendMode(mode, [&](auto m) { return blend<decltype(m)::value>(dst, rgb, opacity); });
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
