#include "run/window_run.h"

#include <cstdio>

namespace plat {

int playInWindow(std::string_view programName, GameMain game, Backend& backend, ShowFailure showFailure) {
  return windowRunStatus(programName, play(game, backend), showFailure);
}

int windowRunStatus(std::string_view programName, const RunEnd& end, ShowFailure showFailure) {
  if (!end.windowFailed) return 0;
  printCannotOpenWindow(programName, end.reason);
  if (showFailure) showFailure(programName, cannotOpenWindowMessage(programName, end.reason));
  return 1;
}

std::string cannotOpenWindowMessage(std::string_view programName, const std::string& reason) {
  return std::string(programName) + ": cannot open a window: " + reason;
}

void printCannotOpenWindow(std::string_view programName, const std::string& reason) {
  std::fprintf(stderr, "%s\n", cannotOpenWindowMessage(programName, reason).c_str());
}

}  // namespace plat
