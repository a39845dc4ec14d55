#include "race_state.h"

#include "runners.h"

namespace hedgerace {

RaceState state;

}  // namespace hedgerace
