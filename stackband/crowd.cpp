#include "crowd.h"

#include <cmath>
#include <memory>

#include "animal.h"
#include "game_state.h"

namespace stackband {

namespace {
constexpr int kWalkIn = -40;
constexpr int kLeaving = 100;
constexpr int kLastFade = 4;
constexpr int kFadeStep = 4;
constexpr int kMiddle = 400;
constexpr double kFeetY = 600;
}  // namespace

Spectator::Spectator() {
  const int r = plat::rndInt(0, 160);
  x = r < 80 ? r : 880 - r;
  hopPhase = plat::rndInt(0, 359);
  fade = kWalkIn;
}

int Spectator::countWatching() {
  int n = 0;
  state.spectators.forEach([&n](const std::shared_ptr<Spectator>& spectator) {
    if (spectator->fade <= 0) ++n;
  });
  return n;
}

int bumpedScore(int score) {
  // The product stays in double: reduced to float, 10 x 0.9f would round up
  // to 9 instead of giving 8.
  return plat::toInt(static_cast<double>(score) * static_cast<double>(0.9f));
}

int Spectator::update() {
  // Drawn between the fade step and the bump test: one bumped now still shows at full strength.
  plat::setColor(255, 255, 255);
  if (fade == kLastFade) {
    state.spectators.remove(this);
    return 0;
  }
  if (fade > 0) {
    fade -= kFadeStep;
    plat::setAlpha(static_cast<float>(fade) / 100.0f);
  }
  if (fade < 0) ++fade;
  if (x > kMiddle) plat::setScale(-1, 1);  // the right group faces the other way
  if (fade < 0) {
    plat::drawImage(state.spectatorImage, x < kMiddle ? x + fade : x - fade, 590, 0);
  } else {
    const double hop = 20 * std::abs(plat::sinDeg(4 * state.frameInPeriod + hopPhase));
    plat::drawImage(state.spectatorImage, x, kFeetY - hop - 10, 0);  // feet hop between 570 and 590
  }
  plat::setScale(1, 1);
  plat::setAlpha(1);
  if (fade == kLastFade) {
    state.spectators.remove(this);
    return 0;
  }
  const Animal* bottom = state.bottomAnimal.get();
  if (fade == 0 && plat::imagesCollide(bottom->image, plat::toInt(bottom->x), plat::toInt(bottom->y), 0,
                                       state.spectatorImage, x, static_cast<int>(kFeetY), 0)) {
    --state.bumpTally;
    state.score = bumpedScore(state.score);
    fade = kLeaving;
  }
  return 0;
}

int Spectator::updateAll() {
  state.spectators.forEach([](const std::shared_ptr<Spectator>& spectator) { spectator->update(); });
  return 0;
}

}  // namespace stackband
