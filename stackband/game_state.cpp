/*
 * Defines the one state object that the game's steps share.
 */
#include "game_state.h"

#include "animal.h"
#include "crowd.h"
#include "disc.h"

namespace stackband {

GameState state;

}  // namespace stackband
