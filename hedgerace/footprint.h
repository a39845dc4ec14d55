// footprint.h — one paw print left on the ground by a running runner.
//
// Contract
//   A plain record: integer world position and angle, and the life that the
//   hare's drawing counts down (opacity is min(1, life)); the print leaves the
//   footprint list once its life is no longer above zero.
#pragma once

namespace hedgerace {

struct Footprint {
  int x = 0;
  int y = 0;
  int angle = 0;
  float life = 0;
};

}  // namespace hedgerace
