// game.h — the climbing game's start-up and its frame.
//
// Contract
//   startUp() opens the window titled "Quendrill", builds the climber, reads
//   the clock once for the first time step and sets the sky colour.
//   playFrame() is one whole frame without presenting: steering, camera,
//   scenery, one integration and three relaxation passes (drawing as they
//   go), key labels, the progress display, the fall and win screens, and the
//   restart that R asks for on the fall screen; the caller presents and
//   clears. run() (ropetower.h) is startUp() and then playFrame() until
//   Escape.
#pragma once

namespace ropetower {

void startUp();
void playFrame();

}  // namespace ropetower
