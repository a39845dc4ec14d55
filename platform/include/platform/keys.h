// keys.h — key codes.
//
// Contract
//   Codes follow the common virtual-key numbering, 1..255: letters by their
//   upper-case character code, digits by theirs, and the named keys below.
//   Every key a player may press maps to a distinct code, so "press any key"
//   works for any key.
#pragma once

#include <optional>
#include <string_view>

namespace plat {

enum Key : int {
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyShift = 16,
  kKeyControl = 17,
  kKeyAlt = 18,
  kKeyPause = 19,
  kKeyCapsLock = 20,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyEnd = 35,
  kKeyHome = 36,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyInsert = 45,
  kKeyDelete = 46,
  kKey0 = 48,  // '0'..'9' are 48..57
  kKeyA = 65,  // 'A'..'Z' are 65..90
  kKeyB = 66,
  kKeyC = 67,
  kKeyD = 68,
  kKeyE = 69,
  kKeyF = 70,
  kKeyG = 71,
  kKeyH = 72,
  kKeyI = 73,
  kKeyJ = 74,
  kKeyK = 75,
  kKeyL = 76,
  kKeyM = 77,
  kKeyN = 78,
  kKeyO = 79,
  kKeyP = 80,
  kKeyQ = 81,
  kKeyR = 82,
  kKeyS = 83,
  kKeyT = 84,
  kKeyU = 85,
  kKeyV = 86,
  kKeyW = 87,
  kKeyX = 88,
  kKeyY = 89,
  kKeyZ = 90,
  kKeyGui = 91,
  kKeyMenu = 93,
  kKeyPad0 = 96,  // keypad digits 96..105
  kKeyPadMultiply = 106,
  kKeyPadPlus = 107,
  kKeyPadEnter = 108,
  kKeyPadMinus = 109,
  kKeyPadPeriod = 110,
  kKeyPadDivide = 111,
  kKeyF1 = 112,  // F1..F24 are 112..135
  kKeyNumLock = 144,
  kKeyScrollLock = 145,
  kKeySemicolon = 186,
  kKeyEquals = 187,
  kKeyComma = 188,
  kKeyMinus = 189,
  kKeyPeriod = 190,
  kKeySlash = 191,
  kKeyBackquote = 192,
  kKeyLeftBracket = 219,
  kKeyBackslash = 220,
  kKeyRightBracket = 221,
  kKeyQuote = 222,
  kKeyNonUsBackslash = 226,
};

// "Left", "Escape", "Space", "D", "7", "F5" ... to its code; case-insensitive.
// A plain number 1..255 is taken as the code itself.
std::optional<int> keyFromName(std::string_view name);

}  // namespace plat
