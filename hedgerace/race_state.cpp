#include "race_state.h"

#include "runners.h"

namespace hedgerace {

plat::ObjList<Footprint> footprints;
plat::ImageRef hareImage;
plat::ImageRef hedgehogImage;
plat::ImageRef footprintImage;
Track track;
TrackNode* trackFirst = nullptr;
TrackNode* trackLast = nullptr;
std::shared_ptr<HareRunner> hare;
float cameraX = 400;
float cameraY = 300;
int raceStarted = 0;
int runnerWidth = 20;
int runnerLength = 40;

void ResetRaceState() {
  footprints.clear();
  hareImage.reset();
  hedgehogImage.reset();
  footprintImage.reset();
  track = Track{};
  trackFirst = nullptr;
  trackLast = nullptr;
  hare.reset();
  cameraX = 400;
  cameraY = 300;
  raceStarted = 0;
  runnerWidth = 20;
  runnerLength = 40;
}

std::int32_t MillisecsSince(std::int32_t since) {
  // The clock wraps; subtracting as unsigned keeps the difference defined.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(plat::millisecs()) -
                                   static_cast<std::uint32_t>(since));
}

}  // namespace hedgerace
