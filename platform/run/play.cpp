#include "run/play.h"

#include "run/context.h"

namespace plat {

RunEnd play(GameMain game, Backend& backend) {
  RunScope run(backend);
  try {
    game();
    return {"returned"};
  } catch (const EndProgram&) {
    return {"end program"};
  } catch (const StopRun& stop) {
    return {stop.reason};
  } catch (const WindowError& error) {
    return {error.what(), true};
  }
}

}  // namespace plat
