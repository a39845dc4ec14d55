// shortest_text.h — the shortest text of a number that reads back the same,
// for standard libraries without floating-point std::to_chars (Emscripten's).
//
// Contract
//   shortestText(value) is what std::to_chars(first, last, value) writes:
//   the fewest significant digits that read back as exactly `value` (as a
//   double, or as a float for the float overload), the closest such digits
//   when several qualify, ties to even; then plain notation ("0.001",
//   "1250") or exponent notation with at least two exponent digits
//   ("1e-05", "1.5e+300"), whichever is shorter, plain on a tie. "-" for
//   negative numbers and negative zero. Finite values only: the result for
//   infinities and NaN is unspecified.
#pragma once

#include <string>

namespace plat {

std::string shortestText(double value);
std::string shortestText(float value);

}  // namespace plat
