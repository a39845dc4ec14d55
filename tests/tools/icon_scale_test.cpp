#include "icon_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace icon {
namespace {

std::uint32_t rgb(int r, int g, int b) { return 0xFF000000u | static_cast<std::uint32_t>(r << 16 | g << 8 | b); }

// The rule by its definition: cut every picture pixel into size x size cells,
// so that an icon pixel covers exactly side x side cells, and average them.
std::vector<std::uint32_t> plainAverage(const plat::Picture& picture, int x, int y, int side, int size) {
  std::vector<std::uint32_t> icon;
  const long long total = static_cast<long long>(side) * side;
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      long long sum[3] = {0, 0, 0};
      for (int v = i * side; v < (i + 1) * side; ++v)
        for (int u = j * side; u < (j + 1) * side; ++u) {
          const std::uint32_t p = picture.pixel(x + u / size, y + v / size);
          sum[0] += (p >> 16) & 0xFF;
          sum[1] += (p >> 8) & 0xFF;
          sum[2] += p & 0xFF;
        }
      icon.push_back(rgb(static_cast<int>((sum[0] + total / 2) / total), static_cast<int>((sum[1] + total / 2) / total),
                         static_cast<int>((sum[2] + total / 2) / total)));
    }
  }
  return icon;
}

TEST(IconScale, HandWorkedSquares) {
  // 3 x 3 picture; the square starts at (1, 1) so that an offset mistake reads
  // the wrong pixels.
  const std::vector<std::uint32_t> pixels = {
      rgb(9, 9, 9), rgb(9, 9, 9),  rgb(9, 9, 9),    //
      rgb(9, 9, 9), rgb(0, 0, 0),  rgb(1, 0, 30),   //
      rgb(9, 9, 9), rgb(1, 1, 60), rgb(1, 0, 255),  //
  };
  const plat::Picture picture(pixels.data(), 3, 3);

  // 2 x 2 to one pixel: red 3/4 rounds to 1, green 1/4 to 0, blue 345/4 =
  // 86.25 to 86.
  EXPECT_EQ(scaleSquare(picture, 1, 1, 2, 1), std::vector<std::uint32_t>{rgb(1, 0, 86)});
  // A whole-number enlargement repeats each pixel in a block.
  const std::uint32_t a = rgb(0, 0, 0), b = rgb(1, 0, 30), c = rgb(1, 1, 60), d = rgb(1, 0, 255);
  EXPECT_EQ(scaleSquare(picture, 1, 1, 2, 4), (std::vector<std::uint32_t>{a, a, b, b, a, a, b, b,  //
                                                                          c, c, d, d, c, c, d, d}));
}

TEST(IconScale, RoundsHalvesUp) {
  // 2 x 2 to one pixel, every channel's mean ending in .5: 0.5, 10.5, 200.5.
  const std::vector<std::uint32_t> pixels = {rgb(0, 10, 200), rgb(0, 10, 201), rgb(0, 11, 200), rgb(2, 11, 201)};
  EXPECT_EQ(scaleSquare(plat::Picture(pixels.data(), 2, 2), 0, 0, 2, 1), std::vector<std::uint32_t>{rgb(1, 11, 201)});
}

TEST(IconScale, MatchesThePlainRuleForEveryRatio) {
  std::mt19937 random(7);
  std::vector<std::uint32_t> pixels(13 * 11);
  for (std::uint32_t& p : pixels) p = 0xFF000000u | (random() & 0xFFFFFFu);
  const plat::Picture picture(pixels.data(), 13, 11);
  // Every side and size up to 11, so reductions, enlargements, equal sizes
  // and ratios that share no factor all occur; the square sits against the
  // picture's right and bottom edges, where reading one pixel too far shows.
  for (int side = 1; side <= 11; ++side) {
    for (int size = 1; size <= 11; ++size) {
      const int x = 13 - side, y = 11 - side;
      EXPECT_EQ(scaleSquare(picture, x, y, side, size), plainAverage(picture, x, y, side, size))
          << "side " << side << ", size " << size;
    }
  }
}

TEST(IconScale, RefusesSquaresOutsideThePictureAndEmptySizes) {
  const std::vector<std::uint32_t> pixels(4 * 3, rgb(1, 2, 3));
  const plat::Picture picture(pixels.data(), 4, 3);
  struct Case {
    int x, y, side, size;
  };
  for (const Case& c : {Case{-1, 0, 2, 2}, Case{0, -1, 2, 2}, Case{3, 0, 2, 2}, Case{0, 2, 2, 2}, Case{0, 0, 4, 2},
                        Case{0, 0, 0, 2}, Case{0, 0, 2, 0}}) {
    EXPECT_THROW(scaleSquare(picture, c.x, c.y, c.side, c.size), std::invalid_argument)
        << c.x << "," << c.y << " side " << c.side << " size " << c.size;
  }
  EXPECT_EQ(scaleSquare(picture, 1, 0, 3, 1).size(), 1u) << "a square touching two edges is inside";
}

}  // namespace
}  // namespace icon
