// The sampler against exact arithmetic: sample positions follow the exact
// inverse of the placement, and the bilinear mix stays within 1.5 levels of
// the mix at the exact position, in every channel, at any placement.
#include "canvas/sampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "canvas/draw_state.h"

namespace plat {
namespace {

struct Exact {
  double u, v;  // picture coordinates of a pixel centre
};

Exact exactInverse(const Placement& p, int x, int y) {
  const double det = p.a * p.d - p.b * p.c;
  const double dx = x + 0.5 - p.tx, dy = y + 0.5 - p.ty;
  return {(p.d * dx - p.b * dy) / det, (p.a * dy - p.c * dx) / det};
}

// The clamped bilinear mix at position (u, v), exactly, for one channel.
double exactMix(const std::uint32_t* src, int w, int h, double u, double v, int shift) {
  const double px = std::clamp(u - 0.5, 0.0, w - 1.0), py = std::clamp(v - 0.5, 0.0, h - 1.0);
  const int x0 = std::min(static_cast<int>(px), w - 1), y0 = std::min(static_cast<int>(py), h - 1);
  const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
  const double fx = px - x0, fy = py - y0;
  const auto c = [&](int x, int y) { return static_cast<double>((src[y * w + x] >> shift) & 255); };
  return (c(x0, y0) * (1 - fx) + c(x1, y0) * fx) * (1 - fy) + (c(x0, y1) * (1 - fx) + c(x1, y1) * fx) * fy;
}

TEST(Sampler, PositionsAndMixFollowTheExactInverse) {
  std::mt19937 rng(9001);
  const auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  double worst = 0;
  for (int i = 0; i < 400; ++i) {
    const int w = 1 + static_cast<int>(rng() % 40), h = 1 + static_cast<int>(rng() % 40);
    std::vector<std::uint32_t> src(static_cast<std::size_t>(w) * h);
    // Hard edges between full and empty channels: the worst case of the mix.
    for (std::uint32_t& px : src) px = (rng() % 2 ? 0xFF000000u : 0u) | (rng() % 2 ? 0x00FF00FFu : 0x0000FF00u);
    DrawState s;
    s.rotation = real(0, 360);
    s.scaleX = real(-4, 4);
    s.scaleY = real(-4, 4);
    if (std::fabs(s.scaleX) < 0.05 || std::fabs(s.scaleY) < 0.05) continue;
    const Placement p = Placement::of(s, real(0, 800), real(0, 600), real(0, w), real(0, h));
    const TexelMap m = TexelMap::of(p, w, h);
    ASSERT_TRUE(m.valid);
    ASSERT_TRUE(m.moderate);
    for (int k = 0; k < 200; ++k) {
      const int x = static_cast<int>(rng() % 800), y = static_cast<int>(rng() % 600);
      const Exact e = exactInverse(p, x, y);
      // Positions: within 2^-16 of the exact ones.
      ASSERT_NEAR(static_cast<double>(m.u(x, y)) / 4294967296.0, e.u - 0.5, 1.0 / 65536) << i << " " << x << "," << y;
      ASSERT_NEAR(static_cast<double>(m.v(x, y)) / 4294967296.0, e.v - 0.5, 1.0 / 65536) << i << " " << x << "," << y;
      // Nearest: the pixel holding the centre, away from the pixel edges.
      const double fu = e.u - std::floor(e.u);
      if (fu > 1e-4 && fu < 1 - 1e-4) {
        ASSERT_EQ(nearestIndex(m.u(x, y), w), std::clamp(static_cast<int>(std::floor(e.u)), 0, w - 1));
      }
      // Bilinear: within 1.5 levels in every channel.
      const Tap tu = bilinearTap(m.u(x, y), w), tv = bilinearTap(m.v(x, y), h);
      const int x1 = tu.first + (w > 1), y1 = tv.first + (h > 1);
      const std::uint32_t mixed =
          mixBilinear(src[tv.first * w + tu.first], src[tv.first * w + x1], src[y1 * w + tu.first], src[y1 * w + x1],
                      static_cast<std::uint32_t>(tu.weight), static_cast<std::uint32_t>(tv.weight));
      for (int shift = 0; shift < 32; shift += 8) {
        const double error = std::fabs(((mixed >> shift) & 255) - exactMix(src.data(), w, h, e.u, e.v, shift));
        worst = std::max(worst, error);
        ASSERT_LE(error, 1.5) << "case " << i << " pixel " << x << "," << y << " channel " << shift / 8;
      }
    }
  }
  EXPECT_GT(worst, 0.75);  // the bound is no wider than needed
}

TEST(Sampler, ExtremeScalesStayWithinThePicture) {
  // Shrunk beyond 1/4096 the gradients are capped: positions are no longer
  // exact, but every sample still comes from the picture.
  for (double scale : {1e-5, -1e-9, 1e-300}) {
    DrawState s;
    s.scaleX = scale;
    s.rotation = 33;
    const Placement p = Placement::of(s, 400, 300, 8, 8);
    const TexelMap m = TexelMap::of(p, 16, 16);
    if (!m.valid) continue;
    EXPECT_FALSE(m.moderate);
    for (int x : {0, 399, 400, 799})
      for (int y : {0, 300, 599}) {
        const Tap t = bilinearTap(m.u(x, y), 16);
        EXPECT_GE(t.first, 0);
        EXPECT_LE(t.first, 14);
        EXPECT_LE(t.weight, 256);
        EXPECT_GE(nearestIndex(m.v(x, y), 16), 0);
        EXPECT_LE(nearestIndex(m.v(x, y), 16), 15);
      }
  }
}

}  // namespace
}  // namespace plat
