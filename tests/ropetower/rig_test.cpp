// The climber's body, its grip on the hair, the keys and the head balance.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "in_game.h"
#include "physics.h"
#include "platform/platform.h"
#include "rig.h"

namespace ropetower {
namespace {

using testing::InGame;

TEST(ClimbRig, BuiltPose) {
  struct Point {
    float x, y, m, ya;
  };
  const Point table[11] = {
      {310, 250, 1, 0.1f},   {350, 250, 1.5f, 0.1f}, {370, 330, 2, 0.1f}, {370, 380, 1.5f, 0.1f},
      {390, 250, 5, 0.1f},   {390, 300, 5, 0.1f},    {390, 220, 1.5f, 0}, {410, 380, 1.5f, 0.1f},
      {410, 330, 2, 0.1f},   {470, 250, 1, 0.1f},    {430, 250, 1.5f, 0.1f},
  };
  struct Bar {
    int v1, v2;
    float l, width;
    int grey;
  };
  const float thigh = std::sqrt(1300.0f);
  const Bar bars[10] = {
      {1, 0, 40, 5, 135},  {4, 1, 40, 13, 135},  {5, 2, thigh, 14, 135}, {2, 3, 50, 7, 135},
      {5, 4, 50, 20, 165}, {6, 4, 30, 26, 150},  {9, 10, 40, 5, 165},    {10, 4, 40, 13, 165},
      {8, 7, 50, 7, 165},  {8, 5, thigh, 14, 165},
  };
  InGame([&] {
    ResetGame();
    ASSERT_EQ(pointList.count(), 11);
    ASSERT_EQ(constraintList.count(), 10);
    std::vector<TV*> listed;
    pointList.forEach([&](const TVRef& p) { listed.push_back(p.get()); });
    for (int i = 0; i < 11; ++i) {
      SCOPED_TRACE(i);
      const TV& p = *points[i];
      EXPECT_EQ(listed[i], &p) << "pointList holds the points in index order";
      EXPECT_EQ(p.x, table[i].x);
      EXPECT_EQ(p.y, table[i].y);
      EXPECT_EQ(p.m, table[i].m);
      EXPECT_EQ(p.ya, table[i].ya);
      EXPECT_EQ(p.xa, 0.0f);
      EXPECT_EQ(p.ox, p.x);
      EXPECT_EQ(p.oy, p.y);
      EXPECT_EQ(p.f, 1);
    }
    int k = 0;
    constraintList.forEach([&](const TCRef& c) {
      SCOPED_TRACE(k);
      EXPECT_EQ(c->v1, points[bars[k].v1]);
      EXPECT_EQ(c->v2, points[bars[k].v2]);
      EXPECT_NEAR(c->l, bars[k].l, 1e-4);
      EXPECT_EQ(c->BarWidth(), bars[k].width);
      EXPECT_EQ(c->BarGrey(), bars[k].grey);
      ++k;
    });
    EXPECT_EQ(limbs[0], points[3]);
    EXPECT_EQ(limbs[1], points[7]);
    EXPECT_EQ(limbs[2], points[0]);
    EXPECT_EQ(limbs[3], points[9]);
  });
}

TEST(ClimbRig, ResetReplacesTheWholeRig) {
  InGame([] {
    ResetGame();
    const TVRef oldHand = points[9];
    points[9]->SetPos(0, 0);
    points[9]->f = 0;
    fallen = 1;
    ResetGame();
    EXPECT_NE(points[9], oldHand);
    EXPECT_EQ(points[9]->x, 470.0f);
    EXPECT_EQ(points[9]->ox, 470.0f);
    EXPECT_EQ(points[9]->f, 1);
    EXPECT_EQ(pointList.count(), 11);
    EXPECT_EQ(constraintList.count(), 10);
    EXPECT_EQ(fallen, 1) << "the restart clears fallen, not the rig";
    EXPECT_EQ(oldHand.use_count(), 1) << "nothing of the old rig holds on to its points";
  });
}

TEST(ClimbRig, GrabTestIsStrictlyInsideTheHair) {
  struct Case {
    float x;
    int wantF;
  };
  const Case cases[] = {{465, 1}, {475, 1}, {465.01f, 0}, {474.99f, 0}, {470, 0}, {300, 1}};
  InGame([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.x);
      ResetGame();
      limbs[2]->x = limbs[2]->ox = c.x;  // left hand
      ControlLimbs();
      EXPECT_EQ(limbs[2]->f, c.wantF);
      EXPECT_EQ(limbs[3]->f, 0) << "the right hand starts on the hair";
    }
  });
}

void PutOnHair(TV& limb) { limb.x = limb.ox = 470; }

TEST(ClimbRig, FeetHoldOnlyWhileAHandHolds) {
  InGame([] {
    ResetGame();
    // Both feet on the hair, the right hand moved off it.
    points[9]->x = points[9]->ox = 500;
    PutOnHair(*limbs[0]);
    PutOnHair(*limbs[1]);
    ControlLimbs();
    EXPECT_EQ(limbs[0]->f, 1);
    EXPECT_EQ(limbs[1]->f, 1);

    // With the right hand back on the hair the feet stay pinned.
    PutOnHair(*points[9]);
    ControlLimbs();
    EXPECT_EQ(limbs[0]->f, 0);
    EXPECT_EQ(limbs[1]->f, 0);
    EXPECT_EQ(limbs[3]->f, 0);

    // A limb end that leaves the hair keeps its pin until a key or the hands
    // rule frees it.
    limbs[3]->x = 300;
    ControlLimbs();
    EXPECT_EQ(limbs[3]->f, 0);
  });
}

// Frame 1 holds D, F, O and P; the steps check what one call of ControlLimbs
// does with them.
constexpr const char* kAllLimbKeys = "1 down D\n1 down F\n1 down O\n1 down P\n";

TEST(ClimbRig, KeysLiftTheLimbsOnlyWithTwoEndsOnTheHair) {
  InGame(
      [] {
        plat::present(1);
        ResetGame();
        // In the starting pose only the right hand holds: the keys do nothing.
        ControlLimbs();
        EXPECT_EQ(limbs[0]->y, 380.0f);
        EXPECT_EQ(limbs[2]->y, 250.0f);
        EXPECT_EQ(limbs[3]->y, 250.0f);
        EXPECT_EQ(limbs[3]->f, 0);

        // Both feet on the hair and no hand: the feet are let go, yet two ends
        // count, so every key acts: hands 0.7, feet 0.25, and each end is freed.
        ResetGame();
        points[9]->x = points[9]->ox = 500;
        PutOnHair(*limbs[0]);
        PutOnHair(*limbs[1]);
        ControlLimbs();
        const float want[4] = {380 - 0.25f, 380 - 0.25f, 250 - 0.7f, 250 - 0.7f};
        for (int j = 0; j < 4; ++j) {
          SCOPED_TRACE(j);
          EXPECT_FLOAT_EQ(limbs[j]->y, want[j]);
          EXPECT_EQ(limbs[j]->oy, j < 2 ? 380.0f : 250.0f) << "the lift becomes velocity";
          EXPECT_EQ(limbs[j]->f, 1);
        }

        // A held key on a limb end over the hair: pinned by the grab test, then
        // moved and freed by the key.
        ResetGame();
        PutOnHair(*limbs[2]);
        ControlLimbs();
        EXPECT_FLOAT_EQ(limbs[2]->y, 250 - 0.7f);
        EXPECT_FLOAT_EQ(limbs[3]->y, 250 - 0.7f);
        EXPECT_EQ(limbs[2]->f, 1);
        EXPECT_EQ(limbs[3]->f, 1);
        // ... and the feet, not over the hair, are lifted too.
        EXPECT_FLOAT_EQ(limbs[0]->y, 380 - 0.25f);
      },
      kAllLimbKeys);
}

// The head placed at angle a1 (degrees, head->chest direction) from the chest,
// the chest at angle a2 from the hip; returns where the balance puts a1.
float BalancedAngle(double a1, double a2) {
  TV& head = *points[6];
  TV& chest = *points[4];
  TV& hip = *points[5];
  hip.x = hip.ox = 390, hip.y = hip.oy = 300;
  chest.SetPos(static_cast<float>(hip.x - plat::cosDeg(a2) * 50), static_cast<float>(hip.y - plat::sinDeg(a2) * 50));
  head.SetPos(static_cast<float>(chest.x - plat::cosDeg(a1) * 30),
              static_cast<float>(chest.y - plat::sinDeg(a1) * 30));
  ControlLimbs();
  EXPECT_NEAR(Distance(head.x, head.y, chest.x, chest.y), 30, 1e-3) << "the neck keeps its length";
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
  InGame([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ResetGame();
      EXPECT_NEAR(BalancedAngle(c.a1, c.a2), c.want, 1e-3);
    }
  });
}

TEST(ClimbRig, HeadBalanceKeepsTheHeadsVelocity) {
  InGame([] {
    ResetGame();
    TV& head = *points[6];
    head.ox = head.x - 2;  // moving right by 2 per step
    head.oy = head.y + 1;  // and up by 1
    ControlLimbs();
    EXPECT_FLOAT_EQ(head.x - head.ox, 2);
    EXPECT_FLOAT_EQ(head.y - head.oy, -1);
    EXPECT_FLOAT_EQ(head.x, 390);
    EXPECT_FLOAT_EQ(head.y, 220);
  });
}

}  // namespace
}  // namespace ropetower
