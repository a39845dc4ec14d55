// race_frame.h — the steps of the race game between start and end.
//
// Contract
//   setUpRace() opens the window, makes the sprites, builds the track and
//   makes the frame timer and fills `runners` with the hare and then the hedgehogs of lanes 0..3 (the
//   update and drawing order). showTitle() shows the title screen and waits
//   for a key. raceFrame() draws and updates one frame up to, not including,
//   the present: camera origin, lakes, track, finish figure and finish test,
//   runner updates and drawing, time display and countdown. It returns the
//   time display's value n; reaching the finish runs the end sequence, which
//   never returns (plat::endProgram()).
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "runners.h"

namespace hedgerace {

using RunnerList = plat::ObjList<Runner>;

// Returns the 40 Hz frame timer, made between the track and the runners.
plat::TimerRef setUpRace(RunnerList& runners);
void showTitle();
int raceFrame(RunnerList& runners, std::int32_t raceStartTime);

}  // namespace hedgerace
