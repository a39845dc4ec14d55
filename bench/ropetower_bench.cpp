// One whole frame of the climbing game, headless: steering, camera, scenery,
// physics with its drawing, labels and overlay; no present.
#include <benchmark/benchmark.h>

#include "climb_game.h"
#include "platform/platform.h"
#include "rig.h"
#include "platform/runner.h"
#include "climb_state.h"

namespace {

benchmark::State* benchState = nullptr;

// Keeps the climber in play: one 16 ms step per frame, and a fresh rig from
// time to time so that the body neither settles on the ground nor drifts off.
void BenchGame() {
  ropetower::ClearState();
  ropetower::StartUp();
  int frames = 0;
  for (auto _ : *benchState) {
    if (++frames % 600 == 0) {
      benchState->PauseTiming();
      ropetower::fallen = 0;
      ropetower::ResetGame();
      benchState->ResumeTiming();
    }
    ropetower::lastTime = plat::millisecs() - 16;
    ropetower::Frame();
  }
}

void BM_RopetowerFrame(benchmark::State& state) {
  benchState = &state;
  plat::runHeadless(BenchGame, {});
  benchState = nullptr;
}
BENCHMARK(BM_RopetowerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
