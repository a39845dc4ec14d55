// window_run.h — one run of a game on a window backend: the part of
// runInWindow that the SDL window and the web page share.
//
// Contract
//   playInWindow plays the game on `backend` (play, play.h) until it
//   returns, ends the program or its run is stopped, and returns 0; when no
//   window can be opened it
//   prints "<program>: cannot open a window: <reason>" to standard error
//   (printCannotOpenWindow) and returns 1.
#pragma once

#include <string>
#include <string_view>

#include "platform/runner.h"
#include "run/backend.h"

namespace plat {

int playInWindow(std::string_view programName, GameMain game, Backend& backend);
void printCannotOpenWindow(std::string_view programName, const std::string& reason);

}  // namespace plat
