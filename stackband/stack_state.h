// stack_state.h — the program-level state of the stacking game.
//
// Contract
//   Every variable here lives for the whole run and is shared by the stack,
//   the targets and spectators and the frame loop. reset_state() puts all of
//   them back to their values at program start (no animals, no images, empty
//   lists, counters at 0, 20 periods left); run() calls it first.
//
//   Arithmetic on these follows the game's rules: ints divide and take
//   remainders truncating toward zero, reals are float unless stated.
#pragma once

#include <array>
#include <memory>

#include "platform/platform.h"

namespace stackband {

class Tier;
class Fang;
class Zuschauer;

constexpr int kPeriods = 20;
constexpr int kFramesPerPeriod = 360;

// The stack: the bottom animal, steered by the player, and the three that
// climb on top of it in index order. These own the animals for the run.
extern std::shared_ptr<Tier> base_tier;
extern std::array<std::shared_ptr<Tier>, 3> waiting_tiers;
extern int stack_level;  // animals joined so far, 0..3

extern plat::ObjList<Fang> fang_list;
extern plat::ImageRef fang_img;  // 20 x 20 disc, handle (0, 0)
extern int catch_total;

extern plat::ObjList<Zuschauer> zuschauer_list;
extern plat::ImageRef zuschauer_img;  // 60 x 160 figure, handle at its feet
extern int bump_tally;                // 0 minus the spectators bumped

extern int frame_no;  // 0..359 within a period
extern int score;
extern int periods_left;
extern plat::ImageRef ground_img;  // 800 x 10 noisy grey strip
extern plat::TimerRef frame_timer;

void reset_state();

}  // namespace stackband
