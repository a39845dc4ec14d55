#include "scene.h"

#include "climb_state.h"
#include "physics.h"
#include "platform/platform.h"

namespace ropetower {

namespace {

constexpr int kScreenWidth = 800;
constexpr float kScreenCentreX = 400;
constexpr float kScreenCentreY = 300;

}  // namespace

void measureBodyCentre() {
  state.bodyCentreX = 0;
  state.bodyCentreY = 0;
  for (const MassPointRef& point : state.points) {
    if (!point) continue;
    state.bodyCentreX += point->x;
    state.bodyCentreY += point->y;
  }
  // The body always has 11 points; a fixed divisor keeps the camera tied to
  // the table, not to how many entries happen to be filled.
  state.bodyCentreX /= 11;
  state.bodyCentreY /= 11;
}

void drawGround() {
  plat::setColor(0, 200, 0);
  plat::fillRect(0, kGroundY, kScreenWidth, 20);
  plat::setColor(120, 80, 60);
  plat::fillRect(0, kGroundY + 20, kScreenWidth, 600);
}

void drawScenery() {
  // The ground follows the body vertically only; everything else scrolls
  // with the body's centre.
  plat::setOrigin(0, kScreenCentreY - state.bodyCentreY);
  drawGround();
  plat::setOrigin(kScreenCentreX - state.bodyCentreX, kScreenCentreY - state.bodyCentreY);
  // The tower wall down to the ground, and the ledge the princess stands on.
  plat::setColor(90, 90, 90);
  plat::fillRect(600, -3400, 300, 3900);
  plat::fillRect(500, -3000, 600, 100);
  // Her dress.
  plat::setColor(255, 100, 255);
  const float dress[] = {static_cast<float>(kHairLeft + 16), -3080, static_cast<float>(kHairLeft), -3000,
                         static_cast<float>(kHairLeft + 32), -3000};
  plat::fillPolygon(dress);
  // Her head and the hair, which ends exactly at the ground line. This colour
  // stays in force for the points plotted next.
  plat::setColor(250, 250, 100);
  plat::fillOval(kHairLeft, -3100, 32, 32);
  plat::fillRect(kHairLeft, -3080, kHairWidth, 3580);
}

int progress() {
  const float share = (state.bodyCentreY - 400.0f) / -3000.0f * 100.0f;
  return plat::toInt(share);
}

void drawProgress() {
  plat::setOrigin(0, 0);
  plat::setScale(2, 2);
  plat::setColor(255, 255, 0);
  plat::drawText(plat::intToText(progress()) + "%", 0, 0);
  plat::setScale(1, 1);
}

void drawFallScreen() {
  plat::setColor(255, 0, 0);
  plat::setScale(3, 3);
  // Centred at three times size: the measures are unscaled.
  const char* death = "You fell to your death. :(";
  plat::drawText(death, 400 - 1.5 * plat::textWidth(death), 300 - 1.5 * plat::textHeight(death));
  const char* again = "Press R to Restart, ESC to Quit";
  plat::drawText(again, 400 - 1.5 * plat::textWidth(again), 380 - 1.5 * plat::textHeight(again));
  plat::setScale(1, 1);
}

void drawWinScreen() {
  plat::setColor(255, 200, 15);
  plat::setScale(4, 4);
  const char* title = "YOU'VE WON!";
  plat::drawText(title, 400 - 2 * plat::textWidth(title), 300 - 2 * plat::textHeight(title));
  plat::setScale(1, 1);
  const char* line = "You've successfully climbed the princess... err... tower!";
  plat::drawText(line, 400 - plat::textWidth(line) / 2, 380 - plat::textHeight(line) / 2);
}

}  // namespace ropetower
