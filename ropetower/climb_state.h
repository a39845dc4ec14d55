// climb_state.h — the program-level state of the climbing game.
//
// Contract
//   Every variable here lives for the whole run and is shared by the physics,
//   the rig and the frame loop. ClearState() puts all of them back to their
//   values at program start (no rig, empty lists, flags and clock at 0);
//   run() calls it first. Reals are float; flags are ints 0 or 1.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/objlist.h"

namespace ropetower {

class TV;
class TC;
using TVRef = std::shared_ptr<TV>;
using TCRef = std::shared_ptr<TC>;

// The physics: every point and constraint of the current rig, in creation
// order. These own the rig; a restart replaces them.
extern plat::ObjList<TV> pointList;
extern plat::ObjList<TC> constraintList;
extern std::array<TVRef, 11> points;  // the rig's points by body-table index
extern std::int32_t lastTime;         // clock at the end of the last integration
extern int fallen;                    // 1 once a point has dropped below the ground line
extern float lastT;                   // time step of the last integration (trace only)

// The rig: the four limb ends the keys steer, and the strip of hair they hold.
extern std::array<TVRef, 4> limbs;  // left foot, right foot, left hand, right hand
inline constexpr int hairX = 465;   // left edge of the hair in world x
inline constexpr int hairW = 10;    // width of the hair

// The camera and the outcome.
extern float comX;  // mean x of the body points this frame
extern float comY;  // mean y of the body points this frame
extern int won;     // 1 once progress has passed 100; never cleared

void ClearState();

}  // namespace ropetower
