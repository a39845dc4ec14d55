// key_positions.cpp — a key's position and character to its code.
#include "input/key_positions.h"

#include "platform/keys.h"

namespace plat {

namespace {

// The ASCII punctuation characters with a key code of their own.
int punctuationCode(int layoutChar) {
  switch (layoutChar) {
    case ';': return kKeySemicolon;
    case '=': return kKeyEquals;
    case ',': return kKeyComma;
    case '-': return kKeyMinus;
    case '.': return kKeyPeriod;
    case '/': return kKeySlash;
    case '`': return kKeyBackquote;
    case '[': return kKeyLeftBracket;
    case '\\': return kKeyBackslash;
    case ']': return kKeyRightBracket;
    case '\'': return kKeyQuote;
    default: return 0;
  }
}

// Every other key, by its position.
int positionCode(int position) {
  if (position >= kPosF1 && position <= kPosF12) return kKeyF1 + (position - kPosF1);
  if (position >= kPosF13 && position <= kPosF24) return kKeyF1 + 12 + (position - kPosF13);
  if (position >= kPosPad1 && position <= kPosPad9) return kKeyPad0 + 1 + (position - kPosPad1);
  switch (position) {
    case kPosUnknown: return 0;
    case kPosReturn: return kKeyEnter;
    case kPosReturn2: return kKeyEnter;
    case kPosEscape: return kKeyEscape;
    case kPosBackspace: return kKeyBackspace;
    case kPosTab: return kKeyTab;
    case kPosSpace: return kKeySpace;
    case kPosMinus: return kKeyMinus;
    case kPosEquals: return kKeyEquals;
    case kPosLeftBracket: return kKeyLeftBracket;
    case kPosRightBracket: return kKeyRightBracket;
    case kPosBackslash: return kKeyBackslash;
    case kPosNonUsHash: return 223;
    case kPosSemicolon: return kKeySemicolon;
    case kPosApostrophe: return kKeyQuote;
    case kPosGrave: return kKeyBackquote;
    case kPosComma: return kKeyComma;
    case kPosPeriod: return kKeyPeriod;
    case kPosSlash: return kKeySlash;
    case kPosNonUsBackslash: return kKeyNonUsBackslash;
    case kPosCapsLock: return kKeyCapsLock;
    case kPosPrintScreen: return 44;
    case kPosScrollLock: return kKeyScrollLock;
    case kPosPause: return kKeyPause;
    case kPosInsert: return kKeyInsert;
    case kPosHome: return kKeyHome;
    case kPosPageUp: return kKeyPageUp;
    case kPosDelete: return kKeyDelete;
    case kPosEnd: return kKeyEnd;
    case kPosPageDown: return kKeyPageDown;
    case kPosRight: return kKeyRight;
    case kPosLeft: return kKeyLeft;
    case kPosDown: return kKeyDown;
    case kPosUp: return kKeyUp;
    case kPosNumLock: return kKeyNumLock;
    case kPosPadDivide: return kKeyPadDivide;
    case kPosPadMultiply: return kKeyPadMultiply;
    case kPosPadMinus: return kKeyPadMinus;
    case kPosPadPlus: return kKeyPadPlus;
    case kPosPadEnter: return kKeyPadEnter;
    case kPosPad0: return kKeyPad0;
    case kPosPadPeriod: return kKeyPadPeriod;
    case kPosPadEquals: return 146;
    case kPosPadComma: return 147;
    case kPosApplication: return kKeyMenu;
    case kPosInternational1: return 193;
    case kPosInternational2: return 21;
    case kPosInternational3: return 194;
    case kPosInternational4: return 28;
    case kPosInternational5: return 29;
    case kPosLang1: return 22;
    case kPosLang2: return 25;
    case kPosLeftShift:
    case kPosRightShift: return kKeyShift;
    case kPosLeftControl:
    case kPosRightControl: return kKeyControl;
    case kPosLeftAlt:
    case kPosRightAlt:
    case kPosModeSwitch: return kKeyAlt;
    case kPosLeftGui: return kKeyGui;
    case kPosRightGui: return kKeyGui + 1;
    case kPosMute:
    case kPosAudioMute: return 173;
    case kPosVolumeDown: return 174;
    case kPosVolumeUp: return 175;
    case kPosAudioNext: return 176;
    case kPosAudioPrev: return 177;
    case kPosAudioStop: return 178;
    case kPosAudioPlay: return 179;
    default: return 255;
  }
}

}  // namespace

int keyCodeForKey(int position, int layoutChar) {
  if (layoutChar >= 'a' && layoutChar <= 'z') return layoutChar - 'a' + 'A';
  if (position >= kPos1 && position <= kPos9) return '1' + (position - kPos1);
  if (position == kPos0) return '0';
  // Keys of the letter and punctuation block: the layout's character first.
  if (const int code = punctuationCode(layoutChar)) return code;
  if (position >= kPosA && position <= kPosZ) return 'A' + (position - kPosA);
  return positionCode(position);
}

}  // namespace plat
