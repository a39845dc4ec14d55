// The browser's key events to the codes the window backend gives the same
// keys: layouts, Shift, keys by position, and keys the table does not name.
#include "backends/web/web_keys.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace plat {
namespace {

TEST(WebKeys, EventsGiveTheWindowBackendsCodes) {
  struct Case {
    const char* code;
    const char* key;
    int expected;
  };
  const Case cases[] = {
      {"KeyA", "a", 'A'},
      {"KeyA", "A", 'A'},         // with Shift or Caps Lock
      {"KeyQ", "a", 'A'},         // AZERTY: the letter the layout gives
      {"KeyZ", "\xD1\x8F", 'Z'},  // Cyrillic ya: the letter of the position
      {"KeyD", "d", kKeyD},
      {"KeyF", "f", kKeyF},
      {"KeyO", "o", kKeyO},
      {"KeyP", "p", kKeyP},
      {"KeyR", "r", kKeyR},
      {"ArrowLeft", "ArrowLeft", kKeyLeft},
      {"ArrowUp", "ArrowUp", kKeyUp},
      {"ArrowRight", "ArrowRight", kKeyRight},
      {"ArrowDown", "ArrowDown", kKeyDown},
      {"Escape", "Escape", kKeyEscape},
      {"Space", " ", kKeySpace},
      {"Enter", "Enter", kKeyEnter},
      {"NumpadEnter", "Enter", kKeyPadEnter},
      {"Digit1", "!", '1'},  // digits by position, whatever Shift makes of them
      {"Digit0", "0", '0'},
      {"Numpad7", "7", kKeyPad0 + 7},
      {"Numpad0", "Insert", kKeyPad0},
      {"F5", "F5", kKeyF1 + 4},
      {"F13", "F13", kKeyF1 + 12},
      {"F24", "F24", kKeyF1 + 23},
      {"Slash", "-", kKeyMinus},         // German minus: punctuation by the layout's character
      {"Minus", "\xC3\x9F", kKeyMinus},  // German sharp s: no such code, so by position
      {"Semicolon", "\xC3\xB6", kKeySemicolon},
      {"IntlBackslash", "<", kKeyNonUsBackslash},
      {"ShiftLeft", "Shift", kKeyShift},
      {"ShiftRight", "Shift", kKeyShift},
      {"AltRight", "AltGraph", kKeyAlt},
      {"MetaRight", "Meta", kKeyGui + 1},
      {"BrowserBack", "BrowserBack", 255},  // unnamed here, still "any key"
      {"", "a", 'A'},                       // a virtual keyboard without positions
      {"", "Unidentified", 0},
      {"Unidentified", "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(webKeyCode(c.code, c.key), c.expected) << c.code << " / " << c.key;
}

TEST(WebKeys, KeyValuesAreCharactersOnlyWhenSingle) {
  struct Case {
    const char* key;
    int expected;
  };
  const Case cases[] = {
      {"a", 'a'},
      {"Q", 'q'},
      {"\xC3\xA4", 0xE4},
      {"\xE2\x82\xAC", 0x20AC},
      {"\xF0\x9F\x98\x80", 0x1F600},
      {"", 0},
      {"ab", 0},
      {"Shift", 0},
      {"\xC3", 0},
      {"\xC3\x28", 0},
      {"\x80", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(webLayoutChar(c.key), c.expected) << c.key;
}

TEST(WebKeys, NamesThatOnlyLookLikeNumberedKeysAreOtherKeys) {
  for (const char* code : {"F0", "F25", "F", "Fn", "Digit", "Digit10", "Numpad", "Key", "KeyAB", "Keya"})
    EXPECT_EQ(webKeyPosition(code), kPosOtherWebKey) << code;
}

}  // namespace
}  // namespace plat
