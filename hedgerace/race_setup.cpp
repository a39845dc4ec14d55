#include "race_setup.h"

#include <memory>

#include "race_state.h"
#include "sprites.h"

namespace hedgerace {

plat::TimerRef setUpRace(RunnerList& runners) {
  state.footprints.clear();
  plat::openWindow(800, 600, 0, 60, 0);
  plat::setAutoMidHandle(true);
  makeSprites();
  state.track = buildTrack();
  state.trackFirst = state.track.first;
  state.trackLast = state.track.last;
  plat::TimerRef frameTimer = plat::createTimer(40);

  state.hare = std::make_shared<HareRunner>();
  state.hare->x = state.trackFirst->x;
  state.hare->y = state.trackFirst->y - 20;
  state.hare->facing = static_cast<float>(state.trackFirst->heading() + 90);
  state.hare->travelAngle = state.hare->facing;
  runners.clear();
  runners.add(state.hare);
  for (int lane = 0; lane < 4; ++lane) {
    auto hedgehog = std::make_shared<HedgehogRunner>();
    hedgehog->x = state.hare->x;
    hedgehog->y = state.hare->y + 20 * lane;
    hedgehog->facing = state.hare->facing;
    hedgehog->lane = lane;
    hedgehog->travelAngle = state.hare->facing;
    runners.add(std::move(hedgehog));
  }
  return frameTimer;
}

}  // namespace hedgerace
