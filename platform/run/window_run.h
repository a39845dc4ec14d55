// window_run.h — one run of a game on a window backend: the part of
// runInWindow that the SDL window and the web page share.
//
// Contract
//   playInWindow plays the game on `backend` (play, play.h) until it
//   returns, ends the program or its run is stopped, and returns
//   windowRunStatus of how it ended: 0; or, when no window could be opened,
//   1 after printing cannotOpenWindowMessage to standard error
//   (printCannotOpenWindow) and handing the same text to `showFailure` when
//   one is given (a backend's message box, for a player who has no
//   console). A program's --record and --trace files are
//   ProgramOutputs::play's (program_options.h), which only the programs
//   with a command line link. cannotOpenWindowMessage is "<program>: cannot
//   open a window: <reason>".
#pragma once

#include <string>
#include <string_view>

#include "platform/runner.h"
#include "run/backend.h"
#include "run/play.h"

namespace plat {

// Tells the player, beyond standard error, that the program cannot start.
using ShowFailure = void (*)(std::string_view programName, const std::string& message);

int playInWindow(std::string_view programName, GameMain game, Backend& backend, ShowFailure showFailure = nullptr);
int windowRunStatus(std::string_view programName, const RunEnd& end, ShowFailure showFailure);
std::string cannotOpenWindowMessage(std::string_view programName, const std::string& reason);
void printCannotOpenWindow(std::string_view programName, const std::string& reason);

}  // namespace plat
