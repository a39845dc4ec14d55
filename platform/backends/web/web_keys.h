// web_keys.h — the browser's keyboard events to the platform's key codes.
//
// Contract
//   webKeyCode takes a KeyboardEvent's code (the key's position: "KeyA",
//   "ArrowLeft", "Numpad7") and the character the layout gives that key
//   (the layout map's entry, or the event's key: "a", "ö", "ArrowLeft") and
//   gives the code the window backend gives the same key (keyCodeForKey,
//   key_positions.h): letters by the layout's character, arrows, Escape and
//   the other named keys by position. A position the browser names but the
//   table does not know gives 255, so "press any key" works for it; no code
//   and no character give 0 (no key).
//   webKeyPosition is the position alone (kPosUnknown for an empty code,
//   kPosOtherWebKey for one the table does not know); webLayoutChar is the
//   key value's character when it is a single one (ASCII capitals lowered,
//   as a layout gives them without Shift), else 0.
#pragma once

#include <string_view>

#include "input/key_positions.h"

namespace plat {

// The position shared by every key the table does not name.
inline constexpr int kPosOtherWebKey = kKeyPositions - 1;

int webKeyPosition(std::string_view code);
int webLayoutChar(std::string_view key);
int webKeyCode(std::string_view code, std::string_view key);

}  // namespace plat
