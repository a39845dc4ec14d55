// ropetower_search — looks for a key script that wins ropetower by playing
// it on the headless runner, and prints the script.
//
//   ropetower_search [--beam N] [--chunk FRAMES] [--max-frames N]
//
// A beam search over held key combinations: a plan is a list of chunks, each
// holding one combination of D, F, O and P for a fixed number of frames.
// Every step extends each plan of the beam by each combination, plays the new
// chunk, drops plans whose climber fell, and keeps the N best plans, one for
// each distinct body: first those with two limb ends over the hair (only
// they can steer; a climber flung up without a hold falls), then the highest
// (smallest mean y). The first plan that wins is replayed from the start
// through ropetower's own run() under its script, and printed only if that
// replay wins too.
//
// Playing a chunk does not simulate the plan's earlier frames again: a run
// under the plan's script presents as many frames as the plan has (which
// moves the virtual clock exactly as the game would and takes in the
// script's keys) without running the game, puts back the body and the game
// state the plan had reached, and then runs the game for the new chunk. The
// final replay checks that this gives what the game itself does.
//
// Exit status: 0 with the script on standard output, 1 when no plan won
// within --max-frames, 2 for a bad argument.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "climb_state.h"
#include "game.h"
#include "physics.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/runner.h"
#include "ropetower.h"

namespace {

using namespace ropetower;

// The four limb keys; a combination is a bit set over them.
struct LimbKey {
  int code;
  const char* name;
};
constexpr std::array<LimbKey, 4> kKeys = {
    {{plat::kKeyD, "D"}, {plat::kKeyF, "F"}, {plat::kKeyO, "O"}, {plat::kKeyP, "P"}}};
constexpr int kCombinations = 1 << kKeys.size();

// Everything of the game that changes while it is played without a restart.
struct GameState {
  std::array<MassPoint, 11> body;
  std::int32_t clock = 0;  // state.lastTime
  int hasFallen = 0;
  int hasWon = 0;

  static GameState take() {
    GameState s;
    for (std::size_t i = 0; i < s.body.size(); ++i) s.body[i] = *state.points[i];
    s.clock = state.lastTime;
    s.hasFallen = state.fallen;
    s.hasWon = state.won;
    return s;
  }
  void put() const {
    for (std::size_t i = 0; i < body.size(); ++i) *state.points[i] = body[i];
    state.lastTime = clock;
    state.fallen = hasFallen;
    state.won = hasWon;
  }
  float meanY() const {
    float y = 0;
    for (const MassPoint& p : body) y += p.y;
    return y / 11;
  }
  // Limb ends over the hair: with two or more the keys act next frame.
  int holds() const {
    int n = 0;
    for (int i : {3, 7, 0, 9}) n += kHairLeft < body[i].x && body[i].x < kHairLeft + kHairWidth;
    return n;
  }
  // Lower is better: high up, and able to steer.
  float score() const { return meanY() + (holds() >= 2 ? 0 : 1000); }
  // Two plans that reach the same body are one plan for the search.
  std::string bodyKey() const {
    std::string key;
    for (const MassPoint& p : body)
      for (float v : {p.x, p.y, p.oldX, p.oldY, static_cast<float>(p.freedom)})
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
    return key;
  }
};

struct Plan {
  std::vector<int> chunks;  // one combination per chunk
  GameState reached;        // the game as the plan leaves it
};

struct Settings {
  int beam = 8;
  int chunk = 12;
  int maxFrames = 20000;
};

// The script of a plan: at each chunk's start, the keys that change.
std::string scriptOf(const std::vector<int>& chunks, int chunk) {
  std::string script;
  int held = 0;
  for (std::size_t c = 0; c < chunks.size(); ++c) {
    const int frame = static_cast<int>(c) * chunk;
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
      const int bit = 1 << k;
      if ((held & bit) == (chunks[c] & bit)) continue;
      script += std::to_string(frame) + ((chunks[c] & bit) ? " down " : " up ") + kKeys[k].name + "\n";
    }
    held = chunks[c];
  }
  return script;
}

// The run that plays one chunk of a plan (see the top of the file). The
// headless runner takes a plain function, so its inputs go through here.
struct ChunkRun {
  const GameState* start = nullptr;
  int framesBefore = 0;
  int frames = 0;
  std::optional<GameState> end;
};
ChunkRun chunkRun;

void playChunk() {
  state = ClimbState{};
  startUp();
  for (int i = 0; i < chunkRun.framesBefore; ++i) plat::present(1);
  if (chunkRun.start) chunkRun.start->put();
  for (int i = 0; i < chunkRun.frames; ++i) {
    if (plat::keyHit(plat::kKeyEscape) != 0) return;
    playFrame();
    plat::present(1);
    plat::clearScreen();
    if (state.fallen != 0) return;
  }
  chunkRun.end = GameState::take();
}

std::optional<GameState> extend(const Plan& plan, int combination, const Settings& settings) {
  std::vector<int> chunks = plan.chunks;
  chunks.push_back(combination);
  chunkRun = ChunkRun{plan.chunks.empty() ? nullptr : &plan.reached,
                      static_cast<int>(plan.chunks.size()) * settings.chunk, settings.chunk, std::nullopt};
  plat::HeadlessOptions options;
  options.script = scriptOf(chunks, settings.chunk);
  plat::runHeadless(playChunk, options);
  return chunkRun.end;
}

// Replays a script through the game's own run(); the frame it is won on, or
// none.
std::optional<int> winningFrame(const std::string& script, int maxFrames) {
  std::optional<int> wonAt;
  plat::HeadlessOptions options;
  options.script = script;
  options.maxFrames = maxFrames;
  options.onPresent = [&wonAt](int frame, const plat::Picture&) {
    if (state.won == 1 && !wonAt) wonAt = frame;
  };
  plat::runHeadless(ropetower::run, options);
  return wonAt;
}

std::optional<int> positiveNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  // Options come in pairs: a name and its number.
  for (int i = 1; i < argc; i += 2) {
    const std::string_view arg = argv[i];
    int* target = arg == "--beam"         ? &settings.beam
                  : arg == "--chunk"      ? &settings.chunk
                  : arg == "--max-frames" ? &settings.maxFrames
                                          : nullptr;
    const std::optional<int> value = (target && i + 1 < argc) ? positiveNumber(argv[i + 1]) : std::nullopt;
    if (!value) {
      std::cerr << "usage: ropetower_search [--beam N] [--chunk FRAMES] [--max-frames N]\n";
      return 2;
    }
    *target = *value;
  }

  std::vector<Plan> beam{Plan{}};
  for (int frames = settings.chunk; frames <= settings.maxFrames; frames += settings.chunk) {
    std::map<std::string, Plan> next;  // by body, so that no two plans are the same
    for (const Plan& plan : beam) {
      for (int combination = 0; combination < kCombinations; ++combination) {
        std::optional<GameState> reached = extend(plan, combination, settings);
        if (!reached) continue;  // fell
        Plan extended{plan.chunks, *reached};
        extended.chunks.push_back(combination);
        if (reached->hasWon == 1) {
          const std::string script = scriptOf(extended.chunks, settings.chunk);
          const std::optional<int> wonAt = winningFrame(script, frames + 1);
          if (!wonAt) {
            std::cerr << "ropetower_search: a plan won in the search but not when replayed\n";
            return 1;
          }
          std::cerr << "ropetower_search: won on frame " << *wonAt << "\n";
          std::cout << "# ropetower: a climb that wins on frame " << *wonAt << ", found by ropetower_search --beam "
                    << settings.beam << " --chunk " << settings.chunk << "\n"
                    << script;
          return 0;
        }
        next.try_emplace(reached->bodyKey(), std::move(extended));
      }
    }
    if (next.empty()) {
      std::cerr << "ropetower_search: every plan fell by frame " << frames << "\n";
      return 1;
    }
    beam.clear();
    for (auto& [key, plan] : next) beam.push_back(std::move(plan));
    std::sort(beam.begin(), beam.end(),
              [](const Plan& a, const Plan& b) { return a.reached.score() < b.reached.score(); });
    if (static_cast<int>(beam.size()) > settings.beam) beam.resize(static_cast<std::size_t>(settings.beam));
    if (frames % (settings.chunk * 25) == 0)
      std::cerr << "frame " << frames << ": highest mean y " << beam.front().reached.meanY() << "\n";
  }
  std::cerr << "ropetower_search: no plan won within " << settings.maxFrames << " frames\n";
  return 1;
}
