// key_positions.h — keys of a physical keyboard by position, and the key
// code (keys.h) a position and the layout's character give.
//
// Contract
//   Positions are USB HID keyboard usages (the A key is 4, Escape 41, the
//   right arrow 79), the numbering SDL's scancodes use and the one the
//   browser's KeyboardEvent.code names stand for; media keys, which USB puts
//   on another page, take SDL's numbers from 257. Every position is below
//   kKeyPositions; 0 is no known position.
//
//   keyCodeForKey(position, layoutChar) gives a code 1..255, or 0 for "no
//   key". layoutChar is the character the user's layout gives the key
//   without modifiers (lower case for letters), or 0. Letters follow the
//   layout's character; a letter key whose layout gives no Latin letter (a
//   Cyrillic layout, say) keeps the letter of its position. Digits and the
//   named keys go by position; punctuation by the layout's character first.
//   Left and right modifier keys share Shift, Control and Alt. Positions
//   beyond the table all give 255, so "press any key" works for every key.
#pragma once

namespace plat {

enum KeyPosition : int {
  kPosUnknown = 0,
  kPosA = 4,  // A..Z are 4..29
  kPosZ = 29,
  kPos1 = 30,  // 1..9 are 30..38
  kPos9 = 38,
  kPos0 = 39,
  kPosReturn = 40,
  kPosEscape = 41,
  kPosBackspace = 42,
  kPosTab = 43,
  kPosSpace = 44,
  kPosMinus = 45,
  kPosEquals = 46,
  kPosLeftBracket = 47,
  kPosRightBracket = 48,
  kPosBackslash = 49,
  kPosNonUsHash = 50,
  kPosSemicolon = 51,
  kPosApostrophe = 52,
  kPosGrave = 53,
  kPosComma = 54,
  kPosPeriod = 55,
  kPosSlash = 56,
  kPosCapsLock = 57,
  kPosF1 = 58,  // F1..F12 are 58..69
  kPosF12 = 69,
  kPosPrintScreen = 70,
  kPosScrollLock = 71,
  kPosPause = 72,
  kPosInsert = 73,
  kPosHome = 74,
  kPosPageUp = 75,
  kPosDelete = 76,
  kPosEnd = 77,
  kPosPageDown = 78,
  kPosRight = 79,
  kPosLeft = 80,
  kPosDown = 81,
  kPosUp = 82,
  kPosNumLock = 83,
  kPosPadDivide = 84,
  kPosPadMultiply = 85,
  kPosPadMinus = 86,
  kPosPadPlus = 87,
  kPosPadEnter = 88,
  kPosPad1 = 89,  // keypad 1..9 are 89..97
  kPosPad9 = 97,
  kPosPad0 = 98,
  kPosPadPeriod = 99,
  kPosNonUsBackslash = 100,
  kPosApplication = 101,
  kPosPower = 102,
  kPosPadEquals = 103,
  kPosF13 = 104,  // F13..F24 are 104..115
  kPosF24 = 115,
  kPosMute = 127,
  kPosVolumeUp = 128,
  kPosVolumeDown = 129,
  kPosPadComma = 133,
  kPosInternational1 = 135,
  kPosInternational2 = 136,
  kPosInternational3 = 137,
  kPosInternational4 = 138,
  kPosInternational5 = 139,
  kPosLang1 = 144,
  kPosLang2 = 145,
  kPosReturn2 = 158,
  kPosLeftControl = 224,
  kPosLeftShift = 225,
  kPosLeftAlt = 226,
  kPosLeftGui = 227,
  kPosRightControl = 228,
  kPosRightShift = 229,
  kPosRightAlt = 230,
  kPosRightGui = 231,
  kPosModeSwitch = 257,
  kPosAudioNext = 258,
  kPosAudioPrev = 259,
  kPosAudioStop = 260,
  kPosAudioPlay = 261,
  kPosAudioMute = 262,
  kKeyPositions = 512,
};

int keyCodeForKey(int position, int layoutChar);

}  // namespace plat
