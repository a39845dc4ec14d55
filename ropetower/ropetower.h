// ropetower.h — the climbing game.
//
// Contract
//   run() plays one whole game on whichever backend the runner chose: it
//   resets every program-level variable of the game first, so two runs in one
//   process behave identically, and returns when the player presses Escape.
#pragma once

namespace ropetower {

void run();

}  // namespace ropetower
