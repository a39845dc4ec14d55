#include "backend_sdl_keys.h"

#include <SDL.h>

#include "platform/keys.h"

namespace plat {

namespace {

// The ASCII punctuation characters with a key code of their own.
int punctuationCode(int keycode) {
  switch (keycode) {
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
int positionCode(int scancode) {
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return kKeyF1 + (scancode - SDL_SCANCODE_F1);
  if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
    return kKeyF1 + 12 + (scancode - SDL_SCANCODE_F13);
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
    return kKeyPad0 + 1 + (scancode - SDL_SCANCODE_KP_1);
  switch (scancode) {
    case SDL_SCANCODE_UNKNOWN: return 0;
    case SDL_SCANCODE_RETURN: return kKeyEnter;
    case SDL_SCANCODE_RETURN2: return kKeyEnter;
    case SDL_SCANCODE_ESCAPE: return kKeyEscape;
    case SDL_SCANCODE_BACKSPACE: return kKeyBackspace;
    case SDL_SCANCODE_TAB: return kKeyTab;
    case SDL_SCANCODE_SPACE: return kKeySpace;
    case SDL_SCANCODE_MINUS: return kKeyMinus;
    case SDL_SCANCODE_EQUALS: return kKeyEquals;
    case SDL_SCANCODE_LEFTBRACKET: return kKeyLeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return kKeyRightBracket;
    case SDL_SCANCODE_BACKSLASH: return kKeyBackslash;
    case SDL_SCANCODE_NONUSHASH: return 223;
    case SDL_SCANCODE_SEMICOLON: return kKeySemicolon;
    case SDL_SCANCODE_APOSTROPHE: return kKeyQuote;
    case SDL_SCANCODE_GRAVE: return kKeyBackquote;
    case SDL_SCANCODE_COMMA: return kKeyComma;
    case SDL_SCANCODE_PERIOD: return kKeyPeriod;
    case SDL_SCANCODE_SLASH: return kKeySlash;
    case SDL_SCANCODE_NONUSBACKSLASH: return kKeyNonUsBackslash;
    case SDL_SCANCODE_CAPSLOCK: return kKeyCapsLock;
    case SDL_SCANCODE_PRINTSCREEN: return 44;
    case SDL_SCANCODE_SCROLLLOCK: return kKeyScrollLock;
    case SDL_SCANCODE_PAUSE: return kKeyPause;
    case SDL_SCANCODE_INSERT: return kKeyInsert;
    case SDL_SCANCODE_HOME: return kKeyHome;
    case SDL_SCANCODE_PAGEUP: return kKeyPageUp;
    case SDL_SCANCODE_DELETE: return kKeyDelete;
    case SDL_SCANCODE_END: return kKeyEnd;
    case SDL_SCANCODE_PAGEDOWN: return kKeyPageDown;
    case SDL_SCANCODE_RIGHT: return kKeyRight;
    case SDL_SCANCODE_LEFT: return kKeyLeft;
    case SDL_SCANCODE_DOWN: return kKeyDown;
    case SDL_SCANCODE_UP: return kKeyUp;
    case SDL_SCANCODE_NUMLOCKCLEAR: return kKeyNumLock;
    case SDL_SCANCODE_KP_DIVIDE: return kKeyPadDivide;
    case SDL_SCANCODE_KP_MULTIPLY: return kKeyPadMultiply;
    case SDL_SCANCODE_KP_MINUS: return kKeyPadMinus;
    case SDL_SCANCODE_KP_PLUS: return kKeyPadPlus;
    case SDL_SCANCODE_KP_ENTER: return kKeyPadEnter;
    case SDL_SCANCODE_KP_0: return kKeyPad0;
    case SDL_SCANCODE_KP_PERIOD: return kKeyPadPeriod;
    case SDL_SCANCODE_KP_EQUALS: return 146;
    case SDL_SCANCODE_KP_COMMA: return 147;
    case SDL_SCANCODE_APPLICATION: return kKeyMenu;
    case SDL_SCANCODE_INTERNATIONAL1: return 193;
    case SDL_SCANCODE_INTERNATIONAL2: return 21;
    case SDL_SCANCODE_INTERNATIONAL3: return 194;
    case SDL_SCANCODE_INTERNATIONAL4: return 28;
    case SDL_SCANCODE_INTERNATIONAL5: return 29;
    case SDL_SCANCODE_LANG1: return 22;
    case SDL_SCANCODE_LANG2: return 25;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return kKeyShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return kKeyControl;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_MODE: return kKeyAlt;
    case SDL_SCANCODE_LGUI: return kKeyGui;
    case SDL_SCANCODE_RGUI: return kKeyGui + 1;
    case SDL_SCANCODE_MUTE:
    case SDL_SCANCODE_AUDIOMUTE: return 173;
    case SDL_SCANCODE_VOLUMEDOWN: return 174;
    case SDL_SCANCODE_VOLUMEUP: return 175;
    case SDL_SCANCODE_AUDIONEXT: return 176;
    case SDL_SCANCODE_AUDIOPREV: return 177;
    case SDL_SCANCODE_AUDIOSTOP: return 178;
    case SDL_SCANCODE_AUDIOPLAY: return 179;
    default: return 255;
  }
}

}  // namespace

int keyCodeForSdlKey(int scancode, int keycode) {
  if (keycode >= 'a' && keycode <= 'z') return keycode - 'a' + 'A';
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
  if (scancode == SDL_SCANCODE_0) return '0';
  // Keys of the letter and punctuation block: the layout's character first.
  if (const int code = punctuationCode(keycode)) return code;
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
  return positionCode(scancode);
}

}  // namespace plat
