#include "animal.h"
#include "game_state.h"
#include "game_steps.h"

namespace stackband {

void showEndScreen() {
  Animal& bottom = *state.bottomAnimal;
  bottom.speed = 0;
  bottom.x = 533;
  plat::flushKeys();
  // With no speed and no key held, each update moves every animal onto the x
  // the one below had: three updates straighten a stack of four.
  for (int i = 0; i < 3; ++i) bottom.update();

  plat::clearScreen();
  bottom.draw();  // leaves the colour white for the texts
  plat::setScale(3, 2);
  plat::drawText(plat::intToText(state.score) + " PUNKTE", 50, 50);
  plat::setScale(1, 1);
  plat::drawText("Druecke eine beliebige Taste...", 50, 550);
  plat::present(-1);

  // Keys pressed before the screen showed, or during the pause, do not count.
  plat::flushKeys();
  plat::pause(200);
  plat::waitKey();
  plat::endProgram();
}

}  // namespace stackband
