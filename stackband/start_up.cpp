#include <cstdint>

#include "stack_game.h"
#include "stack_state.h"
#include "tier.h"

namespace stackband {

namespace {

struct AnimalPlan {
  int w, h, bein_h, rgb, flag;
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

std::shared_ptr<Tier> make_tier(const AnimalPlan& plan, float y) {
  auto tier = std::make_shared<Tier>();
  tier->w = plan.w;
  tier->h = plan.h;
  tier->bein_h = plan.bein_h;
  tier->x = 400;
  tier->y = y;
  tier->rgb = plan.rgb;
  tier->erstelle_img(plan.flag);
  return tier;
}

}  // namespace

void build_scene_images() {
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
  ground_img = plat::imageFromPixmap(pixmap, -1);

  // Drawn on the fresh (black) back buffer, so what no rectangle covers
  // becomes transparent in the grab.
  for (const Rect& r : kSpectator) {
    plat::setColor(r.r, r.g, r.b);
    plat::fillRect(r.x, r.y, r.w, r.h);
  }
  plat::setColor(255, 255, 255);
  zuschauer_img = plat::createImage(60, 160, 1, -1);
  plat::grabImage(zuschauer_img, 40, 50, 0);
  plat::setImageHandle(zuschauer_img, 30, 160);  // feet, middle of the bottom edge

  plat::clearScreen();
  plat::setColor(255, 255, 0);
  plat::fillOval(10, 10, 20, 20);
  plat::grabImage(fang_img, 10, 10, 0);
}

void set_up_stack() {
  float y = 600.0f - kAnimals[0].h / 2 - kAnimals[0].bein_h - 10;
  base_tier = make_tier(kAnimals[0], y);
  // Each animal's legs end on the top edge of the body below it.
  for (int i = 1; i < 4; ++i) {
    y = y - kAnimals[i - 1].h / 2 - kAnimals[i].h / 2 - kAnimals[i].bein_h;
    waiting_tiers[i - 1] = make_tier(kAnimals[i], y);
  }
}

void start_up() {
  // The target image exists before the window does; it is filled later.
  fang_list.clear();
  zuschauer_list.clear();
  fang_img = plat::createImage(20, 20, 1, -1);
  plat::setTitle("Morvalen");
  plat::openWindow(800, 600, 0, 60, 0);
  plat::setBlend(3);  // alpha blending, for the whole run
  build_scene_images();
  frame_timer = plat::createTimer(50);
  // The clear colour is still black here, so every animal is drawn on black.
  set_up_stack();
  plat::setClearColor(100, 100, 155);
}

}  // namespace stackband
