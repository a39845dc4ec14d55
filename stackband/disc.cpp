#include "disc.h"

#include <memory>

#include "animal.h"
#include "crowd.h"
#include "game_state.h"

namespace stackband {

Disc::Disc() : x(static_cast<float>(plat::rndInt(100, 700))), y(0) {}

int catchValue() { return (Spectator::countWatching() + 1) * (state.stackLevel + 1); }

int Disc::update() {
  // Drawn before it falls and is tested: a disc caught or lost now still shows where it was.
  plat::setColor(255, 255, 0);
  plat::fillOval(x - 10, y - 10, 20, 20);
  y = y + 3;
  // Tested after the fall and by the corner, so the tested disc sits 10 px
  // right of and 13 px below the one just drawn.
  const int discX = plat::toInt(x), discY = plat::toInt(y);
  for (const Animal* animal = state.bottomAnimal.get(); animal; animal = animal->above) {
    if (plat::imagesCollide(animal->image, plat::toInt(animal->x), plat::toInt(animal->y), 0, state.discImage, discX,
                            discY, 0)) {
      state.catchTotal += catchValue();
      state.discs.remove(this);
      return 0;
    }
  }
  if (y > 600) state.discs.remove(this);
  return 0;
}

int Disc::updateAll() {
  state.discs.forEach([](const std::shared_ptr<Disc>& disc) { disc->update(); });
  return 0;
}

}  // namespace stackband
