#include <memory>
#include <string>

#include "animal.h"
#include "disc.h"
#include "game_state.h"
#include "game_steps.h"
#include "spectator.h"

namespace stackband {

namespace {

std::string discJson(const std::shared_ptr<Disc>& disc) {
  return plat::TraceLine().number("x", disc->x).number("y", disc->y).text();
}

std::string spectatorJson(const std::shared_ptr<Spectator>& spectator) {
  return plat::TraceLine().integer("x", spectator->x).integer("fade", spectator->fade).text();
}

}  // namespace

void traceFrame(plat::TraceLine& line) {
  line.integer("frame_no", state.frameInPeriod)
      .integer("periods_left", state.periodsLeft)
      .integer("score", state.score)
      .integer("catch_total", state.catchTotal)
      .integer("bump_tally", state.bumpTally)
      .integer("stack_level", state.stackLevel)
      .integer("time", displayedTime());
  if (state.bottomAnimal) {
    line.number("base_x", state.bottomAnimal->x).number("base_v", state.bottomAnimal->speed);
  } else {
    line.null("base_x").null("base_v");
  }
  // Every disc and every spectator, in list order.
  line.integer("targets", state.discs.count())
      .integer("spectators", state.spectators.count())
      .integer("zuschauer_count", Spectator::countWatching())
      .raw("fang_list", plat::jsonArray(state.discs, discJson))
      .raw("zuschauer_list", plat::jsonArray(state.spectators, spectatorJson));
}

}  // namespace stackband
