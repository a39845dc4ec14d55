// rig.h — the climber: building it and steering its limbs.
//
// Contract
//   resetClimber() replaces the whole rig (points, constraints, limb ends)
//   with a fresh one in the starting pose, at rest, every point free; it
//   leaves fallen, won and lastTime alone. steerLimbs() runs at the start of
//   a frame: limb ends over the hair are pinned, the feet let go while no hand
//   holds, the keys D, F, O, P lift the left hand, right hand, left foot and
//   right foot (only while two or more limb ends are over the hair), and the
//   head is pulled back toward the torso line when it leans more than 45
//   degrees off it. drawLimbLabels() draws the key names at the limb ends.
#pragma once

namespace ropetower {

void resetClimber();
void buildBody();
void steerLimbs();
void drawLimbLabels();

}  // namespace ropetower
