// angles.h — whole-degree angle helpers of the runners' steering.
//
// Contract
//   wrapInt(value, modulus) brings value into 0..modulus-1 by adding or
//   subtracting modulus (modulus > 0).
//   angleDifference(from, to) is the signed turn from `from` to `to` in whole
//   degrees, -180 up to but not including 180; both angles are truncated first.
#pragma once

namespace hedgerace {

int wrapInt(int value, int modulus);
float angleDifference(float from, float to);

}  // namespace hedgerace
