// numbers.h — number and text operations shared by the games.
//
// Contract
//   Degree-based trigonometry in 64-bit floating point, exact at multiples of
//   90 degrees; real-to-integer truncation toward zero that is defined for
//   every input (NaN gives 0, values beyond 32 bits saturate); decimal text.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

std::string intToText(std::int64_t value);
std::int32_t toInt(double value);
double sinDeg(double degrees);
double cosDeg(double degrees);
double atan2Deg(double y, double x);

}  // namespace plat
