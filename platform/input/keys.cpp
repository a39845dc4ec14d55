// keys.cpp — key names for scripts and tools.
#include "platform/keys.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace plat {

namespace {

struct NamedKey {
  std::string_view name;
  int code;
};

// Lower-case names; letters, digits, F1..F24 and Pad0..Pad9 are handled apart.
constexpr std::array kNamedKeys{
    NamedKey{"backspace", kKeyBackspace},
    NamedKey{"tab", kKeyTab},
    NamedKey{"enter", kKeyEnter},
    NamedKey{"return", kKeyEnter},
    NamedKey{"shift", kKeyShift},
    NamedKey{"control", kKeyControl},
    NamedKey{"ctrl", kKeyControl},
    NamedKey{"alt", kKeyAlt},
    NamedKey{"pause", kKeyPause},
    NamedKey{"capslock", kKeyCapsLock},
    NamedKey{"escape", kKeyEscape},
    NamedKey{"esc", kKeyEscape},
    NamedKey{"space", kKeySpace},
    NamedKey{"pageup", kKeyPageUp},
    NamedKey{"pagedown", kKeyPageDown},
    NamedKey{"end", kKeyEnd},
    NamedKey{"home", kKeyHome},
    NamedKey{"left", kKeyLeft},
    NamedKey{"up", kKeyUp},
    NamedKey{"right", kKeyRight},
    NamedKey{"down", kKeyDown},
    NamedKey{"insert", kKeyInsert},
    NamedKey{"delete", kKeyDelete},
    NamedKey{"gui", kKeyGui},
    NamedKey{"menu", kKeyMenu},
    NamedKey{"padmultiply", kKeyPadMultiply},
    NamedKey{"padplus", kKeyPadPlus},
    NamedKey{"padenter", kKeyPadEnter},
    NamedKey{"padminus", kKeyPadMinus},
    NamedKey{"padperiod", kKeyPadPeriod},
    NamedKey{"paddivide", kKeyPadDivide},
    NamedKey{"numlock", kKeyNumLock},
    NamedKey{"scrolllock", kKeyScrollLock},
    NamedKey{"semicolon", kKeySemicolon},
    NamedKey{"equals", kKeyEquals},
    NamedKey{"comma", kKeyComma},
    NamedKey{"minus", kKeyMinus},
    NamedKey{"period", kKeyPeriod},
    NamedKey{"slash", kKeySlash},
    NamedKey{"backquote", kKeyBackquote},
    NamedKey{"leftbracket", kKeyLeftBracket},
    NamedKey{"backslash", kKeyBackslash},
    NamedKey{"rightbracket", kKeyRightBracket},
    NamedKey{"quote", kKeyQuote},
    NamedKey{"nonusbackslash", kKeyNonUsBackslash},
};

std::optional<int> parseNumber(std::string_view text, int min, int max) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
  return value;
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::optional<int> keyFromName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // One character: the letter or digit key itself ("7" is the digit key).
  if (name.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(name[0]);
    if (std::isalpha(c)) return std::toupper(c);
    if (std::isdigit(c)) return c;
    return std::nullopt;
  }
  // Two or more digits: the code itself, so "08" is code 8.
  if (allDigits(name)) return parseNumber(name, 1, 255);

  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const NamedKey& key : kNamedKeys)
    if (key.name == lower) return key.code;

  const std::string_view view(lower);
  if (view.size() >= 2 && view[0] == 'f' && allDigits(view.substr(1))) {
    if (auto n = parseNumber(view.substr(1), 1, 24)) return kKeyF1 + *n - 1;
    return std::nullopt;
  }
  if (view.size() == 4 && view.starts_with("pad") && allDigits(view.substr(3))) return kKeyPad0 + (view[3] - '0');
  return std::nullopt;
}

}  // namespace plat
