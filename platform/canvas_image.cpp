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
// straight row copy.
#include <algorithm>
#include <cmath>
#include <cstddef>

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

// Bilinear sample at (fu, fv) in 16.16 fixed point, already shifted by half
// a pixel (pixel centres at whole numbers).
inline std::uint32_t sampleBilinearFixed(const std::uint32_t* src, int w, int h, std::int64_t fu, std::int64_t fv,
                                         bool& transparent) {
  const int x0 = static_cast<int>(fu >> 16), y0 = static_cast<int>(fv >> 16);
  const auto wx = static_cast<std::uint32_t>((fu >> 8) & 255), wy = static_cast<std::uint32_t>((fv >> 8) & 255);
  std::uint32_t p00, p10, p01, p11;
  if (static_cast<unsigned>(x0) < static_cast<unsigned>(w - 1) && static_cast<unsigned>(y0) < static_cast<unsigned>(h - 1)) {
    const std::uint32_t* q = src + static_cast<std::size_t>(y0) * w + x0;  // all four inside
    p00 = q[0], p10 = q[1], p01 = q[w], p11 = q[w + 1];
  } else {  // at the border: clamp to the edge pixels
    const int xa = std::clamp(x0, 0, w - 1), xb = std::clamp(x0 + 1, 0, w - 1);
    const std::uint32_t* rowA = src + static_cast<std::size_t>(std::clamp(y0, 0, h - 1)) * w;
    const std::uint32_t* rowB = src + static_cast<std::size_t>(std::clamp(y0 + 1, 0, h - 1)) * w;
    p00 = rowA[xa], p10 = rowA[xb], p01 = rowB[xa], p11 = rowB[xb];
  }
  transparent = ((p00 | p10 | p01 | p11) >> 24) == 0;
  return lerpPixel(lerpPixel(p00, p10, wx), lerpPixel(p01, p11, wx), wy);
}

struct Tint {
  std::uint32_t color;  // 0x00RRGGBB
  std::uint32_t alpha;  // 0..255
  bool white;           // colour (255, 255, 255): only the opacity changes

  std::uint32_t apply(std::uint32_t pixel) const {
    if (!white) return modulate(pixel, color, alpha);
    if (alpha == 255) return pixel;
    return (mul255(pixel >> 24, alpha) << 24) | (pixel & 0x00FFFFFFu);
  }
};

template <int Mode>
void drawStraight(std::uint32_t* dst, int dw, int dh, const std::uint32_t* src, int w, int h, double tx, double ty,
                  const Tint& tint) {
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
    for (int i = 0; i < n; ++i) putPixel<Mode>(d[i], tint.apply(s[i]));
  }
}

template <int Mode, bool Bilinear>
void drawMapped(std::uint32_t* dst, int dw, int dh, const std::uint32_t* src, int w, int h, const Placement& p,
                const Tint& tint) {
  const PlacedQuad quad(p, 0, 0, w, h);
  forEachCovered(quad, PixelBox{0, 0, dw, dh}, [&](int x, int y, double u, double v) {
    const std::uint32_t texel = Bilinear ? sampleBilinear(src, w, h, u, v) : sampleNearest(src, w, h, u, v);
    putPixel<Mode>(dst[static_cast<std::size_t>(y) * dw + x], tint.apply(texel));
    return true;
  });
}

// Bilinear drawing steps through each covered run in 16.16 fixed point; the
// run itself is found exactly, so only where inside a pixel the sample is
// taken moves, by at most a few 1/65536 of a pixel. Pixels whose four
// neighbours are all transparent are skipped before any interpolation in
// the modes where they cannot show.
template <int Mode>
void drawBilinear(std::uint32_t* dst, int dw, int dh, const std::uint32_t* src, int w, int h, const Placement& p,
                  const Tint& tint) {
  constexpr double kOne = 65536.0;
  const PlacedQuad quad(p, 0, 0, w, h);
  if (!(std::abs(quad.uStepX()) < kOne && std::abs(quad.vStepX()) < kOne)) {
    drawMapped<Mode, true>(dst, dw, dh, src, w, h, p, tint);  // shrunk beyond 1/65536: rare, exact path
    return;
  }
  const auto du = static_cast<std::int64_t>(std::llround(quad.uStepX() * kOne));
  const auto dv = static_cast<std::int64_t>(std::llround(quad.vStepX() * kOne));
  constexpr bool kSkipClear = Mode == kBlendAlphaTest || Mode == kBlendAlpha || Mode == kBlendAdd;
  const PixelBox box = quad.bounds(PixelBox{0, 0, dw, dh});
  for (int y = box.y0; y < box.y1; ++y) {
    int x0, x1;
    if (!quad.rowSpan(y, box, x0, x1)) continue;
    const double Yc = y + 0.5;
    // u and v lie within the image here, so the products stay far inside 64 bits.
    std::int64_t fu = static_cast<std::int64_t>(std::floor((quad.uAt(x0 + 0.5, Yc) - 0.5) * kOne));
    std::int64_t fv = static_cast<std::int64_t>(std::floor((quad.vAt(x0 + 0.5, Yc) - 0.5) * kOne));
    std::uint32_t* d = dst + static_cast<std::size_t>(y) * dw;
    for (int x = x0; x < x1; ++x, fu += du, fv += dv) {
      bool transparent;
      const std::uint32_t texel = sampleBilinearFixed(src, w, h, fu, fv, transparent);
      if (kSkipClear && transparent) continue;
      putPixel<Mode>(d[x], tint.apply(texel));
    }
  }
}

}  // namespace

void Canvas::drawImage(const Image& image, double x, double y, int frame) {
  if (width_ == 0 || !frameUsable(image, frame)) return;
  const int mode = normalizeBlend(state_.blend);
  const Tint tint{state_.colorRgb(), static_cast<std::uint32_t>(state_.alpha), state_.colorRgb() == 0xFFFFFFu};
  // Modulated opacity never exceeds the global alpha: some modes then draw nothing.
  if ((mode == kBlendAlphaTest && tint.alpha < 128) || ((mode == kBlendAlpha || mode == kBlendAdd) && tint.alpha == 0))
    return;

  const std::uint32_t* src = image.frame(frame);
  const int w = image.width, h = image.height;
  const Placement p = Placement::of(state_, x, y, image.handleX, image.handleY);
  const bool straight = p.a == 1 && p.b == 0 && p.c == 0 && p.d == 1;
  const bool bilinear = !straight && (image.flags & kImageFiltered) != 0;
  std::uint32_t* dst = pixels_.data();
  withBlendMode(mode, [&](auto blend) {
    constexpr int M = decltype(blend)::value;
    if (straight)
      drawStraight<M>(dst, width_, height_, src, w, h, p.tx, p.ty, tint);
    else if (bilinear)
      drawBilinear<M>(dst, width_, height_, src, w, h, p, tint);
    else
      drawMapped<M, false>(dst, width_, height_, src, w, h, p, tint);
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
