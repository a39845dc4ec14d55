#include "angles.h"

#include <cmath>

#include "platform/platform.h"

namespace hedgerace {

int wrapInt(int value, int modulus) {
  // A loop would never end for a modulus of 0 or below and would take
  // billions of steps for far-off values; a remainder gives the same result
  // for every value the loop handles.
  if (modulus <= 0) return value;
  int remainder = value % modulus;
  if (remainder < 0) remainder += modulus;
  return remainder;
}

float angleDifference(float from, float to) {
  const int fromWhole = wrapInt(plat::toInt(from), 360);
  const int toWhole = wrapInt(plat::toInt(to), 360);
  return static_cast<float>(std::fmod(static_cast<double>(toWhole - fromWhole + 540), 360.0) - 180.0);
}

}  // namespace hedgerace
