// hedgerace.h — the race between the hare and the hedgehogs.
//
// Contract
//   run() plays one whole game on whatever backend the runner chose: start-up,
//   title screen, countdown, race, and the end screen. It resets every piece
//   of the game's program-level state first, so two runs in one process are
//   identical. It returns after Escape or a close request; reaching the finish
//   ends the program through plat::endProgram().
#pragma once

namespace hedgerace {

void run();

}  // namespace hedgerace
