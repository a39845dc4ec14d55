#include "hedgerace.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "race_frame.h"
#include "race_setup.h"
#include "race_state.h"
#include "title_screen.h"

namespace hedgerace {

namespace {

// A node by its index, or null before the runner has one.
void nodeField(plat::TraceLine& line, std::string_view key, const TrackNode* node) {
  if (node) {
    line.integer(key, node->index);
  } else {
    line.null(key);
  }
}

std::string hareJson(const Runner& hare) {
  plat::TraceLine json;
  json.number("x", hare.x).number("y", hare.y).number("facing", hare.facing);
  json.number("travelAngle", hare.travelAngle).number("speed", hare.speed);
  nodeField(json, "currentNode", hare.currentNode);
  return json.text();
}

std::string hedgehogJson(const HedgehogRunner& hedgehog) {
  plat::TraceLine json;
  json.number("x", hedgehog.x).number("y", hedgehog.y).number("facing", hedgehog.facing);
  json.number("speed", hedgehog.speed);
  nodeField(json, "targetNode", hedgehog.targetNode);
  return json.text();
}

// The hedgehogs of a runner list, in its order, walked as plat::jsonArray walks a list.
struct HedgehogsOf {
  RunnerList& runners;

  template <class Visit>
  void forEach(Visit&& visit) {
    runners.forEach([&visit](const std::shared_ptr<Runner>& runner) {
      if (const auto* hedgehog = dynamic_cast<const HedgehogRunner*>(runner.get())) visit(*hedgehog);
    });
  }
};

// Removes the tracer however run() is left, since it refers to run()'s locals.
struct TracerGuard {
  ~TracerGuard() { plat::setTracer(nullptr); }
};

}  // namespace

void run() {
  state = RaceState{};
  RunnerList runners;
  std::optional<int> shownSeconds;  // what the time display shows, once it shows anything
  TracerGuard guard;
  plat::setTracer([&runners, &shownSeconds](plat::TraceLine& line) {
    if (shownSeconds) {
      line.integer("shownSeconds", *shownSeconds);
    } else {
      line.null("shownSeconds");
    }
    line.integer("raceStarted", state.raceStarted);
    line.number("cameraX", state.cameraX);
    line.number("cameraY", state.cameraY);
    if (state.hare) {
      line.raw("hare", hareJson(*state.hare));
    } else {
      line.null("hare");
    }
    HedgehogsOf hedgehogs{runners};
    line.raw("hedgehogs", plat::jsonArray(hedgehogs, hedgehogJson));
    line.integer("footprints", state.footprints.count());
  });

  const plat::TimerRef frameTimer = setUpRace(runners);
  showTitle();
  const std::int32_t raceStartTime = plat::millisecs();
  plat::setClearColor(0, 150, 50);
  plat::setBlend(plat::kBlendAlpha);

  for (;;) {
    shownSeconds = raceFrame(runners, raceStartTime);
    plat::present(0);
    plat::clearScreen();
    plat::waitTimer(frameTimer);
    if (plat::keyHit(plat::kKeyEscape) != 0 || plat::closeRequested() != 0) return;
  }
}

}  // namespace hedgerace
