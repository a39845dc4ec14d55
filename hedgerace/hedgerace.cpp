#include "hedgerace.h"

#include <optional>
#include <string>

#include "platform/platform.h"
#include "race_frame.h"
#include "race_state.h"

namespace hedgerace {

namespace {

std::string NodeIndex(const TrackNode* node) { return node ? std::to_string(node->index) : "null"; }

std::string HareJson(const Runner& r) {
  return "{\"x\":" + plat::jsonNumber(r.x) + ",\"y\":" + plat::jsonNumber(r.y) +
         ",\"facing\":" + plat::jsonNumber(r.facing) + ",\"travelAngle\":" + plat::jsonNumber(r.travelAngle) +
         ",\"speed\":" + plat::jsonNumber(r.speed) + ",\"currentNode\":" + NodeIndex(r.currentNode) + "}";
}

std::string HedgehogsJson(RunnerList& runners) {
  std::string json = "[";
  runners.forEach([&json](const std::shared_ptr<Runner>& runner) {
    const auto* h = dynamic_cast<const HedgehogRunner*>(runner.get());
    if (h == nullptr) return;
    if (json.size() > 1) json += ",";
    json += "{\"x\":" + plat::jsonNumber(h->x) + ",\"y\":" + plat::jsonNumber(h->y) +
            ",\"facing\":" + plat::jsonNumber(h->facing) + ",\"speed\":" + plat::jsonNumber(h->speed) +
            ",\"targetNode\":" + NodeIndex(h->targetNode) + "}";
  });
  return json + "]";
}

// Removes the tracer however run() is left, since it refers to run()'s locals.
struct TracerGuard {
  ~TracerGuard() { plat::setTracer(nullptr); }
};

}  // namespace

void run() {
  state = RaceState{};
  RunnerList runners;
  std::optional<int> shownTime;  // the time display's value, once there is one
  TracerGuard guard;
  plat::setTracer([&runners, &shownTime](plat::TraceLine& line) {
    if (shownTime) {
      line.integer("n", *shownTime);
    } else {
      line.null("n");
    }
    line.integer("raceStarted", state.raceStarted);
    line.number("cameraX", state.cameraX);
    line.number("cameraY", state.cameraY);
    if (state.hare) {
      line.raw("hare", HareJson(*state.hare));
    } else {
      line.null("hare");
    }
    line.raw("hedgehogs", HedgehogsJson(runners));
    line.integer("footprints", state.footprints.count());
  });

  const plat::TimerRef frameTimer = SetUpRace(runners);
  ShowTitle();
  const std::int32_t raceStartTime = plat::millisecs();
  plat::setClearColor(0, 150, 50);
  plat::setBlend(3);

  for (;;) {
    shownTime = RaceFrame(runners, raceStartTime);
    plat::present(0);
    plat::clearScreen();
    plat::waitTimer(frameTimer);
    if (plat::keyHit(plat::kKeyEscape) != 0 || plat::closeRequested() != 0) return;
  }
}

}  // namespace hedgerace
