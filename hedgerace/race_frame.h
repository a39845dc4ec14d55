// race_frame.h — one frame of the race, from the countdown on.
//
// Contract
//   raceFrame() draws and updates one frame up to, not including, the
//   present: camera origin, lakes, track, finish figure and finish test,
//   runner updates and drawing, time display and countdown. It returns the
//   whole seconds the time display shows; reaching the finish runs the end
//   sequence, which never returns (plat::endProgram()).
#pragma once

#include <cstdint>

#include "runners.h"

namespace hedgerace {

int raceFrame(RunnerList& runners, std::int32_t raceStartTime);

}  // namespace hedgerace
