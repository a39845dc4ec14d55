// blend_put.h — the per-pixel write of images and text, one copy of the inner
// loop per blend mode.
//
// Contract
//   putPixel<Mode>(dst, src) writes a source pixel (opacity in the top 8 bits,
//   colour in the low 24, as modulate() gives it) into a back-buffer word
//   exactly as blendPixel would. It skips the pixels that cannot change the
//   destination (alpha test below one half; alpha blend and additive at
//   opacity 0), so transparent image pixels cost almost nothing.
//   withBlendMode(mode, f) calls f with the mode as a compile-time constant,
//   unknown modes acting as opaque.
#pragma once

#include <cstdint>
#include <type_traits>

#include "blend.h"

namespace plat {

// Alpha blend of two channels at once (red and blue, or green alone), each
// 16-bit lane holding src * o + dst * (255 - o) <= 255 * 255 and rounded by
// the exact div255 of blend.h, so the result equals blendPixel's.
inline std::uint32_t blendAlphaLanes(std::uint32_t dst, std::uint32_t src, std::uint32_t opacity) {
  constexpr std::uint32_t kLanes = 0x00FF00FFu;
  std::uint32_t x = (src & kLanes) * opacity + (dst & kLanes) * (255 - opacity) + 0x00800080u;
  return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

inline std::uint32_t blendAlpha(std::uint32_t dst, std::uint32_t rgb, std::uint32_t opacity) {
  return 0xFF000000u | blendAlphaLanes(dst, rgb, opacity) | (blendAlphaLanes(dst >> 8, rgb >> 8, opacity) << 8);
}

template <int Mode>
inline void putPixel(std::uint32_t& dst, std::uint32_t src) {
  const std::uint32_t opacity = src >> 24;
  const std::uint32_t rgb = src & 0x00FFFFFFu;
  if constexpr (Mode == kBlendAlphaTest) {
    if (opacity >= 128) dst = 0xFF000000u | rgb;
  } else if constexpr (Mode == kBlendAlpha) {
    if (opacity == 255)
      dst = 0xFF000000u | rgb;
    else if (opacity != 0)
      dst = blendAlpha(dst, rgb, opacity);
  } else if constexpr (Mode == kBlendAdd) {
    if (opacity != 0) dst = blendPixel(dst, rgb, opacity, Mode);
  } else {
    dst = blendPixel(dst, rgb, opacity, Mode);
  }
}

template <class F>
inline void withBlendMode(int mode, F&& f) {
  switch (normalizeBlend(mode)) {
    case kBlendAlphaTest:
      f(std::integral_constant<int, kBlendAlphaTest>{});
      break;
    case kBlendAlpha:
      f(std::integral_constant<int, kBlendAlpha>{});
      break;
    case kBlendAdd:
      f(std::integral_constant<int, kBlendAdd>{});
      break;
    case kBlendMultiply:
      f(std::integral_constant<int, kBlendMultiply>{});
      break;
    default:
      f(std::integral_constant<int, kBlendOpaque>{});
      break;
  }
}

}  // namespace plat
