// playback — runs a game on the headless backend under a script, writing
// chosen frames as PNG and, on request, one JSON trace line per frame.
//
//   playback GAME [--script FILE] [--frames N] [--dump DIR]
//                 [--dump-frames LIST] [--trace]
//
// Exit status: 0 when the run ended by itself, by the script or by --frames;
// 2 for a bad argument, an unknown game or an unreadable script; 1 when the
// run failed (a frame could not be written, no window could be opened).
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "demo_game.h"
#include "platform/png.h"
#include "platform/runner.h"

#if ARCADE_HAVE_RACE
#include "hedgerace.h"
#endif
#if ARCADE_HAVE_STACK
#include "stackband.h"
#endif
#if ARCADE_HAVE_CLIMB
#include "ropetower.h"
#endif

namespace {

struct Game {
  std::string_view name;
  plat::GameMain run;
};

constexpr Game kGames[] = {
#if ARCADE_HAVE_RACE
    {"hedgerace", hedgerace::run},
#endif
#if ARCADE_HAVE_STACK
    {"stackband", stackband::run},
#endif
#if ARCADE_HAVE_CLIMB
    {"ropetower", ropetower::run},
#endif
    {"demo", demo::run},
};

// A bad command line: the message goes to stderr with the usage, exit 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A frame picture that could not be written: ends the run, exit 1.
struct DumpError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string gameNames() {
  std::string names;
  for (const Game& g : kGames) names += (names.empty() ? "" : ", ") + std::string(g.name);
  return names;
}

void printUsage(std::ostream& out) {
  out << "usage: playback GAME [--script FILE] [--frames N] [--dump DIR] [--dump-frames LIST] [--trace]\n"
         "  GAME            one of: "
      << gameNames()
      << "\n"
         "  --script FILE   scripted input, one event per line (see README.md)\n"
         "  --frames N      stop after N frames\n"
         "  --dump DIR      write frames as DIR/frame-NNNNN.png (all, or those of --dump-frames)\n"
         "  --dump-frames L frames to write, e.g. 1,60,100-120\n"
         "  --trace         print one JSON line per frame to standard output\n";
}

std::optional<int> positiveNumber(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

// "1,60,100-120": single frames and inclusive ranges, frames counting from 1.
class FrameList {
 public:
  static FrameList parse(std::string_view text) {
    FrameList list;
    while (true) {
      const std::size_t comma = text.find(',');
      const std::string_view item = text.substr(0, comma);
      const std::size_t dash = item.find('-');
      std::optional<int> first = positiveNumber(item.substr(0, dash));
      std::optional<int> last = dash == std::string_view::npos ? first : positiveNumber(item.substr(dash + 1));
      if (!first || !last || *last < *first)
        throw UsageError("--dump-frames: '" + std::string(item) + "' is not a frame (1 or more) or a range A-B");
      list.ranges_.emplace_back(*first, *last);
      if (comma == std::string_view::npos) break;
      text.remove_prefix(comma + 1);
    }
    return list;
  }

  bool contains(int frame) const {
    for (const auto& [first, last] : ranges_)
      if (frame >= first && frame <= last) return true;
    return false;
  }

 private:
  std::vector<std::pair<int, int>> ranges_;
};

struct Options {
  const Game* game = nullptr;
  std::string scriptPath;
  int frames = 0;
  std::string dumpDir;
  std::optional<FrameList> dumpFrames;
  bool trace = false;
};

Options parseArguments(int argc, char** argv) {
  Options o;
  auto value = [&](int& i) -> std::string_view {
    if (i + 1 >= argc) throw UsageError(std::string(argv[i]) + " needs a value");
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--script") {
      o.scriptPath = value(i);
    } else if (arg == "--frames") {
      const std::string_view text = value(i);
      const auto n = positiveNumber(text);
      if (!n) throw UsageError("--frames: '" + std::string(text) + "' is not a number of frames (1 or more)");
      o.frames = *n;
    } else if (arg == "--dump") {
      o.dumpDir = value(i);
      if (o.dumpDir.empty()) throw UsageError("--dump needs a directory");
    } else if (arg == "--dump-frames") {
      o.dumpFrames = FrameList::parse(value(i));
    } else if (arg == "--trace") {
      o.trace = true;
    } else if (arg.starts_with("-")) {
      throw UsageError("unknown option '" + std::string(arg) + "'");
    } else if (o.game) {
      throw UsageError("more than one game given ('" + std::string(o.game->name) + "' and '" + std::string(arg) +
                       "')");
    } else {
      for (const Game& g : kGames)
        if (g.name == arg) o.game = &g;
      if (!o.game) throw UsageError("unknown game '" + std::string(arg) + "'");
    }
  }
  if (!o.game) throw UsageError("no game given");
  if (o.dumpFrames && o.dumpDir.empty()) throw UsageError("--dump-frames needs --dump DIR");
  return o;
}

std::string readScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("cannot read script '" + path + "'");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw UsageError("cannot read script '" + path + "'");
  return text.str();
}

std::string framePath(const std::string& dir, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%05d.png", frame);
  return (std::filesystem::path(dir) / name).string();
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // A trace is data: the same bytes on every system, without the carriage
  // returns a Windows text stream puts before each newline.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  Options options;
  plat::HeadlessOptions run;
  try {
    options = parseArguments(argc, argv);
    if (!options.scriptPath.empty()) {
      run.script = readScript(options.scriptPath);
      plat::checkScript(run.script);  // every line checked before the game starts
    }
    if (!options.dumpDir.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(options.dumpDir, ec);
      if (!std::filesystem::is_directory(options.dumpDir))
        throw UsageError("--dump: cannot make directory '" + options.dumpDir + "'");
    }
  } catch (const UsageError& e) {
    std::cerr << "playback: " << e.what() << "\n";
    printUsage(std::cerr);
    return 2;
  } catch (const std::invalid_argument& e) {
    std::cerr << "playback: " << options.scriptPath << ": " << e.what() << "\n";
    return 2;
  }

  run.maxFrames = options.frames;
  if (options.trace) run.trace = &std::cout;
  if (!options.dumpDir.empty()) {
    run.onPresent = [&options](int frame, const plat::Picture& picture) {
      if (options.dumpFrames && !options.dumpFrames->contains(frame)) return;
      const std::string path = framePath(options.dumpDir, frame);
      std::string error;
      if (!plat::writePng(path, picture, &error)) throw DumpError("cannot write " + path + ": " + error);
    };
  }

  plat::HeadlessResult result;
  try {
    result = plat::runHeadless(options.game->run, run);
  } catch (const DumpError& e) {
    std::cout.flush();
    std::cerr << "playback: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "playback: " << options.game->name << " failed: " << e.what() << "\n";
    return 1;
  }
  std::cout.flush();
  std::cerr << "playback: " << options.game->name << ": " << result.frames << " frames, " << result.stopReason
            << "\n";
  return result.exitStatus;
}
