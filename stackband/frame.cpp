#include <cstdint>
#include <memory>

#include "animal.h"
#include "crowd.h"
#include "disc.h"
#include "game_state.h"
#include "game_steps.h"

namespace stackband {

namespace {
constexpr int kPayoutEvery = 42;
constexpr int kMaxSpectators = 20;
constexpr int kSpectatorsAfter = 7;  // catchTotal must exceed this
}  // namespace

int displayedTime() {
  return (state.periodsLeft * kFramesPerPeriod + (kFramesPerPeriod - 1) - state.frameInPeriod) / 60;
}

bool spectatorSpawnMatches(int ms) {
  const int divisor = 600 - state.catchTotal - 5 * state.bumpTally;
  if (divisor == 0) return false;
  // In 64 bits: the clock's INT32_MIN over a divisor of -1 would overflow.
  return state.frameInPeriod % 8 == static_cast<std::int64_t>(ms) % divisor;
}

void playFrame() {
  plat::clearScreen();

  if (state.frameInPeriod == 0) {
    --state.periodsLeft;
    if (state.periodsLeft == 10 || state.periodsLeft == 5 || state.periodsLeft == 2) {
      state.bottomAnimal->joinNextAnimal();
    }
  }
  state.frameInPeriod = (state.frameInPeriod + 1) % kFramesPerPeriod;

  // Each spawn test reads the clock anew; that makes the spawns irregular.
  if (state.frameInPeriod % 7 == plat::millisecs() % 37) state.discs.add(std::make_shared<Disc>());
  if (state.frameInPeriod % kPayoutEvery == 0) state.score += state.catchTotal + state.bumpTally;
  if (Spectator::countWatching() < kMaxSpectators && state.catchTotal > kSpectatorsAfter &&
      spectatorSpawnMatches(plat::millisecs())) {
    state.spectators.add(std::make_shared<Spectator>());
  }

  // Drawn before the stack, discs and spectators move: it shows the score before their catches and bumps.
  plat::setScale(1.5, 1.5);
  plat::setColor(255, 255, 255);
  plat::drawText(plat::intToText(state.score) + " PUNKTE", 0, 25);
  plat::drawText("ZEIT " + plat::intToText(displayedTime()), 0, 0);
  plat::drawText(plat::intToText(Spectator::countWatching()) + " ZUSCHAUER", 0, 50);

  plat::setScale(1, 1);
  plat::setColor(255, 255, 255);
  plat::drawImage(state.groundImage, 0, 590, 0);

  state.bottomAnimal->update();
  state.bottomAnimal->draw();
  Disc::updateAll();
  Spectator::updateAll();
}

bool playIsOver() {
  if (plat::closeRequested()) return true;
  if (plat::keyHit(plat::kKeyEscape)) return true;
  return state.frameInPeriod == 0 && state.periodsLeft == 0;
}

}  // namespace stackband
