// backend_sdl_keys.h — SDL keys to the platform's key codes (keys.h).
//
// Contract
//   keyCodeForSdlKey takes an SDL scancode (the key's position) and keycode
//   (what the user's layout makes of it) as plain integers, so that no other
//   file needs SDL's headers, and gives a code 1..255, or 0 for "no key".
//   Letters follow the layout's character; a letter key whose layout gives no
//   Latin letter (a Cyrillic layout, say) keeps the letter of its position.
//   Digits and the named keys go by position. Left and right modifier keys
//   share Shift, Control and Alt. Keys beyond the table all give 255, so
//   "press any key" works for every key there is.
#pragma once

namespace plat {

int keyCodeForSdlKey(int scancode, int keycode);

}  // namespace plat
