#include "game.h"

#include "climb_state.h"
#include "physics.h"
#include "platform/platform.h"
#include "rig.h"
#include "scene.h"

namespace ropetower {

void startUp() {
  plat::setTitle("Quendrill");
  plat::openWindow(800, 600, 0, 60, 0);
  resetClimber();
  // Only here: a restart keeps the clock running.
  state.lastTime = plat::millisecs();
  plat::setClearColor(153, 217, 234);
}

void playFrame() {
  // After a fall the limbs are dead, unless the game is already won.
  if (state.fallen == 0 || state.won == 1) steerLimbs();
  // The camera and the progress read the body as steered, before this
  // frame's physics.
  measureBodyCentre();
  if (progress() > 100) state.won = 1;
  drawScenery();
  // Physics and drawing interleave: points are plotted in the hair's colour
  // as they are integrated, and each relaxation draws its bar at the positions
  // right after its own correction.
  MassPoint::integrateAll();
  for (int pass = 0; pass < 3; ++pass) Constraint::relaxAll();
  drawLimbLabels();
  drawProgress();
  if (state.fallen == 1) drawFallScreen();
  if (state.won == 1) drawWinScreen();
  // R counts only on the fall screen; the next frame starts from the rebuilt
  // climber.
  if (state.fallen == 1 && plat::keyHit(plat::kKeyR) != 0) {
    state.fallen = 0;
    resetClimber();
  }
}

}  // namespace ropetower
