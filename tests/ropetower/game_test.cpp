// The whole climbing game, headless: its pictures, its trace and its keys.
#include "game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/backend_headless.h"
#include "backends/headless/script.h"
#include "canvas/canvas.h"
#include "in_game.h"
#include "physics.h"
#include "platform/platform.h"
#include "platform/runner.h"
#include "rig.h"
#include "ropetower.h"
#include "run/play.h"
#include "scene.h"

namespace ropetower {
namespace {

using testing::inGame;

constexpr std::uint32_t kRgb = 0x00FFFFFF;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kRed = 0xFF0000;

struct Played {
  plat::HeadlessResult result;
  std::vector<std::string> trace;
};

Played play(const std::string& script, int maxFrames, std::function<void(int, const plat::Picture&)> onPresent = {}) {
  std::ostringstream out;
  plat::HeadlessOptions options;
  options.script = script;
  options.maxFrames = maxFrames;
  options.onPresent = std::move(onPresent);
  options.trace = &out;
  Played played;
  played.result = plat::runHeadless(ropetower::run, options);
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) played.trace.push_back(line);
  return played;
}

// The number after "key": in a trace line (as text, for exact comparisons).
std::string field(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const auto at = line.find(tag);
  if (at == std::string::npos) return "<missing>";
  const auto begin = at + tag.size();
  if (line[begin] == '[') {
    int depth = 0;
    for (auto i = begin; i < line.size(); ++i) {
      if (line[i] == '[') ++depth;
      if (line[i] == ']' && --depth == 0) return line.substr(begin, i - begin + 1);
    }
  }
  return line.substr(begin, line.find_first_of(",}", begin) - begin);
}

// The table pose in the trace's notation, every point free.
const std::string kTablePose =
    "[[310,250,1],[350,250,1],[370,330,1],[370,380,1],[390,250,1],[390,300,1],"
    "[390,220,1],[410,380,1],[410,330,1],[470,250,1],[430,250,1]]";

template <class Pic>  // a presented plat::Picture or a plat::Canvas
int countColour(const Pic& c, std::uint32_t rgb, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += (c.pixel(x, y) & kRgb) == rgb;
  return n;
}

TEST(ClimbGame, FirstFrameShowsThreePercentTopLeftAtTwiceTheSize) {
  // What "3%" looks like in yellow at twice the size, drawn on its own.
  plat::Canvas expected(800, 600);
  expected.state().setColor(255, 255, 0);
  expected.state().scaleX = expected.state().scaleY = 2;
  expected.drawText("3%", 0, 0);

  int checked = 0;
  const Played run = play("", 1, [&](int, const plat::Picture& frame) {
    // The whole top-left corner: every yellow pixel of the text and no other.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 96; ++x) {
        const bool want = (expected.pixel(x, y) & kRgb) == kYellow;
        const bool got = (frame.pixel(x, y) & kRgb) == kYellow;
        if (want != got) ADD_FAILURE() << "pixel " << x << "," << y;
        checked += want;
      }
    // Not yet fallen, not won: no red, no gold.
    EXPECT_EQ(countColour(frame, kRed, 0, 0, 800, 600), 0);
  });
  EXPECT_GT(checked, 40) << "the text has ink";
  ASSERT_EQ(run.trace.size(), 1u);
  EXPECT_EQ(field(run.trace[0], "progress"), "3");
  EXPECT_EQ(field(run.trace[0], "bodyCentreY"), "290");
  EXPECT_EQ(field(run.trace[0], "bodyCentreX"), "390");
  EXPECT_EQ(field(run.trace[0], "fallen"), "0");
  EXPECT_EQ(field(run.trace[0], "won"), "0");
}

TEST(ClimbGame, EscapeEndsTheGameWithStatusZero) {
  // Escape is asked before every frame, the first one too.
  for (const auto& [script, frames] : {std::pair{"0 tap Escape\n", 0}, std::pair{"5 tap Escape\n", 5}}) {
    const Played run = play(script, 100);
    EXPECT_EQ(run.result.exitStatus, 0);
    EXPECT_EQ(run.result.stopReason, "returned");
    EXPECT_EQ(run.result.frames, frames);
  }
}

TEST(ClimbGame, TwoRunsGiveTheSameTrace) {
  const Played a = play("", 30);
  const Played b = play("", 30);
  EXPECT_EQ(a.trace, b.trace);
}

// Letting go with both hands drops the climber: the feet let go too.
TEST(ClimbGame, FallShowsTheFallScreenAndROnlyThenRestarts) {
  const std::string script =
      "1 tap R\n"  // before the fall: forgotten when the climber falls
      "120 down D\n120 down F\n"
      "320 tap R\n"
      "330 tap Escape\n";
  int fallFrame = 0;
  bool checkedFallScreen = false;
  const Played played = play(script, 400, [&](int frame, const plat::Picture& c) {
    if (frame == 300) {
      // Both red lines, centred on (400, 300) and (400, 380) at three times size.
      EXPECT_GT(countColour(c, kRed, 0, 276, 800, 324), 500);
      EXPECT_GT(countColour(c, kRed, 0, 356, 800, 404), 500);
      EXPECT_EQ(countColour(c, kRed, 0, 0, 800, 270), 0);
      EXPECT_EQ(countColour(c, kRed, 0, 0, 20, 600), 0);
      checkedFallScreen = true;
    }
    if (frame == 322) {
      EXPECT_EQ(countColour(c, kRed, 0, 0, 800, 600), 0) << "the fall screen is gone";
    }
  });
  EXPECT_TRUE(checkedFallScreen);
  EXPECT_EQ(played.result.exitStatus, 0);
  EXPECT_EQ(played.result.stopReason, "returned");
  ASSERT_EQ(played.trace.size(), 330u);

  for (std::size_t i = 0; i < played.trace.size() && fallFrame == 0; ++i)
    if (field(played.trace[i], "fallen") == "1") fallFrame = static_cast<int>(i) + 1;
  ASSERT_GT(fallFrame, 120);
  ASSERT_LT(fallFrame, 300);
  // Fallen until the R after the fall; lying on the ground reads negative.
  for (int frame = fallFrame; frame <= 320; ++frame) EXPECT_EQ(field(played.trace[frame - 1], "fallen"), "1");
  EXPECT_EQ(field(played.trace[319], "progress").front(), '-');

  // R is taken on frame 321: the rig is back in the table pose, at rest and free.
  const std::string& restart = played.trace[320];
  EXPECT_EQ(field(restart, "fallen"), "0");
  EXPECT_EQ(field(restart, "points"), kTablePose);
  // On the next frame the right hand holds again, and nothing else has moved
  // far: the keys held before the fall were forgotten with it.
  const std::string& next = played.trace[321];
  EXPECT_NE(field(next, "points").find("[470,250,0]"), std::string::npos);
  EXPECT_EQ(field(next, "fallen"), "0");
}

Played playStalled(const std::string& script, int maxFrames, int stallAfter, std::int64_t stallMs) {
  std::ostringstream out;
  plat::HeadlessBackend::Settings settings;
  settings.script = plat::parseScript(script);
  settings.maxFrames = maxFrames;
  settings.trace = &out;
  settings.stallAfter = stallAfter;
  settings.stallMs = stallMs;
  plat::HeadlessBackend backend(std::move(settings));
  Played played;
  played.result.stopReason = plat::play(ropetower::run, backend).reason;
  played.result.frames = backend.frames();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) played.trace.push_back(line);
  return played;
}

std::string readSource(const std::string& path) {
  std::ifstream file(std::string(ARCADE_SOURCE_DIR) + "/" + path);
  EXPECT_TRUE(file) << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The trace without its clock readings: what the game did, not when.
std::vector<std::string> withoutClock(std::vector<std::string> trace) {
  for (std::string& line : trace) {
    const auto at = line.find("\"ms\":");
    line.erase(at, line.find(',', at) - at);
  }
  return trace;
}

// A stall integrates as one frame of 40 ms at most: the climber left alone
// after a slow first present keeps hanging from the hair by the right hand.
// The longest stall is half the 32-bit clock, which its signed difference
// would read as going backwards.
TEST(ClimbGame, AStallAtTheStartLeavesTheClimberHolding) {
  for (const std::int64_t stallMs : {std::int64_t{1000}, std::int64_t{60000}, std::int64_t{1} << 31}) {
    SCOPED_TRACE(::testing::Message() << "stall of " << stallMs << " ms");
    const Played run = playStalled("", 120, 1, stallMs);
    ASSERT_EQ(run.trace.size(), 120u);
    EXPECT_EQ(field(run.trace[1], "timeStep"), "2.5");
    for (std::size_t i = 0; i < run.trace.size(); ++i)
      ASSERT_EQ(field(run.trace[i], "fallen"), "0") << "frame " << i + 1;
    EXPECT_NE(field(run.trace.back(), "points").find("[470,250,0]"), std::string::npos) << "the right hand holds";
  }
}

// In the middle of a climb, a stall of a second plays exactly as one frame of
// 40 ms, and the climber holds on past it. (A scripted climb is blind to
// timing: later on, its keys no longer fit the body that any change of pace
// leaves, so its end is not compared.)
TEST(ClimbGame, AStallMidClimbPlaysAsOneFrameAtTheCeiling) {
  const std::string climb = readSource("docs/ropetower-climb.script");
  // The present of frame 200 takes 16 + 24 ms in one run, a second more in the other.
  const Played ceiling = playStalled(climb, 300, 200, 24);
  const Played stalled = playStalled(climb, 300, 200, 1000);
  ASSERT_EQ(stalled.trace.size(), 300u);
  EXPECT_EQ(field(stalled.trace[200], "timeStep"), "2.5");
  EXPECT_EQ(withoutClock(stalled.trace), withoutClock(ceiling.trace));
  for (std::size_t i = 0; i < stalled.trace.size(); ++i)
    ASSERT_EQ(field(stalled.trace[i], "fallen"), "0") << "frame " << i + 1;
}

// At normal rates the ceiling never bites: every frame of the replay (16 and
// 17 ms frames, falls and restarts) integrates exactly the time its clock
// moved. Frame N integrates the time between the presents of frames N - 2
// and N - 1.
TEST(ClimbGame, ReplayFramesIntegrateTheirWholeTime) {
  const Played run = play(readSource("tests/ropetower/replay.script"), 0);
  ASSERT_GT(run.trace.size(), 1000u);
  for (std::size_t i = 2; i < run.trace.size(); ++i) {
    const int elapsed = std::stoi(field(run.trace[i - 1], "ms")) - std::stoi(field(run.trace[i - 2], "ms"));
    ASSERT_EQ(field(run.trace[i], "timeStep"), plat::jsonNumber(static_cast<float>(elapsed) / 16.0f))
        << "frame " << i + 1;
  }
}

// The frame whose progress first passes 100 already shows the win screen.
TEST(ClimbGame, WinScreenOnTheFrameProgressPassesHundred) {
  constexpr std::uint32_t kGold = 0xFFC80F;
  int gold = -1;
  inGame(
      [] {
        startUp();
        // The table pose lifted so that its mean y is -2640: progress 101.
        for (const MassPointRef& p : state.points) p->setPosition(p->x, p->y - 2930);
        playFrame();
        EXPECT_EQ(state.won, 1);
        plat::present(1);
      },
      "", [&](int, const plat::Picture& c) { gold = countColour(c, kGold, 0, 250, 800, 400); });
  EXPECT_GT(gold, 1000) << "both win lines";
}

// The kept winning climb (docs/ropetower-win.script), played by its keys
// alone: no frame shows the win text until the climber passes 100 %, and
// that frame shows it; the climber never falls on the way.
TEST(ClimbGame, TheWinningScriptClimbsPastHundredAndTheScreenSaysSo) {
  std::ifstream file(std::string(ARCADE_SOURCE_DIR) + "/docs/ropetower-win.script");
  ASSERT_TRUE(file) << "docs/ropetower-win.script";
  std::ostringstream script;
  script << file.rdbuf();

  // "YOU'VE WON!" in gold at four times size where the win screen puts it,
  // drawn alone: its ink is what the frame must show.
  constexpr std::uint32_t kGold = 0xFFC80F;
  const std::string text = "YOU'VE WON!";
  plat::Canvas expected(800, 600);
  expected.state().setColor(255, 200, 15);
  expected.state().scaleX = expected.state().scaleY = 4;
  expected.drawText(text, 400 - 2 * plat::textWidth(text), 300 - 2 * plat::textHeight(text));
  std::vector<int> ink;
  for (int i = 0; i < 800 * 600; ++i)
    if ((expected.pixels()[i] & kRgb) == kGold) ink.push_back(i);
  ASSERT_GT(ink.size(), 1000u);

  int firstShown = 0;
  const Played run = play(script.str(), 1200, [&](int frame, const plat::Picture& c) {
    const bool shown = std::all_of(ink.begin(), ink.end(), [&c](int i) { return (c.pixels()[i] & kRgb) == kGold; });
    if (shown && firstShown == 0) firstShown = frame;
    if (firstShown == 0) {
      EXPECT_EQ(countColour(c, kGold, 200, 250, 600, 400), 0) << "frame " << frame;  // both win lines
    }
  });
  ASSERT_GT(firstShown, 0) << "the win text never showed";
  ASSERT_GE(run.trace.size(), static_cast<std::size_t>(firstShown));
  const std::string& winning = run.trace[static_cast<std::size_t>(firstShown) - 1];
  EXPECT_EQ(field(winning, "won"), "1");
  EXPECT_GT(std::stoi(field(winning, "progress")), 100);
  EXPECT_EQ(field(run.trace[static_cast<std::size_t>(firstShown) - 2], "won"), "0");
  for (int frame = 1; frame <= firstShown; ++frame)
    ASSERT_EQ(field(run.trace[static_cast<std::size_t>(frame) - 1], "fallen"), "0") << "frame " << frame;
}

TEST(ClimbGame, ProgressScale) {
  struct Case {
    float bodyCentreY;
    int progress;
  };
  const Case cases[] = {{290, 3},     {400, 0},         {480, -2},         {500, -3}, {-2600, 100},
                        {-2631, 101}, {1e30f, INT_MIN}, {-1e30f, INT_MAX}, {NAN, 0}};
  for (const Case& c : cases) {
    state.bodyCentreY = c.bodyCentreY;
    EXPECT_EQ(progress(), c.progress) << "bodyCentreY " << c.bodyCentreY;
  }
  state.bodyCentreY = 0;
}

}  // namespace
}  // namespace ropetower
