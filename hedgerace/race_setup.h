// race_setup.h — the race game's start-up, from the window to the runners.
//
// Contract
//   setUpRace() empties the footprint list, opens the window, makes the
//   sprites, builds the track, makes the 40 Hz frame timer and returns it, and
//   fills `runners` with the hare and then the hedgehogs of lanes 0..3 (the
//   update and drawing order), all standing at the start facing along the road.
#pragma once

#include "platform/platform.h"
#include "runners.h"

namespace hedgerace {

plat::TimerRef setUpRace(RunnerList& runners);

}  // namespace hedgerace
