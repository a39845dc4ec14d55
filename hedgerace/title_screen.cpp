#include "title_screen.h"

#include "platform/platform.h"
#include "race_state.h"

namespace hedgerace {

void showTitle() {
  plat::setClearColor(255, 255, 255);
  plat::clearScreen();
  for (int i = 0; i < 101; ++i) {
    const int y = plat::rndInt(0, 600);  // y is drawn before x
    const int x = plat::rndInt(0, 800);
    plat::drawImage(state.footprintImage, x, y, 0);
  }
  plat::setColor(255, 255, 255);
  plat::fillRect(0, 0, 400, 100);
  plat::setColor(0, 0, 0);
  plat::drawText("Hase: Ich fordere dich zu einem Rennen heraus", 30, 30);
  plat::drawText("Igel: Okay, ich werde gewinnen, Bruder!", 30, 50);
  plat::drawText("Hase: Fuck you", 30, 70);
  plat::setColor(255, 255, 255);
  plat::drawImage(state.hareImage, 40, 200, 0);
  plat::drawImage(state.hedgehogImage, 100, 200, 0);
  plat::present(0);
  plat::waitKey();
}

}  // namespace hedgerace
