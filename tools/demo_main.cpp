#include <iostream>

#include "demo_game.h"
#include "platform/runner.h"

int main() {
  demo::setLog(&std::cout);
  return plat::runInWindow("platform_demo", demo::run);
}
