#include "game_state.h"

#include "animal.h"
#include "disc.h"
#include "spectator.h"

namespace stackband {

GameState state;

}  // namespace stackband
