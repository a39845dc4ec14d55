// An upper animal's x, as Animal::update computes it, in a translation unit
// that tests/CMakeLists.txt builds optimised and for a CPU with fused
// multiply-add: left to itself the compiler would fuse the multiply and the
// subtraction here.
#include "animal.h"

namespace stackband {

float leanedXBuiltForFma(float belowX, float speed) { return belowX - speed * kLean; }

}  // namespace stackband
