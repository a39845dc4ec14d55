// One whole frame of the stacking game, headless: clear, timeline, spawn
// tests, display, ground, a full moving stack, 20 falling targets and 20
// hopping spectators; no present.
#include <benchmark/benchmark.h>

#include <memory>

#include "fang.h"
#include "platform/platform.h"
#include "platform/runner.h"
#include "stack_game.h"
#include "stack_state.h"
#include "tier.h"
#include "zuschauer.h"

namespace {

benchmark::State* benchState = nullptr;

// The scene every measured frame starts from: four animals leaning to the
// left of the middle, targets spread over the height of the screen, spectators
// standing in both groups. Frames in between catch targets and move the stack,
// so the scene is rebuilt (untimed) before each one.
void reset_scene() {
  using namespace stackband;
  base_tier->x = 380;
  base_tier->v = -2;
  for (Tier* t = base_tier->darueber; t; t = t->darueber) t->x = t->darunter->x + 12;
  fang_list.clear();
  for (int i = 0; i < 20; ++i) {
    auto fang = std::make_shared<Fang>();
    fang->x = static_cast<float>(100 + 30 * i);
    fang->y = static_cast<float>(29 * i);
    fang_list.add(fang);
  }
  zuschauer_list.clear();
  for (int i = 0; i < 20; ++i) {
    auto z = std::make_shared<Zuschauer>();
    z->x = i < 10 ? 8 * i : 720 + 8 * (i - 10);
    z->fade = 0;
    zuschauer_list.add(z);
  }
  catch_total = 50;  // spectators may spawn, but 20 already stand
  frame_no = 100;
  periods_left = 1;
}

void BenchGame() {
  using namespace stackband;
  reset_state();
  start_up();
  for (int i = 0; i < 3; ++i) base_tier->upgrade();
  for (auto _ : *benchState) {
    benchState->PauseTiming();
    reset_scene();
    benchState->ResumeTiming();
    play_frame();
  }
}

void BM_StackbandFrame(benchmark::State& state) {
  benchState = &state;
  plat::runHeadless(BenchGame, {});
  benchState = nullptr;
}
BENCHMARK(BM_StackbandFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
