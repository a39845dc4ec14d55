#include "animal.h"

#include "game_state.h"

namespace stackband {

int Animal::makeImage(int withLeftLeg) {
  plat::clearScreen();
  plat::setColor((color >> 16) & 255, (color >> 8) & 255, color & 255);
  const int halfW = bodyWidth / 2, halfH = bodyHeight / 2, third = bodyWidth / 3;
  plat::fillRect(x - halfW - third, y - halfH + 2, third, halfH);  // head, facing left
  plat::fillRect(x - halfW, y - halfH, bodyWidth, bodyHeight);     // body
  if (withLeftLeg != 0) plat::fillRect(x - halfW + 5, y + halfH, 10, legLength);
  plat::fillRect(x + halfW - 15, y + halfH, 10, legLength);
  image = plat::createImage(bodyWidth + third, bodyHeight + legLength, 1, plat::kImageDefault);
  plat::grabImage(image, plat::toInt(x - halfW - third), plat::toInt(y - halfH), 0);
  // (bodyWidth / 2, bodyHeight / 2) counts from the head's left edge, not the
  // body's, so the animal shows bodyWidth / 3 right of where it was drawn for
  // the grab; drawing and every collision test share that placement.
  plat::setImageHandle(image, halfW, halfH);
  return 0;
}

int Animal::draw() {
  // Top first, so that a lower animal covers the legs of the one above it.
  if (above) above->draw();
  plat::setColor(255, 255, 255);
  plat::drawImage(image, x, y, 0);
  return 0;
}

int Animal::update() {
  // The animal above moves first, so it takes this animal's x of the previous
  // frame: the stack trails the bottom by one frame a level.
  if (above) above->update();
  if (below) {
    x = below->x - state.bottomAnimal->speed * kLean;
    return 0;
  }
  if (plat::keyDown(plat::kKeyLeft)) {
    if (speed > kBrakeAbove) {
      speed = speed * kBrake;
    } else {
      speed = speed - kAccel * static_cast<float>(state.stackLevel + 1);
    }
    if (!(speed >= -kMaxSpeed)) speed = -kMaxSpeed;
  } else if (plat::keyDown(plat::kKeyRight)) {
    if (speed < -kBrakeAbove) {
      speed = speed * kBrake;
    } else {
      speed = speed + kAccel * static_cast<float>(state.stackLevel + 1);
    }
    if (!(speed <= kMaxSpeed)) speed = kMaxSpeed;
  }
  // No friction: with no key held the stack drifts on. A bound stops the
  // animal but keeps its speed, so the ones above stay leaning.
  x = x + speed;
  if (!(x <= kRightBound)) x = kRightBound;
  if (!(x >= kLeftBound)) x = kLeftBound;
  return 0;
}

int Animal::joinNextAnimal() {
  if (state.stackLevel >= static_cast<int>(state.waitingAnimals.size())) return 0;
  Animal* top = state.bottomAnimal.get();
  while (top->above) top = top->above;
  Animal* joining = state.waitingAnimals[state.stackLevel].get();
  top->above = joining;
  joining->below = top;
  ++state.stackLevel;
  return 0;
}

}  // namespace stackband
