// Points, constraints and their registries.
#include <gtest/gtest.h>

#include <cmath>

#include "in_game.h"
#include "physics.h"

namespace ropetower {
namespace {

using testing::InGame;

struct Step {
  const char* what;
  float x, y, ox, oy, ya, m;
  int f;
  float t;
  float wantX, wantY;
  bool wantFall;
};

TEST(ClimbPhysics, IntegrationStep) {
  const Step steps[] = {
      // gravity 0.1 less the lift 0.06 / m
      {"at rest, mass 1", 100, 100, 100, 100, 0.1f, 1, 1, 1, 100, 100.04f, false},
      {"at rest, mass 5", 100, 100, 100, 100, 0.1f, 5, 1, 1, 100, 100.088f, false},
      // the head has no gravity: the lift raises it
      {"head rises", 390, 220, 390, 220, 0, 1.5f, 1, 1, 390, 219.96f, false},
      // velocity carries over; a 33 ms frame scales gravity by t * t = 4.25390625 but not the lift
      {"33 ms frame", 10, 100, 8, 101, 0.1f, 1.5f, 1, 2.0625f, 12, 99.385390625f, false},
      {"pinned", 10, 100, 8, 90, 0.1f, 1, 0, 1, 10, 100, false},
      // gravity and lift cancel exactly: the point stays on the line, which is allowed
      {"ends exactly at 500", 300, 500, 300, 500, 0.06f, 1, 1, 1, 300, 500, false},
      {"ends at 500.01", 300, 500, 300, 500, 0.07f, 1, 1, 1, 300, 500, true},
      {"falls through", 300, 499.9f, 300, 499.5f, 0.1f, 1, 1, 1, 300, 500, true},
  };
  InGame([&] {
    for (const Step& s : steps) {
      SCOPED_TRACE(s.what);
      fallen = 0;
      TVRef p = TV::New();
      p->x = s.x, p->y = s.y, p->ox = s.ox, p->oy = s.oy, p->ya = s.ya, p->m = s.m, p->f = s.f;
      p->Update(s.t);
      EXPECT_NEAR(p->x, s.wantX, 1e-4);
      EXPECT_NEAR(p->y, s.wantY, 1e-4);
      // the old position is the one before the step, clamped or not
      EXPECT_EQ(p->ox, s.x);
      EXPECT_EQ(p->oy, s.y);
      EXPECT_EQ(fallen, s.wantFall ? 1 : 0);
    }
  });
}

TEST(ClimbPhysics, NewPointIsRegisteredFreeAndAtRest) {
  InGame([] {
    TVRef a = TV::New();
    TVRef b = TV::New();
    EXPECT_EQ(pointList.count(), 2);
    EXPECT_EQ(a->f, 1);
    EXPECT_EQ(a->x, 0.0f);
    EXPECT_EQ(a->m, 0.0f);
    std::vector<TV*> order;
    pointList.forEach([&](const TVRef& p) { order.push_back(p.get()); });
    EXPECT_EQ(order, (std::vector<TV*>{a.get(), b.get()}));
  });
}

// The fall forgets the keyboard once: a key pressed after the fall (R on the
// fall screen) survives later steps below the line.
TEST(ClimbPhysics, FallFlushesKeysOnlyOnTheFirstFall) {
  InGame(
      [] {
        plat::present(1);  // frame 1: R goes down
        TVRef p = TV::New();
        p->x = p->ox = 300;
        p->y = p->oy = 500;
        p->ya = 0.1f;
        p->m = 1;
        p->Update(1);
        EXPECT_EQ(fallen, 1);
        EXPECT_EQ(plat::keyHit(plat::kKeyR), 0) << "the first fall flushes the pending press";
        plat::present(1);  // frame 2: R is pressed again
        p->Update(1);
        EXPECT_EQ(fallen, 1);
        EXPECT_EQ(plat::keyHit(plat::kKeyR), 1) << "a later step below the line keeps it";
      },
      "1 tap R\n2 tap R\n");
}

TEST(ClimbPhysics, SetPosKeepsVelocityAndIgnoresPinning) {
  InGame([] {
    TVRef still = TV::New();
    still->x = still->ox = 10;
    still->y = still->oy = 20;
    still->SetPos(50, 60);
    EXPECT_EQ(still->x, 50.0f);
    EXPECT_EQ(still->y, 60.0f);
    EXPECT_EQ(still->ox, 50.0f);
    EXPECT_EQ(still->oy, 60.0f);

    TVRef moving = TV::New();
    moving->x = 10, moving->ox = 7, moving->y = 20, moving->oy = 22;
    moving->f = 0;
    moving->SetPos(100, 200);
    EXPECT_EQ(moving->x, 100.0f);
    EXPECT_EQ(moving->y, 200.0f);
    EXPECT_EQ(moving->x - moving->ox, 3.0f);
    EXPECT_EQ(moving->y - moving->oy, -2.0f);
  });
}

struct Relax {
  const char* what;
  float x1, y1, x2, y2, l;
  int f1, f2;
  float want1x, want1y, want2x, want2y;
};

TEST(ClimbPhysics, OneRelaxation) {
  const Relax cases[] = {
      {"axis-parallel, stretched", 0, 0, 10, 0, 6, 1, 1, 2, 0, 8, 0},
      {"axis-parallel, squeezed", 5, 5, 5, 9, 10, 1, 1, 5, 2, 5, 12},
      {"first end pinned", 0, 0, 10, 0, 6, 0, 1, 0, 0, 8, 0},
      {"coinciding ends", 7, 7, 7, 7, 5, 1, 1, 7, 7, 7, 7},
  };
  InGame([&] {
    for (const Relax& c : cases) {
      SCOPED_TRACE(c.what);
      TVRef a = TV::New();
      TVRef b = TV::New();
      a->x = a->ox = c.x1, a->y = a->oy = c.y1, a->f = c.f1, a->m = 1;
      b->x = b->ox = c.x2, b->y = b->oy = c.y2, b->f = c.f2, b->m = 1;
      TCRef k = TC::New();
      k->v1 = a, k->v2 = b, k->l = c.l;
      k->Update();
      EXPECT_NEAR(a->x, c.want1x, 1e-4);
      EXPECT_NEAR(a->y, c.want1y, 1e-4);
      EXPECT_NEAR(b->x, c.want2x, 1e-4);
      EXPECT_NEAR(b->y, c.want2y, 1e-4);
      // relaxation moves positions only: the correction becomes velocity
      EXPECT_EQ(a->ox, c.x1);
      EXPECT_EQ(b->oy, c.y2);
    }
  });
}

// A diagonal's direction, normalised by |dx| + |dy|, is (0.5, 0.5): each end
// moves 0.25 * d along each axis, so the pair closes by only 0.707 of the error.
TEST(ClimbPhysics, DiagonalClosesBySeventyPercentOfTheError) {
  InGame([] {
    TVRef a = TV::New();
    TVRef b = TV::New();
    a->m = b->m = 1;
    b->x = 30, b->y = 30;
    TCRef k = TC::New();
    k->v1 = a, k->v2 = b, k->l = 20;
    const float before = Distance(a->x, a->y, b->x, b->y) - k->l;
    k->Update();
    const float after = Distance(a->x, a->y, b->x, b->y) - k->l;
    EXPECT_NEAR(after, before * (1 - std::sqrt(0.5f)), 1e-3);
  });
}

TEST(ClimbPhysics, DirectionIsNormalisedByTheSumOfComponents) {
  auto d = Direction(0, 0, 3, -1);
  ASSERT_TRUE(d);
  EXPECT_FLOAT_EQ(d->nx, 0.75f);
  EXPECT_FLOAT_EQ(d->ny, -0.25f);
  EXPECT_FALSE(Direction(4, 4, 4, 4));
  EXPECT_FLOAT_EQ(Distance(1, 1, 4, 5), 5.0f);
}

TEST(ClimbPhysics, UpdateAllTakesTheStepFromTheClock) {
  InGame([] {
    TVRef p = TV::New();
    p->x = p->ox = 100;
    p->y = p->oy = 100;
    p->ya = 0.1f;
    p->m = 1;
    lastTime = plat::millisecs() - 32;
    TV::UpdateAll();
    EXPECT_EQ(lastT, 2.0f);
    EXPECT_NEAR(p->y, 100 + 0.4f - 0.06f, 1e-4);
    EXPECT_EQ(lastTime, plat::millisecs());
  });
}

}  // namespace
}  // namespace ropetower
