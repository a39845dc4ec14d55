/*
 * Writes the shared game state into a trace line: the counters first, then the bottom animal, then
 * the discs and spectators as JSON arrays. run() registers traceFrame() as the tracer, and the two
 * helpers turn one list object each into text for plat::jsonArray().
 */
#include <memory>
#include <string>

#include "animal.h"
#include "crowd.h"
#include "disc.h"
#include "game_state.h"
#include "game_steps.h"

namespace stackband {

namespace {

std::string discJson(const std::shared_ptr<Disc>& disc) {
  return plat::TraceLine().number("x", disc->x).number("y", disc->y).text();
}

std::string spectatorJson(const std::shared_ptr<Spectator>& spectator) {
  return plat::TraceLine().integer("x", spectator->x).integer("fade", spectator->fade).text();
}

}  // namespace

// The time is derived from counters that playFrame() has already advanced: after the first frame,
// 19 periods left and frame 1 give (6840 + 359 - 1) / 60 = 119.
void traceFrame(plat::TraceLine& line) {
  line.integer("frameInPeriod", state.frameInPeriod)
      .integer("periodsLeft", state.periodsLeft)
      .integer("score", state.score)
      .integer("catchTotal", state.catchTotal)
      .integer("bumpTally", state.bumpTally)
      .integer("stackLevel", state.stackLevel)
      .integer("time", displayedTime());
  // There is no bottom animal until setUpStack() has run; the nulls keep the same keys in the
  // line.
  if (state.bottomAnimal) {
    line.number("bottomAnimalX", state.bottomAnimal->x).number("bottomAnimalSpeed", state.bottomAnimal->speed);
  } else {
    line.null("bottomAnimalX").null("bottomAnimalSpeed");
  }
  // Every disc and every spectator, in list order.
  line.integer("discCount", state.discs.count())
      .integer("spectatorCount", state.spectators.count())
      .integer("spectatorsWatching", Spectator::countWatching())
      .raw("discs", plat::jsonArray(state.discs, discJson))
      .raw("spectators", plat::jsonArray(state.spectators, spectatorJson));
}

}  // namespace stackband
