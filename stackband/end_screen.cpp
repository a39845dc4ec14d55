#include "stack_game.h"
#include "stack_state.h"
#include "tier.h"

namespace stackband {

void end_screen() {
  base_tier->v = 0;
  base_tier->x = 533;
  plat::flushKeys();
  // With no speed and no key held, each update moves every animal onto the x
  // the one below had: three updates straighten a stack of four.
  for (int i = 0; i < 3; ++i) base_tier->update();

  plat::clearScreen();
  base_tier->draw();  // leaves the colour white for the texts
  plat::setScale(3, 2);
  plat::drawText(plat::intToText(score) + " PUNKTE", 50, 50);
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
