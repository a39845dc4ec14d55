/*
 * Defines the variables shared by the stack, targets, spectators and frame loop, and resets them
 * between runs.
 */
#include "stack_state.h"

#include "fang.h"
#include "tier.h"
#include "zuschauer.h"

namespace stackband {

std::shared_ptr<Tier> base_tier;
std::array<std::shared_ptr<Tier>, 3> waiting_tiers;
int stack_level = 0;

plat::ObjList<Fang> fang_list;
plat::ImageRef fang_img;
int catch_total = 0;

plat::ObjList<Zuschauer> zuschauer_list;
plat::ImageRef zuschauer_img;
int bump_tally = 0;

int frame_no = 0;
int score = 0;
int periods_left = kPeriods;
plat::ImageRef ground_img;
plat::TimerRef frame_timer;

// Must match the initialisers above: a variable added there but not here would carry its value
// into the next run in the same process.
void reset_state() {
  base_tier.reset();
  for (auto& tier : waiting_tiers) tier.reset();
  stack_level = 0;
  fang_list.clear();
  fang_img.reset();
  catch_total = 0;
  zuschauer_list.clear();
  zuschauer_img.reset();
  bump_tally = 0;
  frame_no = 0;
  score = 0;
  periods_left = kPeriods;
  ground_img.reset();
  frame_timer.reset();
}

}  // namespace stackband
