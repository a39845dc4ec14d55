#include "climb_state.h"

#include "physics.h"

namespace ropetower {

plat::ObjList<TV> pointList;
plat::ObjList<TC> constraintList;
std::array<TVRef, 11> points;
std::int32_t lastTime = 0;
int fallen = 0;
float lastT = 0;

std::array<TVRef, 4> limbs;

float comX = 0;
float comY = 0;
int won = 0;

void ClearState() {
  // Constraints first: they hold references to the points.
  constraintList = {};
  limbs = {};
  points = {};
  pointList = {};
  lastTime = 0;
  fallen = 0;
  lastT = 0;
  comX = 0;
  comY = 0;
  won = 0;
}

}  // namespace ropetower
