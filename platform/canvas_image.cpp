// canvas_image.cpp — drawing images onto the canvas, and grabbing them back.
//
// An image is drawn by inverse mapping: every back-buffer pixel whose centre
// falls inside the placed image (placed_quad.h) looks up the image at that
// point, nearest pixel or, for a filtered image drawn scaled or rotated,
// bilinearly. Bilinear samples sit at pixel centres (u - 0.5, v - 0.5) and
// clamp to the edge pixels, so an opaque image still covers its whole quad;
// colour and alpha are interpolated straight, which is why the transparent
// pixels of a masked image carry their neighbours' colours: its edges fade
// out without a dark fringe. The common case, no rotation and scale 1, is a
// straight row copy; a filtered image mirrored at a whole-number position
// samples whole pixels along its rows and takes a row copy too.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "blend_put.h"
#include "canvas.h"
#include "images.h"
#include "placed_quad.h"

namespace plat {

namespace {

bool frameUsable(const Image& image, int frame) {
  return image.width > 0 && image.height > 0 && frame >= 0 && frame < image.frames &&
         image.pixels.size() >= static_cast<std::size_t>(image.frames) * image.width * image.height;
}

// u and v come from a covered pixel, so 0 <= u <= width and 0 <= v <= height.
inline std::uint32_t sampleNearest(const std::uint32_t* src, int w, int h, double u, double v) {
  const int x = std::min(static_cast<int>(u), w - 1);
  const int y = std::min(static_cast<int>(v), h - 1);
  return src[static_cast<std::size_t>(y) * w + x];
}

// Straight interpolation of two 0xAARRGGBB pixels, weight 0..256 on b; two
// channels at a time, rounded.
inline std::uint32_t lerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t rb = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight + 0x00800080u) >> 8) & 0x00FF00FFu;
  const std::uint32_t ag =
      ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight + 0x00800080u) >> 8) & 0x00FF00FFu;
  return rb | (ag << 8);
}

inline std::uint32_t sampleBilinear(const std::uint32_t* src, int w, int h, double u, double v) {
  const double fu = u - 0.5, fv = v - 0.5;
  const double cu = std::floor(fu), cv = std::floor(fv);
  const auto wx = static_cast<std::uint32_t>((fu - cu) * 256.0);
  const auto wy = static_cast<std::uint32_t>((fv - cv) * 256.0);
  const int x0 = static_cast<int>(cu), y0 = static_cast<int>(cv);  // -1 .. size - 1
  const int xa = std::clamp(x0, 0, w - 1), xb = std::clamp(x0 + 1, 0, w - 1);
  const std::uint32_t* rowA = src + static_cast<std::size_t>(std::clamp(y0, 0, h - 1)) * w;
  const std::uint32_t* rowB = src + static_cast<std::size_t>(std::clamp(y0 + 1, 0, h - 1)) * w;
  return lerpPixel(lerpPixel(rowA[xa], rowA[xb], wx), lerpPixel(rowB[xa], rowB[xb], wx), wy);
}

// How image pixels are tinted: as they are (colour white at full opacity,
// the usual case), opacity only (white), or colour and opacity.
enum class TintKind { kNone, kFade, kFull };

template <TintKind Kind>
struct Tint {
  std::uint32_t color;  // 0x00RRGGBB
  std::uint32_t alpha;  // 0..255

  std::uint32_t apply(std::uint32_t pixel) const {
    if constexpr (Kind == TintKind::kNone) return pixel;
    if constexpr (Kind == TintKind::kFade) return (mul255(pixel >> 24, alpha) << 24) | (pixel & 0x00FFFFFFu);
    return modulate(pixel, color, alpha);
  }
};

// Writes n image pixels, tinted, into the row d: pixel i from s[i], or from
// s[-i] when mirrored. Untinted, alpha test and opaque drawing are a plain
// select (opacity >= 128 keeps the image pixel), which the compiler turns
// into whole-register work; so is alpha blending over a chunk whose pixels
// are all clear or opaque, as a masked image's are. Other chunks, tints and
// modes go pixel by pixel.
template <int Mode, bool Mirrored, class T>
void putTexels(std::uint32_t* d, const std::uint32_t* s, int n, const T& tint) {
  constexpr bool kSelect = std::is_same_v<T, Tint<TintKind::kNone>> &&
                           (Mode == kBlendAlphaTest || Mode == kBlendAlpha || Mode == kBlendOpaque);
  constexpr int kChunk = kSelect ? 32 : 1 << 30;
  for (int c = 0; c < n; c += kChunk) {
    const int m = std::min(kChunk, n - c);
    std::uint32_t* dc = d + c;
    const std::uint32_t* sc = Mirrored ? s - c : s + c;
    const auto at = [sc](int k) { return Mirrored ? sc[-k] : sc[k]; };
    if constexpr (kSelect) {
      std::uint32_t partial = 0;  // an opacity other than 0 and 255
      if constexpr (Mode == kBlendAlpha)
        for (int k = 0; k < m; ++k) partial |= ((at(k) >> 24) + 1) & 0xFEu;
      if (partial == 0) {
        for (int k = 0; k < m; ++k) {
          const std::uint32_t t = at(k);
          const std::uint32_t keep = Mode == kBlendOpaque ? ~0u : 0u - (t >> 31);
          dc[k] = ((t | 0xFF000000u) & keep) | (dc[k] & ~keep);
        }
        continue;
      }
    }
    for (int k = 0; k < m; ++k) putPixel<Mode>(dc[k], tint.apply(at(k)));
  }
}

template <int Mode, class T>
void drawStraight(std::uint32_t* dst, int dw, int dh, const std::uint32_t* src, int w, int h, double tx, double ty,
                  const T& tint) {
  // The first covered pixel is the first whose centre is at or after the
  // image's top-left corner; from there image pixels map one to one.
  const double fx = std::ceil(tx - 0.5), fy = std::ceil(ty - 0.5);
  if (!(fx > -w && fx < dw && fy > -h && fy < dh)) return;  // off the buffer, or NaN
  const int ox = static_cast<int>(fx), oy = static_cast<int>(fy);
  const int x0 = std::max(0, ox), x1 = std::min(dw, ox + w);
  const int y0 = std::max(0, oy), y1 = std::min(dh, oy + h);
  const int n = x1 - x0;
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* s = src + static_cast<std::size_t>(y - oy) * w + (x0 - ox);
    std::uint32_t* d = dst + static_cast<std::size_t>(y) * dw + x0;
    putTexels<Mode, false>(d, s, n, tint);
  }
}

template <int Mode, bool Bilinear, class T>
void drawMapped(std::uint32_t* dst, int dw, int dh, const std::uint32_t* src, int w, int h, const Placement& p,
                const T& tint) {
  const PlacedQuad quad(p, 0, 0, w, h);
  forEachCovered(quad, PixelBox{0, 0, dw, dh}, [&](int x, int y, double u, double v) {
    const std::uint32_t texel = Bilinear ? sampleBilinear(src, w, h, u, v) : sampleNearest(src, w, h, u, v);
    putPixel<Mode>(dst[static_cast<std::size_t>(y) * dw + x], tint.apply(texel));
    return true;
  });
}

// The bilinear mix in 64-bit words: a pixel 0xAARRGGBB spread over four
// 16-bit lanes 0x00AA00GG00RR00BB. A mix a * (256 - w) + b * w + 128 of each
// lane stays below 2^16, so a + (b - a) * w, computed modulo 2^64, holds
// every lane exactly: one multiplication mixes all four channels, with
// lerpPixel's rounding.
constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;

inline std::uint64_t spread(std::uint32_t p) {
  return (p & 0x00FF00FFu) | (static_cast<std::uint64_t>(p & 0xFF00FF00u) << 24);
}

inline std::uint32_t unspread(std::uint64_t s) {
  return static_cast<std::uint32_t>(s & 0x00FF00FFu) | static_cast<std::uint32_t>((s >> 24) & 0xFF00FF00u);
}

inline std::uint64_t mixSpread(std::uint64_t a, std::uint64_t b, std::uint32_t weight) {
  return (((a << 8) + (b - a) * weight + 0x0080008000800080ull) >> 8) & kLanes;
}

// out[i] = the mix of a[i] and b[i] with weight 0..255 on b, channel by
// channel as mixSpread rounds it; plain byte arithmetic, so that it runs
// many channels at a time.
inline void mixRows(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int n, std::uint32_t weight) {
  const auto* ca = reinterpret_cast<const unsigned char*>(a);
  const auto* cb = reinterpret_cast<const unsigned char*>(b);
  auto* co = reinterpret_cast<unsigned char*>(out);
  const auto keep = static_cast<std::uint16_t>(256 - weight), take = static_cast<std::uint16_t>(weight);
  for (int k = 0; k < 4 * n; ++k)
    co[k] = static_cast<unsigned char>((static_cast<std::uint16_t>(ca[k] * keep + cb[k] * take + 128)) >> 8);
}

// Pixel i of the row takes the mix of columns a[i] and b[i] (a[-i], b[-i]
// when mirrored), mixed a chunk at a time into a small buffer.
template <int Mode, bool Mirrored, class T>
void putMixedTexels(std::uint32_t* d, const std::uint32_t* a, const std::uint32_t* b, int n, std::uint32_t weight,
                    const T& tint) {
  constexpr int kChunk = 64;
  std::uint32_t mixed[kChunk];
  for (int i = 0; i < n; i += kChunk) {
    const int m = std::min(kChunk, n - i);
    if constexpr (Mirrored) {
      mixRows(mixed, a - i - (m - 1), b - i - (m - 1), m, weight);
      putTexels<Mode, true>(d + i, mixed + (m - 1), m, tint);
    } else {
      mixRows(mixed, a + i, b + i, m, weight);
      putTexels<Mode, false>(d + i, mixed, m, tint);
    }
  }
}

constexpr std::int64_t kFixedOne = 65536;  // 16.16 fixed point

// floor(x * 65536) for an x well inside the image (here a sample position).
inline std::int64_t toFixed(double x) {
  const double scaled = x * static_cast<double>(kFixedOne);
  const auto i = static_cast<std::int64_t>(scaled);
  return i - (static_cast<double>(i) > scaled);
}

// One run of a row whose samples step by (du, dv) from (fu, fv), 16.16 fixed
// point shifted by half a pixel (pixel centres at whole numbers). Samples at
// the image border clamp to the edge pixels. Where all four neighbours are
// transparent the mix is transparent too, which the modes that skip clear
// pixels would not draw: it is skipped before any mixing.
template <int Mode, class T>
void bilinearRun(std::uint32_t* d, int n, const std::uint32_t* src, int w, int h, std::int64_t fu, std::int64_t fv,
                 std::int64_t du, std::int64_t dv, const T& tint) {
  constexpr bool kSkipClear = Mode == kBlendAlphaTest || Mode == kBlendAlpha || Mode == kBlendAdd;
  const auto innerW = static_cast<unsigned>(w - 1), innerH = static_cast<unsigned>(h - 1);
  for (std::uint32_t* const end = d + n; d < end; ++d, fu += du, fv += dv) {
    const int x0 = static_cast<int>(fu >> 16), y0 = static_cast<int>(fv >> 16);
    std::uint32_t p00, p10, p01, p11;
    if (static_cast<unsigned>(x0) < innerW && static_cast<unsigned>(y0) < innerH) {
      const std::uint32_t* q = src + static_cast<std::size_t>(y0) * w + x0;  // all four inside
      p00 = q[0], p10 = q[1], p01 = q[w], p11 = q[w + 1];
    } else {
      const int xa = std::clamp(x0, 0, w - 1), xb = std::clamp(x0 + 1, 0, w - 1);
      const std::uint32_t* rowA = src + static_cast<std::size_t>(std::clamp(y0, 0, h - 1)) * w;
      const std::uint32_t* rowB = src + static_cast<std::size_t>(std::clamp(y0 + 1, 0, h - 1)) * w;
      p00 = rowA[xa], p10 = rowA[xb], p01 = rowB[xa], p11 = rowB[xb];
    }
    if (kSkipClear && ((p00 | p10 | p01 | p11) >> 24) == 0) continue;
    const auto wx = static_cast<std::uint32_t>((fu >> 8) & 255), wy = static_cast<std::uint32_t>((fv >> 8) & 255);
    const std::uint64_t top = mixSpread(spread(p00), spread(p10), wx);
    const std::uint64_t bottom = mixSpread(spread(p01), spread(p11), wx);
    const std::uint64_t texel = mixSpread(top, bottom, wy);
    if constexpr (Mode == kBlendAlpha && !std::is_same_v<T, Tint<TintKind::kFull>>) {
      // Alpha blending straight from the spread texel, as blendAlpha rounds it.
      std::uint32_t opacity = static_cast<std::uint32_t>(texel >> 48);
      if constexpr (std::is_same_v<T, Tint<TintKind::kFade>>) opacity = mul255(opacity, tint.alpha);
      std::uint64_t x = texel * opacity + spread(*d) * (255 - opacity) + 0x0080008000800080ull;
      x = ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
      *d = 0xFF000000u | unspread(x);
    } else {
      putPixel<Mode>(*d, tint.apply(unspread(texel)));
    }
  }
}

// A run whose samples all fall on whole image columns, one column apart
// (mirrored or not, at whole-number positions): the across-mix has weight 0
// and gives the left neighbour unchanged, so each pixel mixes one column of
// two image rows, or copies it where the rows' weight is 0 too. Clear pixels
// stay clear through the mix and are not drawn by the modes that skip them.
template <int Mode, class T>
void columnRun(std::uint32_t* d, int n, const std::uint32_t* rowA, const std::uint32_t* rowB, int w, int col, int step,
               std::uint32_t wy, const T& tint) {
  // The run [lo, hi) reads columns inside the image; beyond it they clamp.
  const int lo = std::clamp(step > 0 ? -col : col - (w - 1), 0, n);
  const int hi = std::clamp(step > 0 ? w - col : col + 1, lo, n);
  const auto clamped = [&](int i) {
    const int c = std::clamp(col + i * step, 0, w - 1);
    return wy == 0 ? rowA[c] : unspread(mixSpread(spread(rowA[c]), spread(rowB[c]), wy));
  };
  for (int i = 0; i < lo; ++i) putPixel<Mode>(d[i], tint.apply(clamped(i)));
  const int first = col + lo * step;
  if (wy == 0 && step > 0)
    putTexels<Mode, false>(d + lo, rowA + first, hi - lo, tint);
  else if (wy == 0)
    putTexels<Mode, true>(d + lo, rowA + first, hi - lo, tint);
  else if (step > 0)
    putMixedTexels<Mode, false>(d + lo, rowA + first, rowB + first, hi - lo, wy, tint);
  else
    putMixedTexels<Mode, true>(d + lo, rowA + first, rowB + first, hi - lo, wy, tint);
  for (int i = hi; i < n; ++i) putPixel<Mode>(d[i], tint.apply(clamped(i)));
}

// Bilinear drawing steps through each covered run in 16.16 fixed point; the
// run itself is found exactly, so only where inside a pixel the sample is
// taken moves, by at most a few 1/65536 of a pixel. An unturned image (scaled
// or mirrored) covers the same columns in every row it touches, so its run is
// found once.
template <int Mode, class T>
void drawBilinear(std::uint32_t* dst, int dw, int dh, const std::uint32_t* src, int w, int h, const Placement& p,
                  const T& tint) {
  const PlacedQuad quad(p, 0, 0, w, h);
  if (!(std::abs(quad.uStepX()) < kFixedOne && std::abs(quad.vStepX()) < kFixedOne)) {
    drawMapped<Mode, true>(dst, dw, dh, src, w, h, p, tint);  // shrunk beyond 1/65536: rare, exact path
    return;
  }
  const auto du = static_cast<std::int64_t>(std::llround(quad.uStepX() * kFixedOne));
  const auto dv = static_cast<std::int64_t>(std::llround(quad.vStepX() * kFixedOne));
  const PixelBox box = quad.bounds(PixelBox{0, 0, dw, dh});
  // For an unturned image u depends on the column alone and v on the row
  // alone: a row is covered on the common run exactly when its v is inside.
  const bool unturned = p.b == 0 && p.c == 0;
  int runX0 = 0, runX1 = 0;
  bool haveRun = false;
  for (int y = box.y0; y < box.y1; ++y) {
    const double Yc = y + 0.5;
    int x0, x1;
    if (unturned && haveRun) {
      if (!quad.inside(quad.uAt(runX0 + 0.5, Yc), quad.vAt(runX0 + 0.5, Yc))) continue;
      x0 = runX0, x1 = runX1;
    } else {
      if (!quad.rowSpan(y, box, x0, x1)) continue;
      runX0 = x0, runX1 = x1, haveRun = true;
    }
    // u and v lie within the image here, so the products stay far inside 64 bits.
    const std::int64_t fu = toFixed(quad.uAt(x0 + 0.5, Yc) - 0.5);
    const std::int64_t fv = toFixed(quad.vAt(x0 + 0.5, Yc) - 0.5);
    std::uint32_t* d = dst + static_cast<std::size_t>(y) * dw + x0;
    if (dv == 0 && (du == kFixedOne || du == -kFixedOne) && (fu & (kFixedOne - 1)) == 0) {
      const int y0 = static_cast<int>(fv >> 16);
      const std::uint32_t* rowA = src + static_cast<std::size_t>(std::clamp(y0, 0, h - 1)) * w;
      const std::uint32_t* rowB = src + static_cast<std::size_t>(std::clamp(y0 + 1, 0, h - 1)) * w;
      columnRun<Mode>(d, x1 - x0, rowA, rowB, w, static_cast<int>(fu >> 16), du > 0 ? 1 : -1,
                      static_cast<std::uint32_t>((fv >> 8) & 255), tint);
    } else {
      bilinearRun<Mode>(d, x1 - x0, src, w, h, fu, fv, du, dv, tint);
    }
  }
}

template <int Mode, class T>
void drawWith(std::uint32_t* dst, int dw, int dh, const Image& image, int frame, const Placement& p, const T& tint) {
  const std::uint32_t* src = image.frame(frame);
  const int w = image.width, h = image.height;
  if (p.a == 1 && p.b == 0 && p.c == 0 && p.d == 1)
    drawStraight<Mode>(dst, dw, dh, src, w, h, p.tx, p.ty, tint);
  else if (image.flags & kImageFiltered)
    drawBilinear<Mode>(dst, dw, dh, src, w, h, p, tint);
  else
    drawMapped<Mode, false>(dst, dw, dh, src, w, h, p, tint);
}

}  // namespace

void Canvas::drawImage(const Image& image, double x, double y, int frame) {
  if (width_ == 0 || !frameUsable(image, frame)) return;
  const int mode = normalizeBlend(state_.blend);
  const std::uint32_t color = state_.colorRgb();
  const auto alpha = static_cast<std::uint32_t>(state_.alpha);
  // Modulated opacity never exceeds the global alpha: some modes then draw nothing.
  if ((mode == kBlendAlphaTest && alpha < 128) || ((mode == kBlendAlpha || mode == kBlendAdd) && alpha == 0)) return;

  const Placement p = Placement::of(state_, x, y, image.handleX, image.handleY);
  std::uint32_t* dst = pixels_.data();
  withBlendMode(mode, [&](auto blend) {
    constexpr int M = decltype(blend)::value;
    if (color != 0xFFFFFFu)
      drawWith<M>(dst, width_, height_, image, frame, p, Tint<TintKind::kFull>{color, alpha});
    else if (alpha != 255)
      drawWith<M>(dst, width_, height_, image, frame, p, Tint<TintKind::kFade>{color, alpha});
    else
      drawWith<M>(dst, width_, height_, image, frame, p, Tint<TintKind::kNone>{color, alpha});
  });
}

void Canvas::grabImage(Image& image, int x, int y, int frame) const {
  if (!frameUsable(image, frame)) return;
  const int w = image.width, h = image.height;
  std::uint32_t* out = image.frame(frame);
  // Columns of the image that lie on the buffer; the rest reads as black.
  const long long left = std::clamp<long long>(-static_cast<long long>(x), 0, w);
  const long long right = std::clamp<long long>(static_cast<long long>(width_) - x, left, w);
  for (int r = 0; r < h; ++r) {
    std::uint32_t* row = out + static_cast<std::size_t>(r) * w;
    const long long sy = static_cast<long long>(y) + r;
    if (sy < 0 || sy >= height_ || left >= right) {
      std::fill(row, row + w, 0xFF000000u);
      continue;
    }
    std::fill(row, row + left, 0xFF000000u);
    const std::uint32_t* src = pixels_.data() + static_cast<std::size_t>(sy) * width_ + (x + left);
    for (long long c = left; c < right; ++c) row[c] = 0xFF000000u | src[c - left];
    std::fill(row + right, row + w, 0xFF000000u);
  }
  if (image.flags & kImageMasked) applyMask(out, w, h);
}

}  // namespace plat
