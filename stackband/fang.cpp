#include "fang.h"

#include <memory>

#include "stack_state.h"
#include "tier.h"
#include "zuschauer.h"

namespace stackband {

Fang::Fang() : x(static_cast<float>(plat::rndInt(100, 700))), y(0) {}

int catch_value() { return (Zuschauer::count() + 1) * (stack_level + 1); }

int Fang::update() {
  plat::setColor(255, 255, 0);
  plat::fillOval(x - 10, y - 10, 20, 20);
  y = y + 3;
  // Tested after the fall and by the corner, so the tested disc sits 10 px
  // right of and 13 px below the one just drawn.
  const int fx = plat::toInt(x), fy = plat::toInt(y);
  for (const Tier* t = base_tier.get(); t; t = t->darueber) {
    if (plat::imagesCollide(t->img, plat::toInt(t->x), plat::toInt(t->y), 0, fang_img, fx, fy, 0)) {
      catch_total += catch_value();
      fang_list.remove(this);
      return 0;
    }
  }
  if (y > 600) fang_list.remove(this);
  return 0;
}

int Fang::updateall() {
  fang_list.forEach([](const std::shared_ptr<Fang>& fang) { fang->update(); });
  return 0;
}

}  // namespace stackband
