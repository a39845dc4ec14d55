#include "climb_state.h"

#include "physics.h"

namespace ropetower {

ClimbState state;

}  // namespace ropetower
