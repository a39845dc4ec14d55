#include "ropetower.h"

#include <string>

#include "climb_state.h"
#include "game.h"
#include "physics.h"
#include "platform/platform.h"
#include "scene.h"

namespace ropetower {

namespace {

std::string pointJson(const MassPointRef& point) {
  return '[' + plat::jsonNumber(point->x) + ',' + plat::jsonNumber(point->y) + ',' + std::to_string(point->freedom) +
         ']';
}

void traceFrame(plat::TraceLine& line) {
  // pointList holds the rig's points in body-table order.
  line.number("timeStep", state.timeStep)
      .number("bodyCentreX", state.bodyCentreX)
      .number("bodyCentreY", state.bodyCentreY)
      .integer("progress", progress())
      .integer("fallen", state.fallen)
      .integer("won", state.won)
      .raw("points", plat::jsonArray(state.pointList, pointJson));
}

// The tracer lives as long as this run of the game, however it ends.
struct TracerScope {
  TracerScope() { plat::setTracer(traceFrame); }
  ~TracerScope() { plat::setTracer(nullptr); }
  TracerScope(const TracerScope&) = delete;
  TracerScope& operator=(const TracerScope&) = delete;
};

}  // namespace

void run() {
  state = ClimbState{};
  TracerScope tracer;
  startUp();
  while (plat::keyHit(plat::kKeyEscape) == 0) {
    playFrame();
    plat::present(1);
    plat::clearScreen();
  }
}

}  // namespace ropetower
