// web_keys.cpp — KeyboardEvent.code names to key positions. The names are
// the browser's own for the USB usages they stand for.
#include "backends/web/web_keys.h"

#include <array>
#include <cstdint>

namespace plat {

namespace {

struct NamedPosition {
  std::string_view code;
  int position;
};

// Letters, digits, F-keys and keypad digits are worked out from their names.
constexpr std::array kNamedPositions{
    NamedPosition{"Enter", kPosReturn},
    NamedPosition{"Escape", kPosEscape},
    NamedPosition{"Backspace", kPosBackspace},
    NamedPosition{"Tab", kPosTab},
    NamedPosition{"Space", kPosSpace},
    NamedPosition{"Minus", kPosMinus},
    NamedPosition{"Equal", kPosEquals},
    NamedPosition{"BracketLeft", kPosLeftBracket},
    NamedPosition{"BracketRight", kPosRightBracket},
    NamedPosition{"Backslash", kPosBackslash},
    NamedPosition{"Semicolon", kPosSemicolon},
    NamedPosition{"Quote", kPosApostrophe},
    NamedPosition{"Backquote", kPosGrave},
    NamedPosition{"Comma", kPosComma},
    NamedPosition{"Period", kPosPeriod},
    NamedPosition{"Slash", kPosSlash},
    NamedPosition{"CapsLock", kPosCapsLock},
    NamedPosition{"PrintScreen", kPosPrintScreen},
    NamedPosition{"ScrollLock", kPosScrollLock},
    NamedPosition{"Pause", kPosPause},
    NamedPosition{"Insert", kPosInsert},
    NamedPosition{"Home", kPosHome},
    NamedPosition{"PageUp", kPosPageUp},
    NamedPosition{"Delete", kPosDelete},
    NamedPosition{"End", kPosEnd},
    NamedPosition{"PageDown", kPosPageDown},
    NamedPosition{"ArrowRight", kPosRight},
    NamedPosition{"ArrowLeft", kPosLeft},
    NamedPosition{"ArrowDown", kPosDown},
    NamedPosition{"ArrowUp", kPosUp},
    NamedPosition{"NumLock", kPosNumLock},
    NamedPosition{"NumpadDivide", kPosPadDivide},
    NamedPosition{"NumpadMultiply", kPosPadMultiply},
    NamedPosition{"NumpadSubtract", kPosPadMinus},
    NamedPosition{"NumpadAdd", kPosPadPlus},
    NamedPosition{"NumpadEnter", kPosPadEnter},
    NamedPosition{"NumpadDecimal", kPosPadPeriod},
    NamedPosition{"NumpadEqual", kPosPadEquals},
    NamedPosition{"NumpadComma", kPosPadComma},
    NamedPosition{"IntlBackslash", kPosNonUsBackslash},
    NamedPosition{"ContextMenu", kPosApplication},
    NamedPosition{"Power", kPosPower},
    NamedPosition{"IntlRo", kPosInternational1},
    NamedPosition{"KanaMode", kPosInternational2},
    NamedPosition{"IntlYen", kPosInternational3},
    NamedPosition{"Convert", kPosInternational4},
    NamedPosition{"NonConvert", kPosInternational5},
    NamedPosition{"Lang1", kPosLang1},
    NamedPosition{"Lang2", kPosLang2},
    NamedPosition{"ControlLeft", kPosLeftControl},
    NamedPosition{"ShiftLeft", kPosLeftShift},
    NamedPosition{"AltLeft", kPosLeftAlt},
    NamedPosition{"MetaLeft", kPosLeftGui},
    NamedPosition{"OSLeft", kPosLeftGui},
    NamedPosition{"ControlRight", kPosRightControl},
    NamedPosition{"ShiftRight", kPosRightShift},
    NamedPosition{"AltRight", kPosRightAlt},
    NamedPosition{"MetaRight", kPosRightGui},
    NamedPosition{"OSRight", kPosRightGui},
    NamedPosition{"AudioVolumeMute", kPosMute},
    NamedPosition{"VolumeMute", kPosMute},
    NamedPosition{"AudioVolumeUp", kPosVolumeUp},
    NamedPosition{"VolumeUp", kPosVolumeUp},
    NamedPosition{"AudioVolumeDown", kPosVolumeDown},
    NamedPosition{"VolumeDown", kPosVolumeDown},
    NamedPosition{"MediaTrackNext", kPosAudioNext},
    NamedPosition{"MediaTrackPrevious", kPosAudioPrev},
    NamedPosition{"MediaStop", kPosAudioStop},
    NamedPosition{"MediaPlayPause", kPosAudioPlay},
};

// The number that ends a name such as "F12" or "Digit7", when `name` is
// `prefix` followed by one or two digits.
int numberAfter(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return -1;
  name.remove_prefix(prefix.size());
  if (name.empty() || name.size() > 2) return -1;
  int value = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Bytes in the UTF-8 sequence that starts with `lead`; 0 for a byte that
// cannot start one.
std::size_t utf8Length(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 0;
}

}  // namespace

int webKeyPosition(std::string_view code) {
  if (code.empty() || code == "Unidentified") return kPosUnknown;
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') return kPosA + (code[3] - 'A');
  if (const int digit = numberAfter(code, "Digit"); digit >= 0 && digit <= 9)
    return digit == 0 ? kPos0 : kPos1 + (digit - 1);
  if (const int pad = numberAfter(code, "Numpad"); pad >= 0 && pad <= 9)
    return pad == 0 ? kPosPad0 : kPosPad1 + (pad - 1);
  if (const int f = numberAfter(code, "F"); f >= 1 && f <= 24) return f <= 12 ? kPosF1 + (f - 1) : kPosF13 + (f - 13);
  for (const NamedPosition& named : kNamedPositions)
    if (named.code == code) return named.position;
  return kPosOtherWebKey;
}

int webLayoutChar(std::string_view key) {
  if (key.empty()) return 0;
  const auto lead = static_cast<std::uint8_t>(key[0]);
  // One UTF-8 sequence and nothing after it: a character, not a key name.
  const std::size_t length = utf8Length(lead);
  if (length == 0 || key.size() != length) return 0;
  if (length == 1) return (lead >= 'A' && lead <= 'Z') ? lead - 'A' + 'a' : lead;
  int c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(key[i]);
    if ((next >> 6) != 0x2) return 0;
    c = (c << 6) | (next & 0x3F);
  }
  return c;
}

int webKeyCode(std::string_view code, std::string_view key) {
  return keyCodeForKey(webKeyPosition(code), webLayoutChar(key));
}

}  // namespace plat
