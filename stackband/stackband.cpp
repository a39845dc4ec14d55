/*
 * Resets the state, sets up, then plays, presents and waits frame by frame until the end test
 * passes.
 */
#include "stackband.h"

#include "game_state.h"
#include "game_steps.h"

namespace stackband {

void run() {
  // Must precede startUp(), which stores the new images, timer and animals in state.
  state = GameState{};
  plat::setTracer(traceFrame);
  startUp();
  do {
    playFrame();
    plat::present(0);
    plat::waitTimer(state.frameTimer);
  } while (!playIsOver());
  showEndScreen();
}

}  // namespace stackband
