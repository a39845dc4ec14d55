// stackband.h — the stacking game.
//
// Contract
//   run() plays one whole game on whatever backend the runner chose: it resets
//   all of the game's own state first, so two runs in one process are equal.
//   It never returns normally: the end screen waits for a key and then ends
//   the program through plat::endProgram(), which unwinds to the runner.
#pragma once

namespace stackband {

void run();

}  // namespace stackband
