// numbers.h — number and text operations shared by the games.
//
// Contract
//   Degree-based trigonometry in 64-bit floating point (numbers/trig.cpp): the same
//   bits on every target and compiler; within one unit in the last place of
//   the correctly rounded value for every finite argument; exact at multiples
//   of 90 degrees, where the zeros are +0. sinDeg and cosDeg of a non-finite
//   angle are NaN. atan2Deg(y, x) lies in -180..180 and follows the usual
//   rules: (+-0, x >= +0) gives +-0, (+-0, x <= -0) gives +-180, infinities
//   give multiples of 45, NaN gives NaN.
//   Real-to-integer truncation toward zero that is defined for every input
//   (NaN gives 0, values beyond 32 bits saturate); decimal text. All but the
//   text (which allocates) never throw.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

std::string intToText(std::int64_t value);
std::int32_t toInt(double value) noexcept;
double sinDeg(double degrees) noexcept;
double cosDeg(double degrees) noexcept;
double atan2Deg(double y, double x) noexcept;

}  // namespace plat
