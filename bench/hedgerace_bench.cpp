// One whole race frame of the hare game, headless: lakes, the whole track with
// its finish, five runner updates with their on-road searches, a few hundred
// footprints, the runners and the overlay; no present.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "footprint.h"
#include "platform/platform.h"
#include "platform/runner.h"
#include "race_frame.h"
#include "race_setup.h"
#include "race_state.h"
#include "runners.h"

namespace {

benchmark::State* benchState = nullptr;

// The measured frame alone, out of line, so that callgrind can count it apart
// from the warm-up's frames: --toggle-collect='*measuredFrame*'.
#if defined(__GNUC__)
[[gnu::noinline]]
#endif
int measuredFrame(hedgerace::RunnerList& runners, std::int32_t raceStartTime) {
  return hedgerace::raceFrame(runners, raceStartTime);
}

// Plays the race for a while (hedgehogs racing, the hare carried along with
// the first of them) so that every piece of the road is built, the runners
// are spread over the middle of the track and footprints lie on the ground.
void warmUp(hedgerace::RunnerList& runners, std::int32_t raceStartTime) {
  using namespace hedgerace;
  std::vector<Runner*> hedgehogs;
  runners.forEach([&](const std::shared_ptr<Runner>& runner) {
    if (runner.get() != state.hare.get()) hedgehogs.push_back(runner.get());
  });
  for (int frame = 0; frame < 400; ++frame) {
    raceFrame(runners, raceStartTime);
    plat::clearScreen();
    plat::pause(25);
    state.hare->x = hedgehogs[0]->x;
    state.hare->y = hedgehogs[0]->y - 30;
    state.hare->facing = state.hare->travelAngle = hedgehogs[0]->facing;
  }
}

void benchGame() {
  using namespace hedgerace;
  state = RaceState{};
  RunnerList runners;
  setUpRace(runners);
  plat::setClearColor(0, 150, 50);
  plat::setBlend(plat::kBlendAlpha);
  state.raceStarted = 1;
  const std::int32_t raceStartTime = plat::millisecs() - 10000;
  warmUp(runners, raceStartTime);

  // Every measured frame starts from the same runners and camera; the
  // footprints and the clock go on as in play, so prints are laid, fade and
  // are pruned at the game's own rate, topped up to a few hundred.
  std::vector<std::shared_ptr<Runner>> live;
  runners.forEach([&](const std::shared_ptr<Runner>& runner) { live.push_back(runner); });
  const HareRunner hareAt = *state.hare;
  std::vector<HedgehogRunner> hedgehogsAt;
  for (std::size_t i = 1; i < live.size(); ++i) hedgehogsAt.push_back(*static_cast<HedgehogRunner*>(live[i].get()));
  const float cameraXAt = state.cameraX, cameraYAt = state.cameraY;

  for (auto _ : *benchState) {
    benchState->PauseTiming();
    const std::int32_t hareLaid = state.hare->lastFootprintTime;
    *state.hare = hareAt;
    state.hare->lastFootprintTime = hareLaid;
    for (std::size_t i = 1; i < live.size(); ++i) {
      auto& hedgehog = *static_cast<HedgehogRunner*>(live[i].get());
      const std::int32_t laid = hedgehog.lastFootprintTime;
      hedgehog = hedgehogsAt[i - 1];
      hedgehog.lastFootprintTime = laid;
    }
    state.cameraX = cameraXAt;
    state.cameraY = cameraYAt;
    // Five runners at full pace keep about 250 prints down; keep 300.
    for (int i = 0; state.footprints.count() < 300; ++i) {
      auto print = std::make_shared<Footprint>();
      print->x = plat::toInt(state.hare->x) + (i % 21) * 10 - 100;
      print->y = plat::toInt(state.hare->y) + (i % 13) * 10 - 60;
      print->angle = i * 37;
      print->life = 5;
      state.footprints.add(std::move(print));
    }
    plat::pause(25);
    benchState->ResumeTiming();

    benchmark::DoNotOptimize(measuredFrame(runners, raceStartTime));
    plat::clearScreen();
  }
  benchState->counters["footprints"] = state.footprints.count();
}

void BM_HedgeraceFrame(benchmark::State& state) {
  benchState = &state;
  plat::runHeadless(benchGame, {});
  benchState = nullptr;
}
BENCHMARK(BM_HedgeraceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
