// climb_state.h — the program-level state of the climbing game.
//
// Contract
//   ClimbState holds everything that lives for the whole run and is shared by
//   the physics, the rig and the frame loop; `state` is its one instance. Its
//   default is the state at program start (no rig, empty lists, flags and
//   clock at 0): run() begins with `state = ClimbState{}`. Reals are float;
//   flags are ints 0 or 1.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/objlist.h"

namespace ropetower {

class MassPoint;
class Constraint;
using MassPointRef = std::shared_ptr<MassPoint>;
using ConstraintRef = std::shared_ptr<Constraint>;

// The strip of hair that the limb ends hold.
inline constexpr int kHairLeft = 465;  // left edge of the hair in world x
inline constexpr int kHairWidth = 10;  // width of the hair

struct ClimbState {
  // The rig. Members are reset in declaration order: the constraints go
  // first, as they hold the points.
  plat::ObjList<Constraint> constraintList;  // every constraint of the rig, in creation order
  std::array<MassPointRef, 4> limbEnds;      // left foot, right foot, left hand, right hand
  std::array<MassPointRef, 11> points;       // the rig's points by body-table index
  plat::ObjList<MassPoint> pointList;        // every point of the rig, in creation order

  // The physics clock and the fall.
  std::int32_t lastTime = 0;  // clock at the end of the last integration
  int fallen = 0;             // 1 once a point has dropped below the ground line
  float timeStep = 0;         // time step of the last integration (trace only)

  // The camera and the outcome.
  float bodyCentreX = 0;  // mean x of the body points this frame
  float bodyCentreY = 0;  // mean y of the body points this frame
  int won = 0;            // 1 once progress has passed 100; never cleared
};

extern ClimbState state;

}  // namespace ropetower
