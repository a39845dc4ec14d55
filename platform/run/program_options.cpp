#include "run/program_options.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "platform/user_text.h"
#include "run/recording_backend.h"

namespace plat {

namespace {

// Command-line text is repeated in messages escaped and cut short, as
// playback and the script reader repeat what they are given.
constexpr std::size_t kShownPath = 80;
constexpr std::size_t kShownWord = 32;

std::string quoted(std::string_view text, std::size_t limit) {
  // Appended step by step: GCC 12's optimiser takes "'" + a temporary string
  // for an overlapping copy and warns.
  std::string out = "'";
  out += shownText(text, limit);
  out += '\'';
  return out;
}

void printUsage(std::ostream& out, std::string_view programName) {
  out << "usage: " << programName
      << " [--record FILE] [--trace FILE]\n"
         "  --record FILE  write the run's recording to FILE; playback "
      << programName
      << " --script FILE replays it\n"
         "  --trace FILE   write one JSON line per frame to FILE, as playback --trace does\n"
         "  --help         print this and exit\n";
}

int refuse(std::string_view programName, const std::string& message) {
  std::cerr << programName << ": " << message << "\n";
  printUsage(std::cerr, programName);
  return 2;
}

// Paths from the command line are UTF-8 (on Windows the manifest asks for
// that code page); as std::filesystem paths they reach the wide file
// functions there, so any name works.
std::filesystem::path utf8Path(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

bool openFile(std::ofstream& file, const std::string& path, std::string& reason) {
  std::error_code ec;
  if (std::filesystem::is_directory(utf8Path(path), ec)) {
    reason = "it is a directory";
    return false;
  }
  errno = 0;
  file.open(utf8Path(path), std::ios::binary | std::ios::trunc);
  if (file.is_open()) return true;
  reason = errno != 0 ? std::strerror(errno) : "cannot open it";
  return false;
}

}  // namespace

std::optional<int> ProgramOutputs::open(std::string_view programName, int argc, const char* const* argv) {
  bool haveRecord = false;
  bool haveTrace = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      printUsage(std::cout, programName);
      return 0;
    }
    const bool record = arg == "--record";
    if (!record && arg != "--trace") return refuse(programName, "unknown argument " + quoted(arg, kShownWord));
    bool& have = record ? haveRecord : haveTrace;
    if (have) return refuse(programName, std::string(record ? "--record" : "--trace") + " given twice");
    if (i + 1 >= argc || argv[i + 1][0] == '\0' || std::string_view(argv[i + 1]).starts_with("--"))
      return refuse(programName, std::string(record ? "--record" : "--trace") + " needs a file");
    have = true;
    (record ? recordPath_ : tracePath_) = argv[++i];
  }
  std::string reason;
  if (haveRecord && !openFile(record_, recordPath_, reason)) {
    std::cerr << programName << ": cannot write the recording to " << quoted(recordPath_, kShownPath) << ": " << reason
              << "\n";
    return 2;
  }
  if (haveTrace && !openFile(trace_, tracePath_, reason)) {
    std::cerr << programName << ": cannot write the trace to " << quoted(tracePath_, kShownPath) << ": " << reason
              << "\n";
    return 2;
  }
  return std::nullopt;
}

int ProgramOutputs::finish(std::string_view programName, const RecordingBackend& recorder) {
  int status = 0;
  if (record_.is_open()) {
    record_ << recorder.text(programName);
    record_.close();
    if (record_.fail()) {
      std::cerr << programName << ": cannot write the recording to " << quoted(recordPath_, kShownPath) << "\n";
      status = 1;
    }
  }
  if (trace_.is_open()) {
    trace_.close();
    if (trace_.fail()) {
      std::cerr << programName << ": cannot write the trace to " << quoted(tracePath_, kShownPath) << "\n";
      status = 1;
    }
  }
  return status;
}

int ProgramOutputs::play(std::string_view programName, GameMain game, Backend& backend, ShowFailure showFailure) {
  if (!wanted()) return playInWindow(programName, game, backend, showFailure);
  RecordingBackend recorder(backend, trace());
  const RunEnd end = plat::play(game, recorder);
  const int written = finish(programName, recorder);
  return end.windowFailed ? windowRunStatus(programName, end, showFailure) : written;
}

}  // namespace plat
