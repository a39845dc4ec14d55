#include "tier.h"

#include "stack_state.h"

namespace stackband {

int Tier::erstelle_img(int flag) {
  plat::clearScreen();
  plat::setColor((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
  const int halfW = w / 2, halfH = h / 2, third = w / 3;
  plat::fillRect(x - halfW - third, y - halfH + 2, third, halfH);  // head, facing left
  plat::fillRect(x - halfW, y - halfH, w, h);                      // body
  if (flag != 0) plat::fillRect(x - halfW + 5, y + halfH, 10, bein_h);
  plat::fillRect(x + halfW - 15, y + halfH, 10, bein_h);
  img = plat::createImage(w + third, h + bein_h, 1, -1);
  plat::grabImage(img, plat::toInt(x - halfW - third), plat::toInt(y - halfH), 0);
  // (w/2, h/2) counts from the head's left edge, not the body's, so the animal
  // shows w/3 right of where it was drawn for the grab; drawing and every
  // collision test share that placement.
  plat::setImageHandle(img, halfW, halfH);
  return 0;
}

int Tier::draw() {
  // Top first, so that a lower animal covers the legs of the one above it.
  if (darueber) darueber->draw();
  plat::setColor(255, 255, 255);
  plat::drawImage(img, x, y, 0);
  return 0;
}

int Tier::update() {
  // The animal above moves first, so it takes this animal's x of the previous
  // frame: the stack trails the bottom by one frame a level.
  if (darueber) darueber->update();
  if (darunter) {
    x = darunter->x - base_tier->v * kLean;
    return 0;
  }
  if (plat::keyDown(plat::kKeyLeft)) {
    if (v > kBrakeAbove) {
      v = v * kBrake;
    } else {
      v = v - kAccel * static_cast<float>(stack_level + 1);
    }
    if (!(v >= -kMaxSpeed)) v = -kMaxSpeed;
  } else if (plat::keyDown(plat::kKeyRight)) {
    if (v < -kBrakeAbove) {
      v = v * kBrake;
    } else {
      v = v + kAccel * static_cast<float>(stack_level + 1);
    }
    if (!(v <= kMaxSpeed)) v = kMaxSpeed;
  }
  // No friction: with no key held the stack drifts on. A bound stops the
  // animal but keeps its speed, so the ones above stay leaning.
  x = x + v;
  if (!(x <= kRightBound)) x = kRightBound;
  if (!(x >= kLeftBound)) x = kLeftBound;
  return 0;
}

int Tier::upgrade() {
  if (stack_level >= static_cast<int>(waiting_tiers.size())) return 0;
  Tier* top = base_tier.get();
  while (top->darueber) top = top->darueber;
  Tier* joining = waiting_tiers[stack_level].get();
  top->darueber = joining;
  joining->darunter = top;
  ++stack_level;
  return 0;
}

}  // namespace stackband
