// harness.h — running pieces of the stacking game inside a headless run.
//
// Contract
//   inGame(body) runs body on the headless backend after the game's own
//   start-up (window, images, animals), with the game state reset first, so
//   that the platform operations the game calls have a run to work in. The
//   options (script, onPresent, trace) are handed to the runner as given.
//   joinAll() lets the three waiting animals climb on.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "animal.h"
#include "game_state.h"
#include "game_steps.h"
#include "platform/platform.h"
#include "platform/runner.h"

namespace stacktest {

inline std::function<void()>& currentBody() {
  static std::function<void()> body;
  return body;
}

inline void runBody() {
  stackband::state = stackband::GameState{};
  stackband::startUp();
  currentBody()();
}

inline plat::HeadlessResult inGame(std::function<void()> body, plat::HeadlessOptions options = {}) {
  currentBody() = std::move(body);
  plat::HeadlessResult result = plat::runHeadless(runBody, options);
  currentBody() = nullptr;
  return result;
}

inline void joinAll() {
  for (int i = 0; i < 3; ++i) stackband::state.bottomAnimal->joinNextAnimal();
}

// The joined animals from the bottom up.
inline std::vector<stackband::Animal*> joinedAnimals() {
  std::vector<stackband::Animal*> animals;
  for (stackband::Animal* a = stackband::state.bottomAnimal.get(); a; a = a->above) animals.push_back(a);
  return animals;
}

}  // namespace stacktest
