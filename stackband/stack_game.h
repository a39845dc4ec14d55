// stack_game.h — the steps of the stacking game's program, callable one by one.
//
// Contract
//   run() (stackband.h) is: reset_state(), start_up(), then play_frame() /
//   present / wait for the timer until frame_over(), then end_screen(). The
//   steps are separate so that tests and the benchmark can drive single
//   frames. All of them need a running platform (see runner.h).
#pragma once

#include "platform/platform.h"

namespace stackband {

// Opens the window "Morvalen", sets alpha blending for the whole run, builds
// every image, the frame timer and the four animals, and sets the clear
// colour of play.
void start_up();
// ground_img (8000 random greys from a pixmap), zuschauer_img and fang_img,
// drawn on and grabbed from the back buffer.
void build_scene_images();
// The four animals at their set-up places, with their pictures.
void set_up_stack();

// One frame without presenting or waiting: clear, timeline, spawns, payout,
// display, ground, stack, targets, spectators.
void play_frame();
// The end test, run once after each frame's wait: a close request (read, and
// so cleared, every frame), else Escape, else the end of the last period.
bool frame_over();
// The value the time display shows after the frame's counters advanced.
int time_value();
// Whether this frame's spectator spawn test matches the millisecond value ms.
// A divisor of 0 never matches: there is no remainder to compare.
bool spectator_spawn_matches(int ms);
// Lines the stack up at x 533, shows it with the final score, waits for a key
// and ends the program.
[[noreturn]] void end_screen();
// The tracer's fields for one frame.
void trace_frame(plat::TraceLine& line);

}  // namespace stackband
