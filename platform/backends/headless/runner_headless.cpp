// runner_headless.cpp — runHeadless: a game on the virtual clock, under a script.
#include <utility>

#include "backend_headless.h"
#include "context.h"
#include "platform/runner.h"
#include "script.h"

namespace plat {

void checkScript(std::string_view script) { parseScript(script); }

HeadlessResult runHeadless(GameMain game, const HeadlessOptions& options) {
  HeadlessBackend::Settings settings;
  settings.script = parseScript(options.script);  // throws before anything runs
  settings.maxFrames = options.maxFrames;
  settings.onPresent = options.onPresent;
  settings.trace = options.trace;
  HeadlessBackend backend(std::move(settings));

  HeadlessResult result;
  {
    RunScope run(backend);
    try {
      game();
      result.stopReason = "returned";
    } catch (const EndProgram&) {
      result.stopReason = "end program";
    } catch (const StopRun& stop) {
      result.stopReason = stop.reason;
    } catch (const WindowError& error) {
      result.exitStatus = 1;
      result.stopReason = std::string("cannot open a window: ") + error.what();
    }
  }
  result.frames = backend.frames();
  return result;
}

}  // namespace plat
