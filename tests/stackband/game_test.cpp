// The whole game, headless: the display, the timeline, the payouts, a full
// game to its end screen, and the ways out of the loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "canvas/canvas.h"
#include "crowd.h"
#include "platform/platform.h"
#include "platform/png.h"
#include "platform/runner.h"
#include "stackband.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

Pixels copyOf(const plat::Picture& canvas) {
  return {canvas.pixels(), canvas.pixels() + canvas.width() * canvas.height()};
}

// One frame's trace line, read back field by field.
struct TraceFrame {
  std::string line;
  double get(const std::string& key) const {
    const std::string tag = "\"" + key + "\":";
    const std::size_t at = line.find(tag);
    if (at == std::string::npos) {
      ADD_FAILURE() << "no " << key << " in " << line;
      return 0;
    }
    return std::strtod(line.c_str() + at + tag.size(), nullptr);
  }
  int operator[](const std::string& key) const { return static_cast<int>(get(key)); }
};

// The objects of a traced list, "key":[{"a":..,"b":..},...], as (a, b) pairs.
std::vector<std::pair<double, double>> tracedList(const std::string& line, const std::string& key, const std::string& a,
                                                  const std::string& b) {
  std::vector<std::pair<double, double>> objects;
  const std::string tag = "\"" + key + "\":[";
  std::size_t at = line.find(tag);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << key << " in " << line;
    return objects;
  }
  const std::size_t end = line.find(']', at);
  const std::string first = "{\"" + a + "\":", second = ",\"" + b + "\":";
  for (at = line.find('{', at); at < end; at = line.find('{', at + 1)) {
    if (line.compare(at, first.size(), first) != 0) {
      ADD_FAILURE() << "bad object in " << key << ": " << line.substr(at, 40);
      break;
    }
    char* rest = nullptr;
    const double va = std::strtod(line.c_str() + at + first.size(), &rest);
    if (std::string(rest).compare(0, second.size(), second) != 0) {
      ADD_FAILURE() << "bad object in " << key << ": " << line.substr(at, 40);
      break;
    }
    objects.emplace_back(va, std::strtod(rest + second.size(), nullptr));
  }
  return objects;
}

std::vector<TraceFrame> readTrace(const std::string& text) {
  std::vector<TraceFrame> frames;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) frames.push_back({line});
  return frames;
}

// What the given texts look like on the play background, drawn by the canvas
// itself with the game's blend mode, colour and scale.
struct TextLine {
  std::string text;
  double x, y;
};
Pixels expectedTexts(const std::vector<TextLine>& lines, double sx, double sy, int r, int g, int b) {
  plat::Canvas canvas(800, 600);
  canvas.state().blend = plat::kBlendAlpha;
  canvas.state().setClearColor(r, g, b);
  canvas.clear();
  canvas.state().scaleX = sx;
  canvas.state().scaleY = sy;
  for (const TextLine& line : lines) canvas.drawText(line.text, line.x, line.y);
  return copyOf(canvas.picture());
}

// Differences inside the box (x0, y0)..(x1, y1), exclusive.
int differences(const Pixels& a, const Pixels& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += a[y * 800 + x] != b[y * 800 + x];
  return n;
}

void savePicture(const Pixels& pixels, const std::string& name) {
  plat::writePng(std::string(ARCADE_TEST_OUTPUT_DIR) + "/" + name, pixels.data(), 800, 600, false);
}

constexpr std::uint32_t kSky = 0xFF64649B;  // (100, 100, 155)

TEST(StackbandGame, TheFirstFrameShowsTimeScoreAndSpectatorsAtOneAndAHalfSize) {
  Pixels first;
  std::ostringstream trace;
  plat::HeadlessOptions options;
  options.maxFrames = 1;
  options.trace = &trace;
  options.onPresent = [&first](int, const plat::Picture& canvas) { first = copyOf(canvas); };
  const plat::HeadlessResult result = plat::runHeadless(stackband::run, options);
  EXPECT_EQ(result.stopReason, "frame limit");
  ASSERT_EQ(first.size(), 800u * 600u);
  savePicture(first, "stackband_first_frame.png");

  const Pixels expected =
      expectedTexts({{"ZEIT 119", 0, 0}, {"0 PUNKTE", 0, 25}, {"0 ZUSCHAUER", 0, 50}}, 1.5, 1.5, 100, 100, 155);
  // Eleven characters of 12 px, three lines 25 px apart, 24 px high each.
  EXPECT_EQ(differences(first, expected, 0, 0, 140, 76), 0);
  int ink = 0;
  for (int y = 0; y < 76; ++y)
    for (int x = 0; x < 140; ++x) ink += first[y * 800 + x] == 0xFFFFFFFFu;
  EXPECT_GT(ink, 200);  // white text really is there

  const auto frames = readTrace(trace.str());
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0]["time"], 119);
  EXPECT_EQ(frames[0]["score"], 0);
  EXPECT_EQ(frames[0]["spectatorsWatching"], 0);
  EXPECT_EQ(frames[0]["periodsLeft"], 19);
  EXPECT_EQ(frames[0]["frameInPeriod"], 1);
}

// Steering over the whole game, so that the stack catches, spectators gather
// and some of them are bumped.
const char* const kSteeringScript =
    "1500 down Left\n1620 up Left\n"
    "2600 down Right\n2900 up Right\n"
    "4000 down Left\n4400 up Left\n"
    "5200 down Right\n5700 up Right\n"
    "6300 down Left\n6700 up Left\n"
    "7300 tap Space\n";

TEST(StackbandGame, AFullGameFollowsItsTimelineAndEndsOnTheEndScreen) {
  std::ostringstream trace;
  Pixels last;
  std::map<int, Pixels> sampled;  // a few frames' pictures, to find the traced targets on
  plat::HeadlessOptions options;
  options.script = kSteeringScript;
  options.trace = &trace;
  options.onPresent = [&last, &sampled](int frame, const plat::Picture& canvas) {
    if (frame >= 7201) last = copyOf(canvas);
    if (frame % 1500 == 0) sampled[frame] = copyOf(canvas);
  };
  const plat::HeadlessResult result = plat::runHeadless(stackband::run, options);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.stopReason, "end program");
  ASSERT_EQ(result.frames, 7201);  // 7200 frames of play, then the end screen
  const auto frames = readTrace(trace.str());
  ASSERT_EQ(frames.size(), 7201u);

  // frames[i] is frame i + 1.
  for (int i = 0; i < 7200; ++i) {
    const TraceFrame& f = frames[i];
    const int frame = i + 1;
    ASSERT_EQ(f["frame"], frame);
    ASSERT_EQ(f["ms"], 20 * i);  // one 50 Hz tick a frame
    ASSERT_EQ(f["frameInPeriod"], frame % 360);
    ASSERT_EQ(f["periodsLeft"], 19 - (frame - 1) / 360);
    const int joined = frame >= 6121 ? 3 : frame >= 5041 ? 2 : frame >= 3241 ? 1 : 0;
    ASSERT_EQ(f["stackLevel"], joined) << "frame " << frame;
    ASSERT_LE(f["spectatorsWatching"], 20);
    ASSERT_EQ(f["discCount"] >= 0, true);

    // The score moves only by a payout (every 42nd frameInPeriod) and by bumps.
    const int prevScore = i ? frames[i - 1]["score"] : 0;
    const int prevCatch = i ? frames[i - 1]["catchTotal"] : 0;
    const int prevBumps = i ? frames[i - 1]["bumpTally"] : 0;
    int expected = prevScore;
    if (f["frameInPeriod"] % 42 == 0) expected += prevCatch + prevBumps;
    for (int b = prevBumps; b > f["bumpTally"]; --b) expected = stackband::bumpedScore(expected);
    ASSERT_EQ(f["score"], expected) << "frame " << frame;
    // Spectators come only once more than 7 has been caught.
    if (prevCatch <= 7) {
      ASSERT_EQ(f["spectatorCount"], i ? frames[i - 1]["spectatorCount"] : 0) << "frame " << frame;
    }

    // Every object is listed where it is: targets start at a whole x in
    // 100..700 and fall 3 px a frame (the list keeps its order); spectators
    // stand in their groups at the edges, and those not leaving are counted.
    const auto targets = tracedList(f.line, "discs", "x", "y");
    ASSERT_EQ(static_cast<int>(targets.size()), f["discCount"]) << "frame " << frame;
    for (const auto& [x, y] : targets) {
      ASSERT_TRUE(x >= 100 && x <= 700 && x == static_cast<int>(x)) << "frame " << frame << ": x " << x;
      ASSERT_TRUE(y >= 3 && y <= 603) << "frame " << frame << ": y " << y;
    }
    if (i > 0) {
      const auto before = tracedList(frames[i - 1].line, "discs", "x", "y");
      std::size_t k = 0;  // each target of this frame in the list before, in order, or new
      for (const auto& [x, y] : targets) {
        if (y == 3) continue;
        while (k < before.size() && !(before[k].first == x && before[k].second + 3 == y)) ++k;
        ASSERT_LT(k, before.size()) << "frame " << frame << ": a target at " << x << ", " << y << " came from nowhere";
        ++k;
      }
    }
    const auto spectators = tracedList(f.line, "spectators", "x", "fade");
    ASSERT_EQ(static_cast<int>(spectators.size()), f["spectatorCount"]) << "frame " << frame;
    int notLeaving = 0;
    for (const auto& [x, fade] : spectators) {
      ASSERT_TRUE((x >= 0 && x < 80) || (x > 720 && x <= 800)) << "frame " << frame << ": x " << x;
      ASSERT_TRUE(fade >= -40 && fade <= 100) << "frame " << frame << ": fade " << fade;
      notLeaving += fade <= 0;
    }
    ASSERT_EQ(notLeaving, f["spectatorsWatching"]) << "frame " << frame;
  }

  // On screen, each listed target is the yellow disc drawn before its fall
  // (centred 3 px above), where no spectator at the edges can cover it.
  ASSERT_EQ(sampled.size(), 4u);
  int discsSeen = 0;
  for (const auto& [frame, picture] : sampled) {
    for (const auto& [x, y] : tracedList(frames[frame - 1].line, "discs", "x", "y")) {
      if (x < 130 || x > 670 || y - 3 >= 590) continue;
      EXPECT_EQ(picture[static_cast<int>(y - 3) * 800 + static_cast<int>(x)], 0xFFFFFF00u)
          << "frame " << frame << ": no disc at " << x << ", " << y - 3;
      ++discsSeen;
    }
  }
  EXPECT_GT(discsSeen, 4);

  // The time display: 119 for 59 frames, then one less every 60 frames, and
  // 5 higher for the one frame on which frameInPeriod has wrapped.
  auto time = [&frames](int frame) { return frames[frame - 1]["time"]; };
  EXPECT_EQ(time(1), 119);
  EXPECT_EQ(time(59), 119);
  EXPECT_EQ(time(60), 118);
  EXPECT_EQ(time(359), 114);
  EXPECT_EQ(time(360), 119);
  EXPECT_EQ(time(361), 113);
  EXPECT_EQ(time(3241), 65);
  EXPECT_EQ(time(5041), 35);
  EXPECT_EQ(time(6121), 17);
  EXPECT_EQ(time(7140), 0);
  EXPECT_EQ(time(7199), 0);
  EXPECT_EQ(time(7200), 5);

  // The game really was played: catches, spectators, bumps.
  const TraceFrame& end = frames[7200];
  EXPECT_GT(end["catchTotal"], 7);
  EXPECT_GT(end["score"], 0);
  EXPECT_LT(end["bumpTally"], 0);
  EXPECT_EQ(end.get("bottomAnimalX"), 533.0);
  EXPECT_EQ(end.get("bottomAnimalSpeed"), 0.0);

  // The end screen: the straight stack of four at x 533, the score at
  // (3, 2) times size, the prompt, and neither ground nor targets.
  ASSERT_EQ(last.size(), 800u * 600u);
  savePicture(last, "stackband_end_screen.png");
  const std::string scoreText = plat::intToText(end["score"]) + " PUNKTE";
  const Pixels texts = expectedTexts({{scoreText, 50, 50}}, 3, 2, 100, 100, 155);
  EXPECT_EQ(differences(last, texts, 0, 0, 800, 90), 0);
  const Pixels prompt = expectedTexts({{"Druecke eine beliebige Taste...", 50, 550}}, 1, 1, 100, 100, 155);
  EXPECT_EQ(differences(last, prompt, 0, 550, 500, 600), 0);  // left of the legs
  EXPECT_EQ(last[525 * 800 + 573], 0xFF999999u);              // grey body, 513..632
  EXPECT_EQ(last[465 * 800 + 550], 0xFFBB8800u);              // brown body, 516..615
  EXPECT_EQ(last[420 * 800 + 550], 0xFF010101u);              // black body, 519..598
  EXPECT_EQ(last[375 * 800 + 530], 0xFFDD6644u);              // red-orange body, 526..565
  for (int y = 90; y < 340; ++y)
    for (int x = 0; x < 800; ++x) ASSERT_EQ(last[y * 800 + x], kSky) << x << ", " << y;
}

TEST(StackbandGame, EscapeOnTheFirstFrameShowsTheBottomAnimalAloneAt533) {
  std::ostringstream trace;
  Pixels last;
  plat::HeadlessOptions options;
  options.script = "1 tap Escape\n3 tap Space\n";
  options.trace = &trace;
  options.onPresent = [&last](int, const plat::Picture& canvas) { last = copyOf(canvas); };
  const plat::HeadlessResult result = plat::runHeadless(stackband::run, options);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.stopReason, "end program");
  ASSERT_EQ(result.frames, 2);
  savePicture(last, "stackband_escape_end_screen.png");

  const auto frames = readTrace(trace.str());
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1].get("bottomAnimalX"), 533.0);
  EXPECT_EQ(frames[1]["score"], 0);
  EXPECT_EQ(frames[1]["stackLevel"], 0);

  const Pixels texts = expectedTexts({{"0 PUNKTE", 50, 50}}, 3, 2, 100, 100, 155);
  EXPECT_EQ(differences(last, texts, 0, 0, 800, 90), 0);
  // Head 473..512 and body 513..632 of the bottom animal, legs down to 589,
  // and nothing else: no other animal above, no ground below.
  EXPECT_EQ(last[510 * 800 + 480], 0xFF999999u);
  EXPECT_EQ(last[525 * 800 + 573], 0xFF999999u);
  EXPECT_EQ(last[589 * 800 + 620], 0xFF999999u);
  EXPECT_EQ(last[520 * 800 + 472], kSky);
  EXPECT_EQ(last[525 * 800 + 633], kSky);
  for (int y = 90; y < 500; ++y)
    for (int x = 0; x < 800; ++x) ASSERT_EQ(last[y * 800 + x], kSky) << x << ", " << y;
  for (int x = 0; x < 800; ++x) ASSERT_EQ(last[595 * 800 + x], kSky) << x;
}

TEST(StackbandGame, ACloseRequestLeadsToTheEndScreenWhereOnlyAKeyEnds) {
  // Closed after frame 5: frame 6 is the end screen. Another close, and a key
  // pressed while the screen pauses, do not end it.
  plat::HeadlessOptions options;
  options.script = "5 close\n6 close\n6 tap A\n";
  plat::HeadlessResult result = plat::runHeadless(stackband::run, options);
  EXPECT_EQ(result.frames, 6);
  EXPECT_EQ(result.stopReason, "script exhausted");

  options.script = "5 close\n6 close\n6 tap A\n7 tap Space\n";
  result = plat::runHeadless(stackband::run, options);
  EXPECT_EQ(result.frames, 6);
  EXPECT_EQ(result.stopReason, "end program");
  EXPECT_EQ(result.exitStatus, 0);
}

TEST(StackbandGame, TwoRunsInOneProcessAreIdentical) {
  auto traceOf = [] {
    std::ostringstream trace;
    plat::HeadlessOptions options;
    options.script = "0 down Left\n100 up Left\n";
    options.maxFrames = 400;
    options.trace = &trace;
    plat::runHeadless(stackband::run, options);
    return trace.str();
  };
  const std::string first = traceOf();
  EXPECT_EQ(readTrace(first).size(), 400u);
  EXPECT_EQ(first, traceOf());
}

}  // namespace
