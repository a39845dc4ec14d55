// The live-tap rows of the eight-pixel loop against the rule they stand
// for: bit c of row r says whether a tap at (r, c) mixes a texel with an
// opacity, on pictures of every shape the table takes, with single texels
// in the corners and at the row ends, where a word boundary or the last row
// could be missed.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "canvas/image_lanes.h"
#include "canvas/live_taps8.h"

namespace plat {
namespace {

#if ARCADE_LANES8

bool eightRuns() {
  for (const ImageLanes lanes : runnableImageLanes())
    if (lanes == ImageLanes::kEight) return true;
  return false;
}

// Bit c of word r: any of texels (r, c), (r, c + 1), (r + 1, c), (r + 1, c + 1)
// (row r alone for one row) has an opacity, those past the picture clear.
std::vector<std::uint32_t> liveModel(const std::vector<std::uint32_t>& texels, int w, int h) {
  std::vector<std::uint32_t> rows(kLiveTapRows, 0);
  const auto opaque = [&](int x, int y) { return x < w && y < h && (texels[y * w + x] >> 24) != 0; };
  const int below = h > 1 ? 1 : 0;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      if (opaque(c, r) || opaque(c + 1, r) || opaque(c, r + below) || opaque(c + 1, r + below))
        rows[r] |= std::uint32_t{1} << c;
  return rows;
}

TEST(LiveTaps, EveryBitFollowsTheFourTexelsOfItsTap) {
  if (!eightRuns()) GTEST_SKIP() << "no eight-pixel loops on this processor";
  std::mt19937 rng(314159);
  const struct {
    int w, h;
  } sizes[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {32, 16}, {31, 16}, {32, 1}, {1, 16}, {5, 16}, {17, 9}, {13, 5}, {8, 3}};
  for (const auto& size : sizes) {
    const int w = size.w, h = size.h;
    ASSERT_TRUE(fitsLiveTaps(w, h));
    std::vector<std::vector<std::uint32_t>> pictures;
    // Random opacities, clear texels keeping a colour as grabs leave them.
    for (int round = 0; round < 20; ++round) {
      std::vector<std::uint32_t> p(static_cast<std::size_t>(w * h));
      for (std::uint32_t& t : p) {
        const std::uint32_t kind = rng() % 6, alpha = kind < 3 ? 0 : kind < 5 ? 255 : 1 + rng() % 254;
        t = (alpha << 24) | (rng() & 0x00FFFFFFu);
      }
      pictures.push_back(p);
    }
    // One texel with an opacity, in each corner and at each row's ends.
    for (int y = 0; y < h; ++y)
      for (const int x : {0, w - 1}) {
        std::vector<std::uint32_t> p(static_cast<std::size_t>(w * h), 0x00FFFFFFu);
        p[static_cast<std::size_t>(y * w + x)] = 0x01000000u;
        pictures.push_back(p);
      }
    pictures.emplace_back(static_cast<std::size_t>(w * h), 0x00808080u);
    pictures.emplace_back(static_cast<std::size_t>(w * h), 0xFF808080u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      alignas(32) std::uint32_t rows[kLiveTapRows];
      liveTaps8(pictures[i].data(), w, h, rows);
      const std::vector<std::uint32_t> want = liveModel(pictures[i], w, h);
      for (int r = 0; r < kLiveTapRows; ++r)
        ASSERT_EQ(rows[r], want[static_cast<std::size_t>(r)])
            << std::hex << "picture " << std::dec << i << " of " << w << " x " << h << ", row " << r;
    }
  }
}

#endif

}  // namespace
}  // namespace plat
