// The whole game, headless: title screen, countdown, race start, a drive to
// the finish with the closing picture, and the ways out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "angles.h"
#include "backends/headless/backend_headless.h"
#include "backends/headless/script.h"
#include "canvas/canvas.h"
#include "hedgerace.h"
#include "platform/keys.h"
#include "platform/runner.h"
#include "race_frame.h"
#include "race_setup.h"
#include "race_state.h"
#include "run/context.h"
#include "run/play.h"
#include "runners.h"

namespace hedgerace {
namespace {

// ---- reading the trace ------------------------------------------------------

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The number after "key": in a JSON line, starting the search at `from`.
std::optional<double> numberField(const std::string& line, const std::string& key, std::size_t from = 0) {
  const std::string pattern = "\"" + key + "\":";
  const std::size_t at = line.find(pattern, from);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t start = at + pattern.size();
  if (line.compare(start, 4, "null") == 0) return std::nullopt;
  return std::stod(line.substr(start));
}

// The `index`-th hedgehog object of a line.
std::size_t hedgehogAt(const std::string& line, int index) {
  std::size_t at = line.find("\"hedgehogs\":[");
  for (int i = 0; i <= index; ++i) at = line.find('{', at + 1);
  return at;
}

// ---- reading pictures -------------------------------------------------------

struct Rgb {
  int r, g, b;
};
// Pictures: a presented frame (plat::Picture) or a kept copy (plat::Canvas).
template <class AnyPicture>
Rgb colourAt(const AnyPicture& picture, int x, int y) {
  const std::uint32_t pixel = picture.pixel(x, y);
  return {static_cast<int>((pixel >> 16) & 255), static_cast<int>((pixel >> 8) & 255), static_cast<int>(pixel & 255)};
}
bool isWhite(Rgb colour) { return colour.r == 255 && colour.g == 255 && colour.b == 255; }
// The sprites' (1, 1, 1) and black text.
bool isInk(Rgb colour) { return colour.r <= 2 && colour.g <= 2 && colour.b <= 2; }

template <class AnyPicture>
int countPixels(const AnyPicture& picture, int x0, int y0, int x1, int y1, bool (*test)(Rgb)) {
  int count = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, picture.height()); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, picture.width()); ++x)
      count += test(colourAt(picture, x, y)) ? 1 : 0;
  return count;
}

// Copies of chosen frames.
struct Frames {
  std::vector<int> wanted;
  std::vector<std::pair<int, std::vector<std::uint32_t>>> kept;
  void keep(int frame, const plat::Picture& picture) {
    for (int wantedFrame : wanted)
      if (wantedFrame == frame)
        kept.emplace_back(frame, std::vector<std::uint32_t>(picture.pixels(), picture.pixels() + 800 * 600));
  }
  plat::Canvas get(int frame) const {
    plat::Canvas canvas(800, 600);
    for (const auto& [keptFrame, pixels] : kept)
      if (keptFrame == frame) std::copy(pixels.begin(), pixels.end(), canvas.pixels());
    return canvas;
  }
};

plat::HeadlessResult playRace(const std::string& script, int maxFrames, std::string* trace = nullptr,
                              std::function<void(int, const plat::Picture&)> onPresent = nullptr) {
  std::ostringstream out;
  plat::HeadlessOptions options;
  options.script = script;
  options.maxFrames = maxFrames;
  options.trace = trace ? &out : nullptr;
  options.onPresent = std::move(onPresent);
  const plat::HeadlessResult result = plat::runHeadless(run, options);
  if (trace) *trace = out.str();
  return result;
}

// ---- title ------------------------------------------------------------------

TEST(RaceGame, TitleScreenShowsPawPrintsDialogueAndTheRunners) {
  Frames frames{{1}, {}};
  const auto result =
      playRace("", 0, nullptr, [&](int frame, const plat::Picture& picture) { frames.keep(frame, picture); });
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.frames, 1);  // waits for a key that never comes
  EXPECT_EQ(result.stopReason, "script exhausted");
  const plat::Canvas title = frames.get(1);

  // White ground, with paw prints below the dialogue box and none in it.
  EXPECT_GT(countPixels(title, 0, 0, 800, 600, isWhite), 800 * 600 * 8 / 10);
  EXPECT_GT(countPixels(title, 0, 100, 800, 600, isInk), 101 * 20);
  EXPECT_EQ(countPixels(title, 0, 0, 400, 30, isInk), 0);
  // Three lines of black text starting at x 30, y 30 / 50 / 70.
  for (int y : {30, 50, 70}) {
    EXPECT_GT(countPixels(title, 30, y, 400, y + 16, isInk), 100) << "line at " << y;
    EXPECT_EQ(countPixels(title, 0, y, 30, y + 16, isInk), 0) << "line at " << y;
  }
  // The hare (32 x 64 centred on (40, 200)) with its white eyes, and the
  // hedgehog's strokes centred on (100, 200).
  EXPECT_GT(countPixels(title, 24, 168, 56, 232, isInk), 500);
  EXPECT_GT(countPixels(title, 84, 168, 116, 232, isInk), 100);
  EXPECT_TRUE(isWhite(colourAt(title, 40 - 16 + 8, 200 - 32 + 32)));  // an eye
}

// The sprites and the title's paw prints follow from the order of the
// random draws: 31 strokes of four numbers (y2, x2, y1, x1), one number per
// track node, then each print's y before its x.
TEST(RaceGame, RandomDrawsPlaceTheStrokesAndThePawPrints) {
  Frames frames{{1}, {}};
  playRace("", 0, nullptr, [&](int frame, const plat::Picture& picture) { frames.keep(frame, picture); });
  const plat::Canvas title = frames.get(1);
  ASSERT_NE(state.hedgehogImage, nullptr);

  plat::Random random;
  auto opaque = [](int x, int y) {
    if (x >= 32 || y >= 64) return true;  // the end pixel lies outside the sprite
    return (state.hedgehogImage->pixels()[static_cast<std::size_t>(y) * 32 + x] >> 24) != 0;
  };
  for (int i = 0; i < 31; ++i) {
    const int y2 = random.integer(0, 64), x2 = random.integer(0, 32);
    const int y1 = random.integer(0, 64), x1 = random.integer(0, 32);
    EXPECT_TRUE(opaque(x1, y1)) << "stroke " << i << " start";
    EXPECT_TRUE(opaque(x2, y2)) << "stroke " << i << " end";
  }
  for (int node = 0; node < 1441; ++node) random.integer(-5, 5);
  int checked = 0;
  for (int i = 0; i < 101; ++i) {
    const int y = random.integer(0, 600), x = random.integer(0, 800);
    const bool underBox = x - 16 < 400 && y - 8 < 100;
    if (underBox || x < 16 || x > 784 || y < 8 || y > 592) continue;
    EXPECT_GT(countPixels(title, x - 16, y - 8, x + 16, y + 8, isInk), 40) << "print " << i << " at " << x << "," << y;
    ++checked;
  }
  EXPECT_GT(checked, 80);
}

TEST(RaceGame, TwoRunsInOneProcessAreIdentical) {
  const std::string script = "1 tap Space\n130 down Up\n150 down Right\n";
  std::string first, second;
  playRace(script, 200, &first);
  playRace(script, 200, &second);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

// ---- countdown and start ----------------------------------------------------

TEST(RaceGame, CountdownThenRaceStartWithArrowsIgnoredBeforeIt) {
  // Up and Left held from the first countdown frame on.
  std::string trace;
  Frames frames{{20, 60, 100}, {}};
  std::vector<std::uint32_t> previous(800 * 600);
  const std::string script = "1 tap Space\n1 down Up\n1 down Left\n";
  const auto result = playRace(script, 200, &trace, [&](int frame, const plat::Picture& picture) {
    frames.keep(frame, picture);
    if (state.raceStarted == 1 && frames.wanted.size() == 3) {
      // The first race frame, and the last countdown frame before it.
      frames.kept.emplace_back(frame - 1, previous);
      frames.kept.emplace_back(frame, std::vector<std::uint32_t>(picture.pixels(), picture.pixels() + 800 * 600));
      frames.wanted.push_back(frame);
    }
    std::copy(picture.pixels(), picture.pixels() + 800 * 600, previous.begin());
  });
  EXPECT_EQ(result.stopReason, "frame limit");
  const auto lines = splitLines(trace);
  ASSERT_EQ(lines.size(), 200u);

  // Time display: -3, -2, -1 for a second each, then 0 and the start.
  std::vector<int> seen;
  int startFrame = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const int seconds = static_cast<int>(*numberField(lines[i], "shownSeconds"));
    if (seen.empty() || seen.back() != seconds) seen.push_back(seconds);
    if (startFrame == 0 && numberField(lines[i], "raceStarted") == 1.0) {
      startFrame = static_cast<int>(i) + 1;
      EXPECT_EQ(seconds, 0);
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{-3, -2, -1, 0, 1}));
  ASSERT_GT(startFrame, 100);
  EXPECT_LT(startFrame, 130);

  // Nothing moves before the start; the camera glides toward the hare.
  const std::string& firstCountdown = lines[1];
  EXPECT_EQ(numberField(firstCountdown, "cameraX"), 240);  // (400 * 4 + 0 - 400) / 5
  for (int i = 1; i < startFrame; ++i) {
    const std::string& line = lines[i];
    ASSERT_EQ(numberField(line, "speed"), 0) << "frame " << i + 1;
    ASSERT_EQ(numberField(line, "facing"), 200) << "frame " << i + 1;
    for (int hedgehog = 0; hedgehog < 4; ++hedgehog) {
      ASSERT_EQ(numberField(line, "y", hedgehogAt(line, hedgehog)), -20 + 20 * hedgehog) << "frame " << i + 1;
      ASSERT_EQ(numberField(line, "speed", hedgehogAt(line, hedgehog)), 0);
    }
  }
  EXPECT_NEAR(*numberField(lines[startFrame - 2], "cameraX"), -400, 1);
  EXPECT_NEAR(*numberField(lines[startFrame - 2], "cameraY"), -320, 1);

  // After it: the hare speeds up and turns left, the hedgehogs race.
  const std::string& later = lines[startFrame + 20];
  EXPECT_GT(*numberField(later, "speed"), 5);
  EXPECT_LT(*numberField(later, "facing"), 200 - 50);
  for (int hedgehog = 0; hedgehog < 4; ++hedgehog) {
    EXPECT_GT(*numberField(later, "speed", hedgehogAt(later, hedgehog)), 5) << hedgehog;
    EXPECT_TRUE(numberField(later, "targetNode", hedgehogAt(later, hedgehog)).has_value()) << hedgehog;
  }
  EXPECT_GT(*numberField(later, "footprints"), 10);

  // Big white digits 3, 2, 1 (8 x 16 glyphs at scale 4 centred on
  // (400, 300)) over a half-dark box.
  const plat::Canvas three = frames.get(20), two = frames.get(60), one = frames.get(100);
  auto digitMask = [](const plat::Canvas& canvas) {
    std::vector<bool> mask;
    for (int y = 268; y < 332; ++y)
      for (int x = 368; x < 400; ++x) mask.push_back(isWhite(colourAt(canvas, x, y)));
    return mask;
  };
  for (const plat::Canvas* digit : {&three, &two, &one}) {
    EXPECT_GT(countPixels(*digit, 368, 268, 400, 332, isWhite), 150);
    EXPECT_EQ(countPixels(*digit, 340, 240, 460, 268, isWhite), 0);
    EXPECT_EQ(countPixels(*digit, 340, 332, 460, 360, isWhite), 0);
  }
  EXPECT_NE(digitMask(three), digitMask(two));
  EXPECT_NE(digitMask(two), digitMask(one));
  EXPECT_NE(digitMask(three), digitMask(one));
  // The box halves what lies under it: compare the last countdown frame with
  // the first race frame, whose scene is the same.
  const plat::Canvas before = frames.get(startFrame - 1), start = frames.get(startFrame);
  for (auto [x, y] : {std::pair{356, 266}, {414, 324}, {356, 324}, {414, 266}}) {
    const Rgb dark = colourAt(before, x, y), lit = colourAt(start, x, y);
    EXPECT_NEAR(dark.r, lit.r / 2.0, 1.5) << x << "," << y;
    EXPECT_NEAR(dark.g, lit.g / 2.0, 1.5) << x << "," << y;
    EXPECT_NEAR(dark.b, lit.b / 2.0, 1.5) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{350, 266}, {420, 324}}) {
    EXPECT_EQ(before.pixel(x, y), start.pixel(x, y)) << x << "," << y;
  }
  // "Time: ..." in white at the bottom left, on its dark box.
  EXPECT_GT(countPixels(start, 5, 580, 100, 596, isWhite), 50);
}

// A stall of 1.1 s on the countdown's last frame jumps the time display
// from -1 to 1, past the 0 that started the race: the race starts all the same.
TEST(RaceGame, AStallOverTheEndOfTheCountdownStillStartsTheRace) {
  const std::string script = "1 tap Space\n1 down Up\n";
  std::string trace;
  playRace(script, 200, &trace);
  const auto plain = splitLines(trace);
  int lastCountdownFrame = 0;
  for (std::size_t i = 1; i < plain.size(); ++i)
    if (numberField(plain[i], "shownSeconds") == -1.0) lastCountdownFrame = static_cast<int>(i) + 1;
  ASSERT_GT(lastCountdownFrame, 100);

  std::ostringstream out;
  plat::HeadlessBackend::Settings settings;
  settings.script = plat::parseScript(script);
  settings.maxFrames = lastCountdownFrame + 40;
  settings.trace = &out;
  settings.stallAfter = lastCountdownFrame;
  settings.stallMs = 1100;
  plat::HeadlessBackend backend(std::move(settings));
  EXPECT_EQ(plat::play(run, backend).reason, "frame limit");
  const auto stalled = splitLines(out.str());
  ASSERT_EQ(stalled.size(), static_cast<std::size_t>(lastCountdownFrame + 40));

  const std::string& afterStall = stalled[static_cast<std::size_t>(lastCountdownFrame)];
  EXPECT_EQ(numberField(afterStall, "shownSeconds"), 1.0);
  EXPECT_EQ(numberField(afterStall, "raceStarted"), 1.0);
  const std::string& later = stalled.back();
  EXPECT_GT(*numberField(later, "speed"), 5) << "the hare runs";
  for (int hedgehog = 0; hedgehog < 4; ++hedgehog)
    EXPECT_GT(*numberField(later, "speed", hedgehogAt(later, hedgehog)), 5) << "hedgehog " << hedgehog;
}

// ---- ways out ---------------------------------------------------------------

TEST(RaceGame, EscapeAndCloseEndTheRaceWithStatusZero) {
  struct Case {
    const char* script;
    int frames;
  };
  const Case cases[] = {
      {"1 tap Space\n50 tap Escape\n", 50},    // during the countdown
      {"1 tap Space\n200 tap Escape\n", 200},  // during the race
      {"1 tap Space\n80 close\n", 80},
      {"0 close\n1 tap Space\n", 2},  // asked on the title, acted on after the first frame
  };
  for (const Case& testCase : cases) {
    const auto result = playRace(testCase.script, 1000);
    EXPECT_EQ(result.exitStatus, 0) << testCase.script;
    EXPECT_EQ(result.stopReason, "returned") << testCase.script;
    EXPECT_EQ(result.frames, testCase.frames) << testCase.script;
  }
  // Escape on the title screen only leaves it.
  const auto result = playRace("1 tap Escape\n", 10);
  EXPECT_EQ(result.stopReason, "frame limit");
  // A key scripted for frame 0 was pressed before the title showed: the
  // title's wait forgets it.
  const auto early = playRace("0 tap Space\n", 10);
  EXPECT_EQ(early.frames, 1);
  EXPECT_EQ(early.stopReason, "script exhausted");
}

// ---- the finish -------------------------------------------------------------

// The hare set down next to the finish: the next frame ends the game.
void finishGame() {
  state = RaceState{};
  RunnerList runners;
  setUpRace(runners);
  plat::setClearColor(0, 150, 50);
  plat::setBlend(plat::kBlendAlpha);
  raceFrame(runners, plat::millisecs());  // builds the road
  plat::clearScreen();
  state.hare->x = state.trackLast->x + 60;
  state.hare->y = state.trackLast->y + 79;  // 99.4 px away
  state.cameraX = state.hare->x - 400;
  state.cameraY = state.hare->y - 300;
  raceFrame(runners, plat::millisecs());
  ADD_FAILURE() << "the finish test did not end the game";
}

TEST(RaceGame, FinishShowsTheClosingPictureAndWaitsForAKey) {
  const auto waiting = plat::runHeadless(finishGame, {});
  EXPECT_EQ(waiting.frames, 1);
  EXPECT_EQ(waiting.stopReason, "script exhausted");  // the closing picture waits for a key

  plat::HeadlessOptions options;
  options.script = "3 tap Space\n";
  const auto ended = plat::runHeadless(finishGame, options);
  EXPECT_EQ(ended.exitStatus, 0);
  EXPECT_EQ(ended.stopReason, "end program");

  // A key pressed during the last race frame, before the closing picture
  // showed, does not dismiss it.
  options.script = "0 tap Space\n";
  const auto early = plat::runHeadless(finishGame, options);
  EXPECT_EQ(early.frames, 1);
  EXPECT_EQ(early.stopReason, "script exhausted");
}

// Steers the hare along the road from the game's own state, frame by frame,
// by pressing and releasing arrow keys as a player would.
// Every change is also written down as a script line, so that playback can
// replay the same drive.
class Autopilot {
 public:
  void steer(int frame) {
    frame_ = frame;
    if (state.raceStarted != 1 || state.trackFirst == nullptr) return;
    const HareRunner& hare = *state.hare;
    // Progress: the nearest node a little way ahead of the last one reached.
    if (progress_ == nullptr) progress_ = state.trackFirst;
    TrackNode* best = progress_;
    double bestDistance = distanceTo(*progress_, hare);
    int looked = 0;
    for (TrackNode* node = progress_->next; node != nullptr && looked < 80; node = node->next, ++looked) {
      const double distance = distanceTo(*node, hare);
      if (distance < bestDistance) {
        best = node;
        bestDistance = distance;
      }
    }
    progress_ = best;
    TrackNode* aim = progress_;
    while (aim->next != nullptr && distanceTo(*aim, hare) < 90) aim = aim->next;
    const float want = static_cast<float>(plat::atan2Deg(aim->y - hare.y, aim->x - hare.x));
    const float turn = angleDifference(hare.facing, want);
    const float slide = angleDifference(hare.travelAngle, want);
    setKey(plat::kKeyRight, turn > 2);
    setKey(plat::kKeyLeft, turn < -2);
    const bool sharp = std::abs(turn) > 50 || std::abs(slide) > 50;
    setKey(plat::kKeyUp, !sharp && (std::abs(slide) < 20 || hare.speed < 6));
    setKey(plat::kKeyDown, sharp && hare.speed > 1.5f);
  }
  int progressIndex() const { return progress_ ? progress_->index : 0; }
  const std::string& script() const { return script_; }

 private:
  static double distanceTo(const TrackNode& node, const Runner& runner) {
    return std::hypot(node.x - runner.x, node.y - runner.y);
  }
  void setKey(int code, bool down) {
    if (plat::context().input.isDown(code) == down) return;
    plat::context().input.keyEvent(code, down);
    static const char* const names[] = {"Left", "Up", "Right", "Down"};
    script_ += std::to_string(frame_) + (down ? " down " : " up ") + names[code - plat::kKeyLeft] + "\n";
  }
  TrackNode* progress_ = nullptr;
  int frame_ = 0;
  std::string script_ = "1 tap Space\n";
};

TEST(RaceGame, SteeredDriveReachesTheFinishAndEndsOnTheClosingPicture) {
  Autopilot pilot;
  std::vector<std::uint32_t> last(800 * 600);
  float finishScreenX = 0, finishScreenY = 0;
  int lastFrame = 0;
  std::string trace;
  // The key that answers the closing picture comes long after any race frame.
  const std::string script = "1 tap Space\n1000000 tap Space\n";
  const auto result = playRace(script, 12000, &trace, [&](int frame, const plat::Picture& picture) {
    lastFrame = frame;
    const TrackNode* finish = state.trackLast;
    if (finish != nullptr && std::hypot(finish->x - state.hare->x, finish->y - state.hare->y) < 200) {
      std::copy(picture.pixels(), picture.pixels() + 800 * 600, last.begin());
      finishScreenX = finish->x - state.cameraX;
      finishScreenY = finish->y - state.cameraY;
    }
    pilot.steer(frame);
  });
  ASSERT_EQ(result.stopReason, "end program")
      << "reached node " << pilot.progressIndex() << " in " << result.frames << " frames";
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(lastFrame, result.frames);
  std::filesystem::create_directories(ARCADE_TEST_OUTPUT_DIR);
  std::ofstream(std::string(ARCADE_TEST_OUTPUT_DIR) + "/hedgerace_drive.script")
      << pilot.script() << "1000000 tap Space\n";

  // The closing picture: road, finish figure and text; no runners, no
  // footprints, no time display.
  plat::Canvas closing(800, 600);
  std::copy(last.begin(), last.end(), closing.pixels());
  const int fx = static_cast<int>(finishScreenX), fy = static_cast<int>(finishScreenY);
  EXPECT_GT(countPixels(closing, fx - 16, fy - 32, fx + 16, fy + 32, isInk), 50);  // the finish hedgehog
  EXPECT_EQ(countPixels(closing, 0, 0, 800, 600, isInk),
            countPixels(closing, fx - 17, fy - 33, fx + 17, fy + 33, isInk));
  EXPECT_GT(countPixels(closing, fx - 120, fy - 60, fx + 480, fy - 44, isWhite), 300);  // the end text
  EXPECT_EQ(countPixels(closing, 0, 570, 100, 600, isWhite), 0);
  // The hedgehogs raced too.
  const auto lines = splitLines(trace);
  const std::string& final = lines.back();
  for (int h = 0; h < 4; ++h) EXPECT_GT(*numberField(final, "targetNode", hedgehogAt(final, h)), 100);
}

}  // namespace
}  // namespace hedgerace
