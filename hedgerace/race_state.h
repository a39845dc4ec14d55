// race_state.h — the race game's program-level variables.
//
// Contract
//   Everything several parts of the game share lives here: the footprint
//   list, the three sprites, the track and its ends, the hare, the camera, the
//   race flag and the runners' size. ResetRaceState() puts every variable back
//   to its value at program start (empty list, no images, no track, no hare,
//   camera (400, 300), race not started, runners 20 x 40), so a second run in
//   the same process starts from scratch.
#pragma once

#include <cstdint>
#include <memory>

#include "footprint.h"
#include "platform/platform.h"
#include "track.h"

namespace hedgerace {

class HareRunner;

extern plat::ObjList<Footprint> footprints;
extern plat::ImageRef hareImage;
extern plat::ImageRef hedgehogImage;
extern plat::ImageRef footprintImage;
extern Track track;  // owns the nodes that trackFirst and trackLast point into
extern TrackNode* trackFirst;
extern TrackNode* trackLast;
extern std::shared_ptr<HareRunner> hare;
extern float cameraX;
extern float cameraY;
extern int raceStarted;
extern int runnerWidth;
extern int runnerLength;

void ResetRaceState();

// Milliseconds from `since` to now on the wrapping 32-bit clock.
std::int32_t MillisecsSince(std::int32_t since);

}  // namespace hedgerace
