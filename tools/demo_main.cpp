#include <iostream>

#include "demo_game.h"
#include "runner.h"

int main() {
  demo::setLog(&std::cout);
  return plat::runInWindow("platform_demo", demo::run);
}
