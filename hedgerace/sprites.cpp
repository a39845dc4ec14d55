#include "sprites.h"

#include "platform/platform.h"
#include "race_state.h"

namespace hedgerace {

namespace {

void makeHare() {
  state.hareImage = plat::createImage(32, 64, 1, plat::kImageDefault);
  plat::clearScreen();
  plat::setColor(1, 1, 1);
  plat::fillOval(0, 20, 32, 44);  // body
  plat::fillOval(4, 0, 10, 32);   // ears
  plat::fillOval(17, 0, 10, 32);
  plat::setColor(255, 255, 255);
  plat::drawLine(5, 45, 24, 56, 1);
  plat::drawLine(5, 56, 24, 45, 1);
  plat::setHandle(2, 1);  // centres each 4 x 2 eye on its point
  plat::fillOval(8, 32, 4, 2);
  plat::fillOval(24, 32, 4, 2);
  plat::setHandle(0, 0);
  plat::grabImage(state.hareImage, 0, 0, 0);
}

void makeHedgehog() {
  state.hedgehogImage = plat::createImage(32, 64, 1, plat::kImageDefault);
  plat::clearScreen();
  plat::setColor(1, 1, 1);
  for (int i = 0; i < 31; ++i) {
    // The order of the draws decides the picture.
    const int y2 = plat::rndInt(0, 64);
    const int x2 = plat::rndInt(0, 32);
    const int y1 = plat::rndInt(0, 64);
    const int x1 = plat::rndInt(0, 32);
    plat::drawLine(x1, y1, x2, y2, 1);
  }
  plat::grabImage(state.hedgehogImage, 0, 0, 0);
}

void makeFootprint() {
  plat::clearScreen();
  state.footprintImage = plat::createImage(32, 16, 1, plat::kImageDefault);
  plat::setRotation(30);
  plat::fillOval(6, 4, 8, 12);
  plat::setRotation(-20);
  plat::fillOval(22, 2, 8, 12);
  plat::grabImage(state.footprintImage, 0, 0, 0);
  plat::setRotation(0);
}

}  // namespace

void makeSprites() {
  makeHare();
  makeHedgehog();
  makeFootprint();
}

}  // namespace hedgerace
