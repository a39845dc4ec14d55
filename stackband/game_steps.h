// game_steps.h — the steps of the stacking game's program, callable one by one.
//
// Contract
//   run() (stackband.h) is: state = GameState{}, startUp(), then playFrame() /
//   present / wait for the timer until playIsOver(), then showEndScreen(). The
//   steps are separate so that tests and the benchmark can drive single
//   frames. All of them need a running platform (see runner.h).
#pragma once

#include "platform/platform.h"

namespace stackband {

// Opens the window "Morvalen", sets alpha blending for the whole run, builds
// every image, the frame timer and the four animals, and sets the clear
// colour of play.
void startUp();
// groundImage (8000 random greys from a pixmap), spectatorImage and
// discImage, drawn on and grabbed from the back buffer.
void buildSceneImages();
// The four animals at their set-up places, with their pictures.
void setUpStack();

// One frame without presenting or waiting: clear, timeline, spawns, payout,
// display, ground, stack, discs, spectators.
void playFrame();
// The end test, run once after each frame's wait: a close request (read, and
// so cleared, every frame), else Escape, else the end of the last period.
bool playIsOver();
// The value the time display shows after the frame's counters advanced.
int displayedTime();
// Whether this frame's spectator spawn test matches the millisecond value ms.
// A divisor of 0 never matches: there is no remainder to compare.
bool spectatorSpawnMatches(int ms);
// Lines the stack up at x 533, shows it with the final score, waits for a key
// and ends the program.
[[noreturn]] void showEndScreen();
// The tracer's fields for one frame.
void traceFrame(plat::TraceLine& line);

}  // namespace stackband
