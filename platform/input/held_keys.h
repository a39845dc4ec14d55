// held_keys.h — a keyboard's physical keys to held key codes, for the
// backends that see a real keyboard.
//
// Contract
//   The backend reports each physical key (by position, key_positions.h)
//   going down, with the code it gives, or going up. A code is held while
//   any key that gave it is down, so left and right Shift share one. A key
//   going up lets go of the code it gave on the way down, even when the
//   layout or a modifier would name it differently by then (the browser's
//   key names change with Shift). A repeat, or a second down of a key
//   already down, reaches Input as a repeat: never a hit; a repeat of a key
//   not known to be down (held since before the window had focus) holds its
//   code from then on. releaseAll lets go of every key (the window lost
//   focus). Positions outside
//   0..kKeyPositions-1 and codes outside 1..255 are ignored.
#pragma once

#include <array>
#include <cstdint>

#include "input/key_positions.h"

namespace plat {

class Input;

class HeldKeys {
 public:
  void press(int position, int code, bool repeat, Input& input);
  void release(int position, Input& input);
  void releaseAll(Input& input);

 private:
  std::array<std::uint8_t, kKeyPositions> codeAt_{};  // the code given on the way down; 0 while up
  std::array<int, 256> holders_{};
};

}  // namespace plat
