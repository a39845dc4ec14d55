// program_options.h — a game program's command line: --record and --trace.
//
// Contract
//   GAME [--record FILE] [--trace FILE] [--help]. --record writes the run's
//   recording (recording_backend.h), which `playback GAME --script FILE`
//   replays; --trace writes the trace playback --trace would (one JSON line
//   per present: frame, ms, the game's fields). Each option at most once.
//   ProgramOutputs::open reads the arguments and opens both files before any
//   window opens, so a bad path fails at once. It returns the exit status
//   when the program must stop there: 0 after printing the usage for --help
//   to standard output; 2 after printing a message and the usage to standard
//   error for any other argument, or the reason when a file cannot be opened.
//   Paths are UTF-8 (on Windows they reach the wide file functions). With no
//   arguments nothing is opened and wanted() is false: the run is as without
//   this. finish() writes the recording and flushes the trace at the end of
//   the run, however it ended; on a write failure it prints the reason and
//   returns 1, else 0. play() plays one run as playInWindow (window_run.h)
//   does, on a RecordingBackend over `backend` when either file is wanted,
//   and finishes the files before it tells of a window that could not open;
//   its status is playInWindow's when no window opened, else finish()'s.
//   Kept apart from window_run.h so that a program without a command line
//   (the web page) links none of the file streams.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runner.h"
#include "run/backend.h"
#include "run/window_run.h"

namespace plat {

class RecordingBackend;

class ProgramOutputs {
 public:
  std::optional<int> open(std::string_view programName, int argc, const char* const* argv);
  bool wanted() const { return record_.is_open() || trace_.is_open(); }
  // The trace stream, or nullptr when no trace was asked for.
  std::ostream* trace() { return trace_.is_open() ? &trace_ : nullptr; }
  int finish(std::string_view programName, const RecordingBackend& recorder);
  int play(std::string_view programName, GameMain game, Backend& backend, ShowFailure showFailure);

 private:
  std::ofstream record_;
  std::ofstream trace_;
  std::string recordPath_;
  std::string tracePath_;
};

}  // namespace plat
