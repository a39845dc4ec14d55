// play.h — one run of a game on a backend: what every runner shares.
//
// Contract
//   play makes `backend` the current one (RunScope: the whole platform reset)
//   and plays the game until it returns, ends the program or its run is
//   stopped (StopRun), then makes the idle backend current again. It tells
//   how the run ended: "returned", "end program" or the StopRun's reason; or,
//   when no window could be opened, windowFailed and the WindowError's
//   reason. Every other exception passes through.
#pragma once

#include <string>

#include "platform/runner.h"
#include "run/backend.h"

namespace plat {

struct RunEnd {
  std::string reason;
  bool windowFailed = false;
};

RunEnd play(GameMain game, Backend& backend);

}  // namespace plat
