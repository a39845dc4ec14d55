// The climber's body, its grip on the hair, the keys and the head balance.
#include "rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "in_game.h"
#include "physics.h"
#include "platform/platform.h"

namespace ropetower {
namespace {

using testing::inGame;

TEST(ClimbRig, BuiltPose) {
  struct Point {
    float x, y, mass, accelerationY;
  };
  const Point table[11] = {
      {310, 250, 1, 0.1f}, {350, 250, 1.5f, 0.1f}, {370, 330, 2, 0.1f},    {370, 380, 1.5f, 0.1f},
      {390, 250, 5, 0.1f}, {390, 300, 5, 0.1f},    {390, 220, 1.5f, 0},    {410, 380, 1.5f, 0.1f},
      {410, 330, 2, 0.1f}, {470, 250, 1, 0.1f},    {430, 250, 1.5f, 0.1f},
  };
  struct Bar {
    int first, second;
    float restLength, width;
    int grey;
  };
  const float thigh = std::sqrt(1300.0f);
  const Bar bars[10] = {
      {1, 0, 40, 5, 135},  {4, 1, 40, 13, 135}, {5, 2, thigh, 14, 135}, {2, 3, 50, 7, 135}, {5, 4, 50, 20, 165},
      {6, 4, 30, 26, 150}, {9, 10, 40, 5, 165}, {10, 4, 40, 13, 165},   {8, 7, 50, 7, 165}, {8, 5, thigh, 14, 165},
  };
  inGame([&] {
    resetClimber();
    ASSERT_EQ(state.pointList.count(), 11);
    ASSERT_EQ(state.constraintList.count(), 10);
    std::vector<MassPoint*> listed;
    state.pointList.forEach([&](const MassPointRef& p) { listed.push_back(p.get()); });
    for (int i = 0; i < 11; ++i) {
      SCOPED_TRACE(i);
      const MassPoint& p = *state.points[i];
      EXPECT_EQ(listed[i], &p) << "pointList holds the points in index order";
      EXPECT_EQ(p.x, table[i].x);
      EXPECT_EQ(p.y, table[i].y);
      EXPECT_EQ(p.mass, table[i].mass);
      EXPECT_EQ(p.accelerationY, table[i].accelerationY);
      EXPECT_EQ(p.accelerationX, 0.0f);
      EXPECT_EQ(p.oldX, p.x);
      EXPECT_EQ(p.oldY, p.y);
      EXPECT_EQ(p.freedom, 1);
    }
    int k = 0;
    state.constraintList.forEach([&](const ConstraintRef& c) {
      SCOPED_TRACE(k);
      EXPECT_EQ(c->first, state.points[bars[k].first]);
      EXPECT_EQ(c->second, state.points[bars[k].second]);
      EXPECT_NEAR(c->restLength, bars[k].restLength, 1e-4);
      EXPECT_EQ(c->barWidth(), bars[k].width);
      EXPECT_EQ(c->barGrey(), bars[k].grey);
      ++k;
    });
    EXPECT_EQ(state.limbEnds[0], state.points[3]);
    EXPECT_EQ(state.limbEnds[1], state.points[7]);
    EXPECT_EQ(state.limbEnds[2], state.points[0]);
    EXPECT_EQ(state.limbEnds[3], state.points[9]);
  });
}

TEST(ClimbRig, ResetReplacesTheWholeRig) {
  inGame([] {
    resetClimber();
    const MassPointRef oldHand = state.points[9];
    state.points[9]->setPosition(0, 0);
    state.points[9]->freedom = 0;
    state.fallen = 1;
    resetClimber();
    EXPECT_NE(state.points[9], oldHand);
    EXPECT_EQ(state.points[9]->x, 470.0f);
    EXPECT_EQ(state.points[9]->oldX, 470.0f);
    EXPECT_EQ(state.points[9]->freedom, 1);
    EXPECT_EQ(state.pointList.count(), 11);
    EXPECT_EQ(state.constraintList.count(), 10);
    EXPECT_EQ(state.fallen, 1) << "the restart clears fallen, not the rig";
    EXPECT_EQ(oldHand.use_count(), 1) << "nothing of the old rig holds on to its points";
  });
}

TEST(ClimbRig, GrabTestIsStrictlyInsideTheHair) {
  struct Case {
    float x;
    int wantF;
  };
  const Case cases[] = {{465, 1}, {475, 1}, {465.01f, 0}, {474.99f, 0}, {470, 0}, {300, 1}};
  inGame([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.x);
      resetClimber();
      state.limbEnds[2]->x = state.limbEnds[2]->oldX = c.x;  // left hand
      steerLimbs();
      EXPECT_EQ(state.limbEnds[2]->freedom, c.wantF);
      EXPECT_EQ(state.limbEnds[3]->freedom, 0) << "the right hand starts on the hair";
    }
  });
}

void putOnHair(MassPoint& limb) { limb.x = limb.oldX = 470; }

TEST(ClimbRig, FeetHoldOnlyWhileAHandHolds) {
  inGame([] {
    resetClimber();
    // Both feet on the hair, the right hand moved off it.
    state.points[9]->x = state.points[9]->oldX = 500;
    putOnHair(*state.limbEnds[0]);
    putOnHair(*state.limbEnds[1]);
    steerLimbs();
    EXPECT_EQ(state.limbEnds[0]->freedom, 1);
    EXPECT_EQ(state.limbEnds[1]->freedom, 1);

    // With the right hand back on the hair the feet stay pinned.
    putOnHair(*state.points[9]);
    steerLimbs();
    EXPECT_EQ(state.limbEnds[0]->freedom, 0);
    EXPECT_EQ(state.limbEnds[1]->freedom, 0);
    EXPECT_EQ(state.limbEnds[3]->freedom, 0);

    // A limb end that leaves the hair keeps its pin until a key or the hands
    // rule frees it.
    state.limbEnds[3]->x = 300;
    steerLimbs();
    EXPECT_EQ(state.limbEnds[3]->freedom, 0);
  });
}

// Frame 1 holds D, F, O and P; the steps check what one call of steerLimbs
// does with them.
constexpr const char* kAllLimbKeys = "1 down D\n1 down F\n1 down O\n1 down P\n";

TEST(ClimbRig, KeysLiftTheLimbsOnlyWithTwoEndsOnTheHair) {
  inGame(
      [] {
        plat::present(1);
        resetClimber();
        // In the starting pose only the right hand holds: the keys do nothing.
        steerLimbs();
        EXPECT_EQ(state.limbEnds[0]->y, 380.0f);
        EXPECT_EQ(state.limbEnds[2]->y, 250.0f);
        EXPECT_EQ(state.limbEnds[3]->y, 250.0f);
        EXPECT_EQ(state.limbEnds[3]->freedom, 0);

        // Both feet on the hair and no hand: the feet are let go, yet two ends
        // count, so every key acts: hands 0.7, feet 0.25, and each end is freed.
        resetClimber();
        state.points[9]->x = state.points[9]->oldX = 500;
        putOnHair(*state.limbEnds[0]);
        putOnHair(*state.limbEnds[1]);
        steerLimbs();
        const float want[4] = {380 - 0.25f, 380 - 0.25f, 250 - 0.7f, 250 - 0.7f};
        for (int j = 0; j < 4; ++j) {
          SCOPED_TRACE(j);
          EXPECT_FLOAT_EQ(state.limbEnds[j]->y, want[j]);
          EXPECT_EQ(state.limbEnds[j]->oldY, j < 2 ? 380.0f : 250.0f) << "the lift becomes velocity";
          EXPECT_EQ(state.limbEnds[j]->freedom, 1);
        }

        // A held key on a limb end over the hair: pinned by the grab test, then
        // moved and freed by the key.
        resetClimber();
        putOnHair(*state.limbEnds[2]);
        steerLimbs();
        EXPECT_FLOAT_EQ(state.limbEnds[2]->y, 250 - 0.7f);
        EXPECT_FLOAT_EQ(state.limbEnds[3]->y, 250 - 0.7f);
        EXPECT_EQ(state.limbEnds[2]->freedom, 1);
        EXPECT_EQ(state.limbEnds[3]->freedom, 1);
        // ... and the feet, not over the hair, are lifted too.
        EXPECT_FLOAT_EQ(state.limbEnds[0]->y, 380 - 0.25f);
      },
      kAllLimbKeys);
}

// The head placed at angle a1 (degrees, head->chest direction) from the chest,
// the chest at angle a2 from the hip; returns where the balance puts a1.
float balancedAngle(double a1, double a2) {
  MassPoint& head = *state.points[6];
  MassPoint& chest = *state.points[4];
  MassPoint& hip = *state.points[5];
  hip.x = hip.oldX = 390, hip.y = hip.oldY = 300;
  chest.setPosition(static_cast<float>(hip.x - plat::cosDeg(a2) * 50),
                    static_cast<float>(hip.y - plat::sinDeg(a2) * 50));
  head.setPosition(static_cast<float>(chest.x - plat::cosDeg(a1) * 30),
                   static_cast<float>(chest.y - plat::sinDeg(a1) * 30));
  steerLimbs();
  EXPECT_NEAR(distance(head.x, head.y, chest.x, chest.y), 30, 1e-3) << "the neck keeps its length";
  double back = plat::atan2Deg(head.y - chest.y, head.x - chest.x) + 180;
  return static_cast<float>(back);
}

TEST(ClimbRig, HeadBalance) {
  struct Case {
    const char* what;
    double a1, a2, want;
  };
  const Case cases[] = {
      {"upright", 90, 90, 90},
      {"within 45 degrees", 130, 90, 130},
      {"leaning 60 degrees right", 150, 90, 148.5},
      {"leaning 60 degrees left", 30, 90, 31.5},
      // only 20 degrees apart across the seam, yet compared as plain numbers
      {"across the 0/360 seam", 10, 350, 39.5},
  };
  inGame([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      resetClimber();
      EXPECT_NEAR(balancedAngle(c.a1, c.a2), c.want, 1e-3);
    }
  });
}

TEST(ClimbRig, HeadBalanceKeepsTheHeadsVelocity) {
  inGame([] {
    resetClimber();
    MassPoint& head = *state.points[6];
    head.oldX = head.x - 2;  // moving right by 2 per step
    head.oldY = head.y + 1;  // and up by 1
    steerLimbs();
    EXPECT_FLOAT_EQ(head.x - head.oldX, 2);
    EXPECT_FLOAT_EQ(head.y - head.oldY, -1);
    EXPECT_FLOAT_EQ(head.x, 390);
    EXPECT_FLOAT_EQ(head.y, 220);
  });
}

}  // namespace
}  // namespace ropetower
