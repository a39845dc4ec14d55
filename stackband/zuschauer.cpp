/*
 * Moves spectators through one counter, fade: it climbs from -40 to 0 while they walk in, stays 0
 * while they hop, and jumps to 100 on a bump, then falls until they are removed.
 */
#include "zuschauer.h"

#include <cmath>
#include <memory>

#include "stack_state.h"
#include "tier.h"

namespace stackband {

namespace {
constexpr int kWalkIn = -40;
constexpr int kLeaving = 100;
constexpr int kLastFade = 4;
constexpr int kFadeStep = 4;
constexpr int kMiddle = 400;
constexpr double kFeetY = 600;
}  // namespace

Zuschauer::Zuschauer() {
  const int r = plat::rndInt(0, 160);
  // 79 stays 79, while 80 becomes 800 and 160 becomes 720.
  x = r < 80 ? r : 880 - r;
  phase = plat::rndInt(0, 359);
  fade = kWalkIn;
}

int Zuschauer::count() {
  int n = 0;
  zuschauer_list.forEach([&n](const std::shared_ptr<Zuschauer>& z) {
    if (z->fade <= 0) ++n;
  });
  return n;
}

int bumped_score(int score) {
  // The product stays in double: reduced to float, 10 x 0.9f would round up
  // to 9 instead of giving 8.
  return plat::toInt(static_cast<double>(score) * static_cast<double>(0.9f));
}

int Zuschauer::update() {
  plat::setColor(255, 255, 255);
  if (fade == kLastFade) {
    zuschauer_list.remove(this);
    return 0;
  }
  // The step comes before the drawing, so leaving takes 24 frames, from alpha 0.96 down to 0.04.
  if (fade > 0) {
    fade -= kFadeStep;
    plat::setAlpha(static_cast<float>(fade) / 100.0f);
  }
  // Also stepped before drawing: a newcomer with place 50 first appears at 50 - 39 = 11.
  if (fade < 0) ++fade;
  if (x > kMiddle) plat::setScale(-1, 1);  // the right group faces the other way
  if (fade < 0) {
    plat::drawImage(zuschauer_img, x < kMiddle ? x + fade : x - fade, 590, 0);
  } else {
    // 360 frames at 4 degrees make four full turns, so the hop runs on smoothly when frame_no
    // wraps to 0.
    const double hop = 20 * std::abs(plat::sinDeg(4 * frame_no + phase));
    plat::drawImage(zuschauer_img, x, kFeetY - hop - 10, 0);  // feet hop between 570 and 590
  }
  plat::setScale(1, 1);
  plat::setAlpha(1);
  if (fade == kLastFade) {
    zuschauer_list.remove(this);
    return 0;
  }
  // Tested with the feet at 600 whatever the hop, so hopping cannot dodge a bump.
  if (fade == 0 && plat::imagesCollide(base_tier->img, plat::toInt(base_tier->x), plat::toInt(base_tier->y), 0,
                                       zuschauer_img, x, static_cast<int>(kFeetY), 0)) {
    --bump_tally;
    score = bumped_score(score);
    fade = kLeaving;
  }
  return 0;
}

int Zuschauer::updateall() {
  zuschauer_list.forEach([](const std::shared_ptr<Zuschauer>& z) { z->update(); });
  return 0;
}

}  // namespace stackband
