// runner_web.cpp — runInWindow in a web page. A page has no process to end:
// when the game ends the page says so, and the game starts again from the
// beginning when the player asks, as a fresh program would.
#include <cstdio>

#include "backend_web.h"
#include "context.h"
#include "platform/runner.h"

namespace plat {

int runInWindow(std::string_view programName, GameMain game) {
  WebBackend backend;  // one clock for the page's life, counting from its start
  for (;;) {
    int status = 0;
    backend.beginRun();
    {
      RunScope run(backend);
      try {
        game();
      } catch (const EndProgram&) {
      } catch (const StopRun&) {
      } catch (const WindowError& error) {
        std::fprintf(stderr, "%.*s: cannot open a window: %s\n", static_cast<int>(programName.size()),
                     programName.data(), error.what());
        status = 1;
      }
    }
    backend.waitRestart(status);
  }
}

}  // namespace plat
