// game_state.h — the program-level state of the stacking game.
//
// Contract
//   GameState holds everything that lives for the whole run and is shared by
//   the stack, the discs and spectators and the frame loop; its members start
//   at their values at program start (no animals, no images, empty lists,
//   counters at 0, 20 periods left). There is one instance, state; run()
//   resets it first with state = GameState{}, which assigns, and so releases
//   the previous run's objects, member by member in declaration order.
//
//   Arithmetic on these follows the game's rules: ints divide and take
//   remainders truncating toward zero, reals are float unless stated.
#pragma once

#include <array>
#include <memory>

#include "platform/platform.h"

namespace stackband {

class Animal;
class Disc;
class Spectator;

constexpr int kPeriods = 20;
constexpr int kFramesPerPeriod = 360;

struct GameState {
  // The stack: the bottom animal, steered by the player, and the three that
  // climb on top of it in index order. These own the animals for the run.
  std::shared_ptr<Animal> bottomAnimal;
  std::array<std::shared_ptr<Animal>, 3> waitingAnimals;
  int stackLevel = 0;  // animals joined so far, 0..3

  plat::ObjList<Disc> discs;
  plat::ImageRef discImage;  // 20 x 20 disc, handle (0, 0)
  int catchTotal = 0;

  plat::ObjList<Spectator> spectators;
  plat::ImageRef spectatorImage;  // 60 x 160 figure, handle at its feet
  int bumpTally = 0;              // 0 minus the spectators bumped

  int frameInPeriod = 0;  // 0..359
  int score = 0;
  int periodsLeft = kPeriods;
  plat::ImageRef groundImage;  // 800 x 10 noisy grey strip
  plat::TimerRef frameTimer;
};

extern GameState state;

}  // namespace stackband
