// An upper animal's x, as Tier::update computes it, in a translation unit
// that tests/CMakeLists.txt builds optimised and for a CPU with fused
// multiply-add: left to itself the compiler would fuse the multiply and the
// subtraction here.
#include "tier.h"

namespace stackband {

float leaned_x_built_for_fma(float below_x, float v) { return below_x - v * kLean; }

}  // namespace stackband
