// One whole frame of the climbing game, headless: steering, camera, scenery,
// physics with its drawing, labels and overlay; no present.
#include <benchmark/benchmark.h>

#include "climb_state.h"
#include "game.h"
#include "platform/platform.h"
#include "platform/runner.h"
#include "rig.h"

namespace {

benchmark::State* benchState = nullptr;

// Keeps the climber in play: one 16 ms step per frame, and a fresh rig from
// time to time so that the body neither settles on the ground nor drifts off.
void benchGame() {
  ropetower::state = ropetower::ClimbState{};
  ropetower::startUp();
  int frames = 0;
  for (auto _ : *benchState) {
    if (++frames % 600 == 0) {
      benchState->PauseTiming();
      ropetower::state.fallen = 0;
      ropetower::resetClimber();
      benchState->ResumeTiming();
    }
    ropetower::state.lastTime = plat::millisecs() - 16;
    ropetower::playFrame();
  }
}

void BM_RopetowerFrame(benchmark::State& state) {
  benchState = &state;
  plat::runHeadless(benchGame, {});
  benchState = nullptr;
}
BENCHMARK(BM_RopetowerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
