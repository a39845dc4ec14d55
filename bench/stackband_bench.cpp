// One whole frame of the stacking game, headless: clear, timeline, spawn
// tests, display, ground, a full moving stack, 20 falling targets and 20
// hopping spectators; no present. BM_FourLaneStackbandFrame: the same with
// the four-pixel image loops (those of the browser's build) in place of
// wider ones.
#include <benchmark/benchmark.h>

#include <memory>

#include "animal.h"
#include "canvas/image_lanes.h"
#include "crowd.h"
#include "disc.h"
#include "game_state.h"
#include "game_steps.h"
#include "platform/platform.h"
#include "platform/runner.h"

namespace {

benchmark::State* benchState = nullptr;

// The scene every measured frame starts from: four animals leaning to the
// left of the middle, targets spread over the height of the screen, spectators
// standing in both groups at set points of their hops: every measured frame
// is the same frame. Frames in between catch targets and move the stack,
// so the scene is rebuilt (untimed) before each one.
void resetScene() {
  using namespace stackband;
  state.bottomAnimal->x = 380;
  state.bottomAnimal->speed = -2;
  for (Animal* animal = state.bottomAnimal->above; animal; animal = animal->above) animal->x = animal->below->x + 12;
  state.discs.clear();
  for (int i = 0; i < 20; ++i) {
    auto disc = std::make_shared<Disc>();
    disc->x = static_cast<float>(100 + 30 * i);
    disc->y = static_cast<float>(29 * i);
    state.discs.add(disc);
  }
  state.spectators.clear();
  for (int i = 0; i < 20; ++i) {
    auto spectator = std::make_shared<Spectator>();
    spectator->x = i < 10 ? 8 * i : 720 + 8 * (i - 10);
    spectator->fade = 0;
    // Fixed rather than drawn at random, so that every measured frame draws
    // the same rows: the hops decide which spectators mix two rows.
    spectator->hopPhase = 37 * i;
    state.spectators.add(spectator);
  }
  state.catchTotal = 50;  // spectators may spawn, but 20 already stand
  state.frameInPeriod = 100;
  state.periodsLeft = 1;
}

void playFramesOfOneScene() {
  using namespace stackband;
  state = GameState{};
  startUp();
  for (int i = 0; i < 3; ++i) state.bottomAnimal->joinNextAnimal();
  for (auto _ : *benchState) {
    benchState->PauseTiming();
    resetScene();
    benchState->ResumeTiming();
    playFrame();
  }
}

void BM_StackbandFrame(benchmark::State& state) {
  benchState = &state;
  plat::runHeadless(playFramesOfOneScene, {});
  benchState = nullptr;
}
BENCHMARK(BM_StackbandFrame)->Unit(benchmark::kMicrosecond);

void BM_FourLaneStackbandFrame(benchmark::State& state) {
  const plat::ImageLanes widest = plat::runnableImageLanes().back();
  if (!plat::forceImageLanes(plat::ImageLanes::kFour)) return state.SkipWithError("no four-pixel loops here");
  BM_StackbandFrame(state);
  plat::forceImageLanes(widest);
}
BENCHMARK(BM_FourLaneStackbandFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
