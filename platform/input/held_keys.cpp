#include "input/held_keys.h"

#include "input/input.h"

namespace plat {

namespace {
bool validPosition(int position) { return position >= 0 && position < kKeyPositions; }
bool validCode(int code) { return code >= 1 && code <= 255; }
}  // namespace

void HeldKeys::press(int position, int code, bool repeat, Input& input) {
  if (!validPosition(position) || !validCode(code)) return;
  if (codeAt_[position] != 0) {
    input.keyEvent(codeAt_[position], true, true);
    return;
  }
  // A repeat of a key we never saw go down (it was held while the window
  // had no focus) holds it without a hit, so that its release is not lost.
  codeAt_[position] = static_cast<std::uint8_t>(code);
  if (holders_[code]++ == 0 || repeat) input.keyEvent(code, true, repeat);
}

void HeldKeys::release(int position, Input& input) {
  if (!validPosition(position) || codeAt_[position] == 0) return;
  const int code = codeAt_[position];
  codeAt_[position] = 0;
  if (--holders_[code] == 0) input.keyEvent(code, false);
}

void HeldKeys::releaseAll(Input& input) {
  codeAt_.fill(0);
  holders_.fill(0);
  input.releaseAll();
}

}  // namespace plat
