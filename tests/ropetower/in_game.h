// in_game.h — runs a piece of test code inside a headless climbing game.
//
// Contract
//   inGame(body, script) starts a headless run under the given key script,
//   opens the 800 x 600 window, clears the game's state and runs body; the
//   platform calls that the game makes (plotting, drawing, keys, the clock)
//   then act as in a real game. Each present() inside body is one frame of
//   the script. Returns the runner's result.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "climb_state.h"
#include "platform/platform.h"
#include "platform/runner.h"

namespace ropetower::testing {

inline std::function<void()>& inGameBody() {
  static std::function<void()> body;
  return body;
}

inline void inGameMain() {
  plat::openWindow(800, 600, 0, 60, 0);
  state = ClimbState{};
  inGameBody()();
}

inline plat::HeadlessResult inGame(std::function<void()> body, std::string script = {},
                                   std::function<void(int, const plat::Picture&)> onPresent = {}) {
  inGameBody() = std::move(body);
  plat::HeadlessOptions options;
  options.script = std::move(script);
  options.onPresent = std::move(onPresent);
  plat::HeadlessResult result = plat::runHeadless(inGameMain, options);
  inGameBody() = nullptr;
  state = ClimbState{};
  return result;
}

}  // namespace ropetower::testing
