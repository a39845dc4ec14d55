#include "ropetower.h"

#include <string>

#include "climb_game.h"
#include "physics.h"
#include "platform/platform.h"
#include "rig.h"
#include "climb_state.h"

namespace ropetower {

namespace {

void TraceFrame(plat::TraceLine& line) {
  std::string json = "[";
  for (const TVRef& p : points) {
    if (json.size() > 1) json += ',';
    if (!p) {
      json += "null";
      continue;
    }
    json += '[' + plat::jsonNumber(p->x) + ',' + plat::jsonNumber(p->y) + ',' + std::to_string(p->f) + ']';
  }
  json += ']';
  line.number("t", lastT)
      .number("comX", comX)
      .number("comY", comY)
      .integer("progress", Progress())
      .integer("fallen", fallen)
      .integer("won", won)
      .raw("points", json);
}

// The tracer lives as long as this run of the game, however it ends.
struct TracerScope {
  TracerScope() { plat::setTracer(TraceFrame); }
  ~TracerScope() { plat::setTracer(nullptr); }
  TracerScope(const TracerScope&) = delete;
  TracerScope& operator=(const TracerScope&) = delete;
};

}  // namespace

void StartUp() {
  plat::setTitle("Quendrill");
  plat::openWindow(800, 600, 0, 60, 0);
  ResetGame();
  // Only here: a restart keeps the clock running.
  lastTime = plat::millisecs();
  plat::setClearColor(153, 217, 234);
}

void Frame() {
  // After a fall the limbs are dead, unless the game is already won.
  if (fallen == 0 || won == 1) ControlLimbs();
  UpdateCamera();
  DrawScenery();
  TV::UpdateAll();
  for (int pass = 0; pass < 3; ++pass) TC::UpdateAll();
  DrawLimbLabels();
  DrawProgress();
  if (fallen == 1) DrawFallScreen();
  if (won == 1) DrawWinScreen();
}

void run() {
  ClearState();
  TracerScope tracer;
  StartUp();
  while (plat::keyHit(plat::kKeyEscape) == 0) {
    Frame();
    plat::present(1);
    plat::clearScreen();
  }
}

}  // namespace ropetower
