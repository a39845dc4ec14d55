#include "run/window_run.h"

#include <cstdio>

#include "run/play.h"

namespace plat {

int playInWindow(std::string_view programName, GameMain game, Backend& backend) {
  const RunEnd end = play(game, backend);
  if (!end.windowFailed) return 0;
  printCannotOpenWindow(programName, end.reason);
  return 1;
}

void printCannotOpenWindow(std::string_view programName, const std::string& reason) {
  std::fprintf(stderr, "%.*s: cannot open a window: %s\n", static_cast<int>(programName.size()), programName.data(),
               reason.c_str());
}

}  // namespace plat
