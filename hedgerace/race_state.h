// race_state.h — the race game's program-level state, in one record.
//
// Contract
//   Everything several parts of the game share lives in `state`: the
//   footprint list, the three sprites, the track and its ends, the hare, the
//   camera, the race flag and the runners' size. A RaceState made from its
//   defaults is the state at program start (empty list, no images, no track,
//   no hare, camera (400, 300), race not started, runners 20 x 40);
//   `state = RaceState{}` puts every member back, so a second run in the same
//   process starts from scratch.
#pragma once

#include <memory>

#include "footprint.h"
#include "platform/platform.h"
#include "track.h"

namespace hedgerace {

class HareRunner;

struct RaceState {
  plat::ObjList<Footprint> footprints;
  plat::ImageRef hareImage;
  plat::ImageRef hedgehogImage;
  plat::ImageRef footprintImage;
  Track track;  // owns the nodes that trackFirst and trackLast point into
  TrackNode* trackFirst = nullptr;
  TrackNode* trackLast = nullptr;
  std::shared_ptr<HareRunner> hare;
  float cameraX = 400;
  float cameraY = 300;
  int raceStarted = 0;
  int runnerWidth = 20;
  int runnerLength = 40;
};

extern RaceState state;

}  // namespace hedgerace
