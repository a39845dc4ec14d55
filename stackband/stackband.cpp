#include "stackband.h"

#include "stack_game.h"
#include "stack_state.h"

namespace stackband {

void run() {
  reset_state();
  plat::setTracer(trace_frame);
  start_up();
  do {
    play_frame();
    plat::present(0);
    plat::waitTimer(frame_timer);
  } while (!frame_over());
  end_screen();
}

}  // namespace stackband
