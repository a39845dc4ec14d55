// demo_game.h — a small game of the platform alone, for trying and testing
// the runtime before (and besides) the real games.
//
// Contract
//   run() opens an 800 x 600 window titled "Platform Demo", draws a box the
//   arrow keys move, a spinning polygon and the last key code, and presents
//   each frame waiting for the retrace. Every key hit is reported as a line
//   "key <code>" to the log, a close click as "close requested". Escape or a
//   close click ends the run (returns). The trace holds the frame's box
//   position and the last key. State is reset at every run.
#pragma once

#include <iosfwd>

namespace demo {

inline constexpr const char* kTitle = "Platform Demo";

// Where run() reports keys and close clicks; nullptr (the default): nowhere.
void setLog(std::ostream* log);
void run();

}  // namespace demo
