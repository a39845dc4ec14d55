// icon_scale.h — a square cut from a picture and scaled to an icon.
//
// Contract
//   scaleSquare(picture, x, y, side, size) takes the side x side square whose
//   top left pixel is (x, y) and returns size x size opaque pixels 0xFFRRGGBB,
//   top row first. Each icon pixel is the mean of the square over the area it
//   covers, every picture pixel weighted by the exact share of it that falls
//   inside; each channel is rounded to nearest, halves up. So a whole-number
//   reduction averages blocks, a whole-number enlargement repeats pixels, and
//   nothing outside the square is read. The picture's alpha is ignored.
//   Throws std::invalid_argument when side or size is below 1 or the square
//   does not lie wholly inside the picture.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/picture.h"

namespace icon {

std::vector<std::uint32_t> scaleSquare(const plat::Picture& picture, int x, int y, int side, int size);

}  // namespace icon
