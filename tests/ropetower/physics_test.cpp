// Points, constraints and their registries.
#include "physics.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>

#include "in_game.h"

namespace ropetower {
namespace {

using testing::inGame;

struct Step {
  const char* what;
  float x, y, oldX, oldY, accelerationY, mass;
  int freedom;
  float timeStep;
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
  inGame([&] {
    for (const Step& s : steps) {
      SCOPED_TRACE(s.what);
      state.fallen = 0;
      MassPointRef p = MassPoint::create();
      p->x = s.x, p->y = s.y, p->oldX = s.oldX, p->oldY = s.oldY;
      p->accelerationY = s.accelerationY, p->mass = s.mass, p->freedom = s.freedom;
      p->integrate(s.timeStep);
      EXPECT_NEAR(p->x, s.wantX, 1e-4);
      EXPECT_NEAR(p->y, s.wantY, 1e-4);
      // the old position is the one before the step, clamped or not
      EXPECT_EQ(p->oldX, s.x);
      EXPECT_EQ(p->oldY, s.y);
      EXPECT_EQ(state.fallen, s.wantFall ? 1 : 0);
    }
  });
}

TEST(ClimbPhysics, NewPointIsRegisteredFreeAndAtRest) {
  inGame([] {
    MassPointRef a = MassPoint::create();
    MassPointRef b = MassPoint::create();
    EXPECT_EQ(state.pointList.count(), 2);
    EXPECT_EQ(a->freedom, 1);
    EXPECT_EQ(a->x, 0.0f);
    EXPECT_EQ(a->mass, 0.0f);
    std::vector<MassPoint*> order;
    state.pointList.forEach([&](const MassPointRef& p) { order.push_back(p.get()); });
    EXPECT_EQ(order, (std::vector<MassPoint*>{a.get(), b.get()}));
  });
}

// The fall forgets the keyboard once: a key pressed after the fall (R on the
// fall screen) survives later steps below the line.
TEST(ClimbPhysics, FallFlushesKeysOnlyOnTheFirstFall) {
  inGame(
      [] {
        plat::present(1);  // frame 1: R goes down
        MassPointRef p = MassPoint::create();
        p->x = p->oldX = 300;
        p->y = p->oldY = 500;
        p->accelerationY = 0.1f;
        p->mass = 1;
        p->integrate(1);
        EXPECT_EQ(state.fallen, 1);
        EXPECT_EQ(plat::keyHit(plat::kKeyR), 0) << "the first fall flushes the pending press";
        plat::present(1);  // frame 2: R is pressed again
        p->integrate(1);
        EXPECT_EQ(state.fallen, 1);
        EXPECT_EQ(plat::keyHit(plat::kKeyR), 1) << "a later step below the line keeps it";
      },
      "1 tap R\n2 tap R\n");
}

TEST(ClimbPhysics, SetPositionKeepsVelocityAndIgnoresPinning) {
  inGame([] {
    MassPointRef still = MassPoint::create();
    still->x = still->oldX = 10;
    still->y = still->oldY = 20;
    still->setPosition(50, 60);
    EXPECT_EQ(still->x, 50.0f);
    EXPECT_EQ(still->y, 60.0f);
    EXPECT_EQ(still->oldX, 50.0f);
    EXPECT_EQ(still->oldY, 60.0f);

    MassPointRef moving = MassPoint::create();
    moving->x = 10, moving->oldX = 7, moving->y = 20, moving->oldY = 22;
    moving->freedom = 0;
    moving->setPosition(100, 200);
    EXPECT_EQ(moving->x, 100.0f);
    EXPECT_EQ(moving->y, 200.0f);
    EXPECT_EQ(moving->x - moving->oldX, 3.0f);
    EXPECT_EQ(moving->y - moving->oldY, -2.0f);
  });
}

struct Relax {
  const char* what;
  float x1, y1, x2, y2, restLength;
  int freedom1, freedom2;
  float want1x, want1y, want2x, want2y;
};

TEST(ClimbPhysics, OneRelaxation) {
  const Relax cases[] = {
      {"axis-parallel, stretched", 0, 0, 10, 0, 6, 1, 1, 2, 0, 8, 0},
      {"axis-parallel, squeezed", 5, 5, 5, 9, 10, 1, 1, 5, 2, 5, 12},
      {"first end pinned", 0, 0, 10, 0, 6, 0, 1, 0, 0, 8, 0},
      {"coinciding ends", 7, 7, 7, 7, 5, 1, 1, 7, 7, 7, 7},
  };
  inGame([&] {
    for (const Relax& c : cases) {
      SCOPED_TRACE(c.what);
      MassPointRef a = MassPoint::create();
      MassPointRef b = MassPoint::create();
      a->x = a->oldX = c.x1, a->y = a->oldY = c.y1, a->freedom = c.freedom1, a->mass = 1;
      b->x = b->oldX = c.x2, b->y = b->oldY = c.y2, b->freedom = c.freedom2, b->mass = 1;
      ConstraintRef constraint = Constraint::create();
      constraint->first = a, constraint->second = b, constraint->restLength = c.restLength;
      constraint->relax();
      EXPECT_NEAR(a->x, c.want1x, 1e-4);
      EXPECT_NEAR(a->y, c.want1y, 1e-4);
      EXPECT_NEAR(b->x, c.want2x, 1e-4);
      EXPECT_NEAR(b->y, c.want2y, 1e-4);
      // relaxation moves positions only: the correction becomes velocity
      EXPECT_EQ(a->oldX, c.x1);
      EXPECT_EQ(b->oldY, c.y2);
    }
  });
}

// A diagonal's direction, normalised by |dx| + |dy|, is (0.5, 0.5): each end
// moves 0.25 * d along each axis, so the pair closes by only 0.707 of the error.
TEST(ClimbPhysics, DiagonalClosesBySeventyPercentOfTheError) {
  inGame([] {
    MassPointRef a = MassPoint::create();
    MassPointRef b = MassPoint::create();
    a->mass = b->mass = 1;
    b->x = 30, b->y = 30;
    ConstraintRef constraint = Constraint::create();
    constraint->first = a, constraint->second = b, constraint->restLength = 20;
    const float before = distance(a->x, a->y, b->x, b->y) - constraint->restLength;
    constraint->relax();
    const float after = distance(a->x, a->y, b->x, b->y) - constraint->restLength;
    EXPECT_NEAR(after, before * (1 - std::sqrt(0.5f)), 1e-3);
  });
}

TEST(ClimbPhysics, DirectionIsNormalisedByTheSumOfComponents) {
  auto d = direction(0, 0, 3, -1);
  ASSERT_TRUE(d);
  EXPECT_FLOAT_EQ(d->x, 0.75f);
  EXPECT_FLOAT_EQ(d->y, -0.25f);
  EXPECT_FALSE(direction(4, 4, 4, 4));
  EXPECT_FLOAT_EQ(distance(1, 1, 4, 5), 5.0f);
}

TEST(ClimbPhysics, IntegrateAllTakesTheStepFromTheClock) {
  inGame([] {
    MassPointRef p = MassPoint::create();
    p->x = p->oldX = 100;
    p->y = p->oldY = 100;
    p->accelerationY = 0.1f;
    p->mass = 1;
    state.lastTime = plat::millisecs() - 32;
    MassPoint::integrateAll();
    EXPECT_EQ(state.timeStep, 2.0f);
    EXPECT_NEAR(p->y, 100 + 0.4f - 0.06f, 1e-4);
    EXPECT_EQ(state.lastTime, plat::millisecs());
  });
}

// Every gap up to 40 ms gives exactly the step it always gave (the elapsed
// milliseconds over 16); anything longer, across a wrap of the 32-bit clock
// or half of it away, integrates as 40 ms.
TEST(ClimbPhysics, FrameTimeStepFollowsTheClockUpToItsCeiling) {
  struct Case {
    std::int32_t last;
    std::int32_t now;
    float step;
  };
  const Case cases[] = {
      {1000, 1000, 0},
      {1000, 1016, 1},
      {1000, 1017, 1.0625f},
      {1000, 1033, 2.0625f},
      {1000, 1034, 2.125f},
      {1000, 1039, 2.4375f},
      {1000, 1040, 2.5f},
      {1000, 1041, 2.5f},
      {0, 1000, 2.5f},
      {-8, 8, 1},
      {INT32_MAX, INT32_MIN, 0.0625f},
      {INT32_MAX - 9, INT32_MIN + 31, 2.5f},
      {-100000000, 16, 2.5f},
      {INT32_MIN, 0, 2.5f},
      {0, INT32_MIN, 2.5f},
      {0, -1, 2.5f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frameTimeStep(c.last, c.now), c.step) << c.last << " -> " << c.now;
    // Exactly the step of the plain division below the ceiling.
    const std::int32_t elapsed = plat::millisBetween(c.last, c.now);
    if (elapsed >= 0 && elapsed <= 40) {
      EXPECT_EQ(c.step, static_cast<float>(elapsed) / 16.0f);
    }
  }
}

}  // namespace
}  // namespace ropetower
