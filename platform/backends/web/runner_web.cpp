// runner_web.cpp — runInWindow in a web page. A page has no process to end:
// when the game ends the page says so, and the game starts again from the
// beginning when the player asks, as a fresh program would.
#include "backends/web/backend_web.h"
#include "platform/runner.h"
#include "run/window_run.h"

namespace plat {

int runInWindow(std::string_view programName, GameMain game) {
  WebBackend backend;  // one clock for the page's life, counting from its start
  for (;;) {
    backend.beginRun();
    backend.waitRestart(playInWindow(programName, game, backend));
  }
}

}  // namespace plat
