// script.h — scripted input for headless runs.
//
// Contract
//   A script is text, one event per line:
//       <frame> down <key>     the key goes down
//       <frame> up <key>       the key goes up
//       <frame> tap <key>      down and up at once (counts as one hit)
//       <frame> close          the window's close button is clicked
//   `#` starts a comment; blank lines are skipped. A UTF-8 byte-order mark
//   at the very start of the text is skipped too; lines may end in CR LF. Keys are names or codes as
//   keyFromName (keys.h) reads them. Frame N is the N-th present; frame 0 is
//   before the first. Events keep their order within a frame, and frames
//   may come in any order (they are sorted, stably).
//   parseScript throws std::invalid_argument naming the line it cannot read.
#pragma once

#include <string_view>
#include <vector>

namespace plat {

struct ScriptEvent {
  enum class Kind { kDown, kUp, kClose };
  int frame = 0;
  Kind kind = Kind::kDown;
  int code = 0;  // 1..255 for key events
  int line = 0;  // 1-based, for messages
};

std::vector<ScriptEvent> parseScript(std::string_view text);

}  // namespace plat
