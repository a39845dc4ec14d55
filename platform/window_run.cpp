#include "window_run.h"

#include <cstdio>

#include "context.h"

namespace plat {

int playInWindow(std::string_view programName, GameMain game, Backend& backend) {
  RunScope run(backend);
  try {
    game();
  } catch (const EndProgram&) {
  } catch (const StopRun&) {
  } catch (const WindowError& error) {
    printCannotOpenWindow(programName, error.what());
    return 1;
  }
  return 0;
}

void printCannotOpenWindow(std::string_view programName, const std::string& reason) {
  std::fprintf(stderr, "%.*s: cannot open a window: %s\n", static_cast<int>(programName.size()), programName.data(),
               reason.c_str());
}

}  // namespace plat
