#include <cstdint>
#include <memory>

#include "animal.h"
#include "game_state.h"
#include "game_steps.h"

namespace stackband {

namespace {

struct AnimalPlan {
  int bodyWidth, bodyHeight, legLength, color, withLeftLeg;
};

// Bottom animal first, then the three that join in this order; the top one
// stands on its right leg alone.
constexpr AnimalPlan kAnimals[4] = {
    {120, 50, 40, 153 * 65536 + 153 * 256 + 153, 1},  // grey
    {100, 40, 15, 187 * 65536 + 136 * 256 + 0, 1},    // brown
    {80, 30, 10, 1 * 65536 + 1 * 256 + 1, 1},         // black, but not the mask colour
    {40, 40, 10, 221 * 65536 + 102 * 256 + 68, 0},    // red-orange
};

struct Rect {
  int r, g, b, x, y, w, h;
};

// The spectator: hair, face, shirt, legs, shoes.
constexpr Rect kSpectator[] = {
    {160, 100, 0, 50, 50, 30, 30},  {255, 220, 220, 55, 60, 25, 20}, {255, 70, 70, 40, 80, 50, 60},
    {40, 40, 255, 50, 140, 25, 60}, {100, 0, 0, 50, 200, 30, 10},
};

std::shared_ptr<Animal> makeAnimal(const AnimalPlan& plan, float y) {
  auto animal = std::make_shared<Animal>();
  animal->bodyWidth = plan.bodyWidth;
  animal->bodyHeight = plan.bodyHeight;
  animal->legLength = plan.legLength;
  animal->x = 400;
  animal->y = y;
  animal->color = plan.color;
  animal->makeImage(plan.withLeftLeg);
  return animal;
}

}  // namespace

void buildSceneImages() {
  // The ground carries its own alpha of 255, so even a black grey stays opaque.
  const plat::PixmapRef pixmap = plat::createPixmap(800, 10, 5, 4);
  for (int row = 0; row < 10; ++row) {
    std::uint8_t* p = plat::pixmapPixelAddress(pixmap, 0, row);
    for (int col = 0; col < 800; ++col, p += 4) {
      const auto grey = static_cast<std::uint8_t>(plat::rndInt(0, 255));
      p[0] = grey;
      p[1] = grey;
      p[2] = grey;
      p[3] = 255;
    }
  }
  state.groundImage = plat::imageFromPixmap(pixmap, plat::kImageDefault);

  // Drawn on the fresh (black) back buffer, so what no rectangle covers
  // becomes transparent in the grab.
  for (const Rect& r : kSpectator) {
    plat::setColor(r.r, r.g, r.b);
    plat::fillRect(r.x, r.y, r.w, r.h);
  }
  plat::setColor(255, 255, 255);
  state.spectatorImage = plat::createImage(60, 160, 1, plat::kImageDefault);
  plat::grabImage(state.spectatorImage, 40, 50, 0);
  plat::setImageHandle(state.spectatorImage, 30, 160);  // feet, middle of the bottom edge

  plat::clearScreen();
  plat::setColor(255, 255, 0);
  plat::fillOval(10, 10, 20, 20);
  plat::grabImage(state.discImage, 10, 10, 0);
}

void setUpStack() {
  float y = 600.0f - kAnimals[0].bodyHeight / 2 - kAnimals[0].legLength - 10;
  state.bottomAnimal = makeAnimal(kAnimals[0], y);
  // Each animal's legs end on the top edge of the body below it.
  for (int i = 1; i < 4; ++i) {
    y = y - kAnimals[i - 1].bodyHeight / 2 - kAnimals[i].bodyHeight / 2 - kAnimals[i].legLength;
    state.waitingAnimals[i - 1] = makeAnimal(kAnimals[i], y);
  }
}

void startUp() {
  // The disc image exists before the window does; it is filled later. The
  // lists start empty with the state that run() resets.
  state.discImage = plat::createImage(20, 20, 1, plat::kImageDefault);
  plat::setTitle("Morvalen");
  plat::openWindow(800, 600, 0, 60, 0);
  plat::setBlend(plat::kBlendAlpha);  // for the whole run
  buildSceneImages();
  state.frameTimer = plat::createTimer(50);
  // The clear colour is still black here, so every animal is drawn on black.
  setUpStack();
  plat::setClearColor(100, 100, 155);
}

}  // namespace stackband
