// Runners: speeds, the lag of the motion direction, the bounce,
// free movement, footprint fading and the hedgehogs' aim and sway.
#include "runners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/runner.h"
#include "race_state.h"
#include "run/context.h"

namespace hedgerace {
namespace {

// Each test starts from a fresh state: no track, race not started, keys up.
class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state = RaceState{};
    plat::context().input.reset();
  }
  void TearDown() override {
    plat::context().input.reset();
    state = RaceState{};
  }
  static void Hold(int code, bool down) { plat::context().input.keyEvent(code, down); }
};

TEST_F(RunnerTest, TopSpeeds) {
  state.raceStarted = 1;
  HareRunner runner;
  Hold(plat::kKeyUp, true);
  for (int i = 0; i < 300; ++i) runner.update();
  EXPECT_NEAR(runner.speed, 11.5, 1e-3);
  Hold(plat::kKeyUp, false);
  Hold(plat::kKeyDown, true);
  for (int i = 0; i < 300; ++i) runner.update();
  EXPECT_NEAR(runner.speed, -8.625, 1e-3);

  HedgehogRunner hedgehog;
  for (int i = 0; i < 300; ++i) hedgehog.update();
  EXPECT_NEAR(hedgehog.speed, 12.075, 1e-3);
}

TEST_F(RunnerTest, ArrowsDoNothingBeforeTheStartButTheCameraGlides) {
  HareRunner runner;
  runner.x = 1000;
  runner.y = 500;
  Hold(plat::kKeyUp, true);
  Hold(plat::kKeyLeft, true);
  runner.update();
  EXPECT_EQ(runner.speed, 0);
  EXPECT_EQ(runner.facing, 0);
  EXPECT_FLOAT_EQ(state.cameraX, (400 * 4 + 1000 - 400) / 5.0f);
  EXPECT_FLOAT_EQ(state.cameraY, (300 * 4 + 500 - 300) / 5.0f);

  HedgehogRunner hedgehog;
  hedgehog.speed = 5;
  hedgehog.update();
  EXPECT_EQ(hedgehog.x, 0);
  EXPECT_EQ(hedgehog.speed, 5);
}

TEST_F(RunnerTest, HareTurnsByFourPlusAnEighthOfItsSpeed) {
  state.raceStarted = 1;
  HareRunner runner;
  runner.speed = 8;
  Hold(plat::kKeyRight, true);
  runner.update();
  EXPECT_FLOAT_EQ(runner.facing, 4 + 8.0f / 8);  // clockwise, with the speed before damping
  Hold(plat::kKeyRight, false);
  Hold(plat::kKeyLeft, true);
  const float before = runner.facing;
  const float speed = runner.speed;
  runner.update();
  EXPECT_FLOAT_EQ(runner.facing, before - (4 + speed / 8));
}

TEST_F(RunnerTest, MotionDirectionLagsAtSpeedAndFollowsAtOnceWhenSlow) {
  HedgehogRunner runner;  // any kind: the common step alone decides
  runner.speed = 10;
  runner.facing = 90;
  runner.Runner::update();
  EXPECT_EQ(runner.travelAngle, 4);
  EXPECT_NEAR(runner.x, std::cos(4 * M_PI / 180) * 9.2, 1e-4);
  for (int i = 0; i < 5; ++i) runner.Runner::update();
  EXPECT_EQ(runner.travelAngle, 24);

  HedgehogRunner slow;
  slow.speed = 0.5f;
  slow.facing = 135;
  slow.Runner::update();
  EXPECT_EQ(slow.travelAngle, 135);
}

TEST_F(RunnerTest, FreeBeforeFirstContactThenBouncesBackWithReversedSpeed) {
  state.track = buildTrack();
  state.trackFirst = state.track.first;
  state.trackLast = state.track.last;
  for (TrackNode* node = state.trackFirst; node != nullptr; node = node->next) node->draw();

  HedgehogRunner runner;
  runner.x = 9000;  // far off the road: moves freely
  runner.y = 9000;
  runner.speed = 5;
  runner.Runner::update();
  EXPECT_NEAR(runner.x, 9000 + 4.6, 1e-3);
  EXPECT_EQ(runner.currentNode, nullptr);
  EXPECT_EQ(runner.lastGoodX, runner.x);

  // Onto the road at the start, facing along it.
  runner.x = 0;
  runner.y = -20;
  runner.facing = runner.travelAngle = 200;
  runner.speed = 0;
  runner.Runner::update();
  ASSERT_NE(runner.currentNode, nullptr);
  EXPECT_EQ(runner.lastGoodX, 0);
  EXPECT_EQ(runner.lastGoodY, -20);

  // A jump off the road puts it back where it was, its speed reversed.
  const TrackNode* node = runner.currentNode;
  runner.x = 9000;
  runner.speed = 5;
  runner.Runner::update();
  EXPECT_EQ(runner.x, 0);
  EXPECT_EQ(runner.y, -20);
  EXPECT_FLOAT_EQ(runner.speed, -4.6f);
  EXPECT_EQ(runner.currentNode, node);
}

TEST_F(RunnerTest, OnRoadSearchFindsTheLowestIndexPiece) {
  state.track = buildTrack();
  state.trackFirst = state.track.first;
  for (TrackNode* node = state.trackFirst; node != nullptr; node = node->next) node->draw();
  // At node 100, facing along the road: the front end lies on a piece some
  // eight nodes ahead, the rear end on one eight nodes behind; the search
  // from the first node meets the rear one first.
  const TrackNode& at = *state.track.nodes[100];
  HareRunner runner;
  runner.x = at.x;
  runner.y = at.y;
  runner.facing = static_cast<float>(at.heading() + 90);
  const TrackNode* found = runner.findNodeUnder();
  ASSERT_NE(found, nullptr);
  EXPECT_GE(found->index, 88);
  EXPECT_LE(found->index, 95);
  const float u = static_cast<float>(plat::cosDeg(runner.facing));
  EXPECT_FLOAT_EQ(runner.frontX, runner.x + u * 20);
  EXPECT_FLOAT_EQ(runner.backX, runner.x - u * 20);

  // Far from the road: nothing.
  runner.x = 9000;
  EXPECT_EQ(runner.findNodeUnder(), nullptr);
}

TEST_F(RunnerTest, FootprintsFadeOverAHundredDrawsAndLeaveMidWalk) {
  state.hareImage = plat::createImage(32, 64, 1, plat::kImageDefault);
  state.footprintImage = plat::createImage(32, 16, 1, plat::kImageDefault);
  auto make = [](float life) {
    auto print = std::make_shared<Footprint>();
    print->life = life;
    state.footprints.add(print);
    return print;
  };
  const auto first = make(5);
  const auto dying = make(0.05f);  // gone on its next draw
  const auto after = make(5);
  HareRunner runner;

  runner.draw();
  EXPECT_EQ(state.footprints.count(), 2);
  EXPECT_FLOAT_EQ(after->life, 4.95f);  // the walk went on past the removal

  for (int draw = 2; draw <= 80; ++draw) runner.draw();
  EXPECT_LT(first->life, 1);  // opaque for 80 draws, fading from the 81st
  EXPECT_GT(first->life, 0.99f);
  for (int draw = 81; draw <= 99; ++draw) runner.draw();
  EXPECT_EQ(state.footprints.count(), 2);
  runner.draw();  // the 100th
  EXPECT_EQ(state.footprints.count(), 0);
}

TEST_F(RunnerTest, RunningForwardLaysFootprintsEvery40Ms) {
  HedgehogRunner runner;
  runner.x = 9000;
  runner.y = 9000;
  runner.facing = 33.9f;
  runner.speed = 5;
  runner.lastFootprintTime = plat::millisecs() - 41;
  runner.Runner::update();
  ASSERT_EQ(state.footprints.count(), 1);
  EXPECT_EQ(runner.lastFootprintTime, plat::millisecs());
  state.footprints.forEach([&](const std::shared_ptr<Footprint>& print) {
    EXPECT_LE(std::abs(print->x - runner.x), 11);
    EXPECT_LE(std::abs(print->y - runner.y), 11);
    EXPECT_EQ(print->angle, 33);
    EXPECT_EQ(print->life, 5);
  });
  runner.Runner::update();  // no time has passed
  EXPECT_EQ(state.footprints.count(), 1);

  HedgehogRunner backward;
  backward.x = 9000;
  backward.speed = -5;
  backward.lastFootprintTime = plat::millisecs() - 1000;
  backward.Runner::update();
  EXPECT_EQ(state.footprints.count(), 1);
}

// Hedgehog steering needs a clock: a small headless run sets it.
struct SwayCase {
  int lane;
  int clockPhase;  // the clock / 10, modulo 360
  float expectedFacing;
};
std::vector<SwayCase> swayCases;
std::vector<float> swayFacings;

void swayGame() {
  state = RaceState{};
  state.raceStarted = 1;
  for (const SwayCase& sway : swayCases) {
    // Step the clock so that millisecs / 10 lands on the wanted phase.
    const int now = plat::millisecs() / 10;
    plat::pause(((sway.clockPhase - now) % 360 + 360) % 360 * 10);
    // Start node under the hedgehog, then one 1000 px east (shifted up so
    // every lane's aim point is straight east), then the finish near it.
    TrackNode start, ahead, finish;
    start.next = &ahead;
    ahead.x = 1000;
    ahead.y = -10.0f * sway.lane;
    ahead.next = &finish;
    finish.x = 1100;
    HedgehogRunner hedgehog;
    hedgehog.lane = sway.lane;
    hedgehog.targetNode = &start;
    hedgehog.update();
    swayFacings.push_back(hedgehog.facing);
  }
}

TEST(HedgehogSteering, AimsPastNearNodesAndSwaysByLane) {
  swayCases = {{0, 90, 0}, {3, 90, 30}, {3, 270, -30}, {2, 0, 0}, {1, 30, 5}};
  swayFacings.clear();
  plat::HeadlessOptions options;
  plat::runHeadless(swayGame, options);
  ASSERT_EQ(swayFacings.size(), swayCases.size());
  for (std::size_t i = 0; i < swayCases.size(); ++i)
    EXPECT_NEAR(swayFacings[i], swayCases[i].expectedFacing, 1e-4) << "case " << i;
}

std::vector<float> finishFacings;

void aimAtFinishGame() {
  state = RaceState{};
  state.raceStarted = 1;
  // Every node ahead is within 200 px: the walk stops at the finish and
  // the hedgehog aims at it (straight down here).
  TrackNode start, finish;
  start.next = &finish;
  finish.y = 150;
  HedgehogRunner hedgehog;
  hedgehog.targetNode = &start;
  hedgehog.update();
  finishFacings.push_back(hedgehog.facing);
}

TEST(HedgehogSteering, AimsAtTheFinishWhenEveryNodeIsNear) {
  finishFacings.clear();
  plat::runHeadless(aimAtFinishGame, {});
  ASSERT_EQ(finishFacings.size(), 1u);
  EXPECT_EQ(finishFacings[0], 90);
}

TEST_F(RunnerTest, HedgehogTargetOnlyMovesForward) {
  state.track = buildTrack();
  state.trackFirst = state.track.first;
  for (TrackNode* node = state.trackFirst; node != nullptr; node = node->next) node->draw();
  state.raceStarted = 1;
  HedgehogRunner hedgehog;
  hedgehog.x = 0;
  hedgehog.y = 0;
  hedgehog.facing = hedgehog.travelAngle = 200;
  TrackNode* far = state.track.nodes[700].get();
  hedgehog.targetNode = far;
  hedgehog.update();
  EXPECT_EQ(hedgehog.targetNode, far);  // found on node 0, which is behind

  HedgehogRunner fresh;
  fresh.facing = fresh.travelAngle = 200;
  fresh.update();
  ASSERT_NE(fresh.targetNode, nullptr);
  EXPECT_LT(fresh.targetNode->index, 20);
}

}  // namespace
}  // namespace hedgerace
