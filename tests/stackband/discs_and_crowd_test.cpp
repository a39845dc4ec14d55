// Falling discs and spectators: catches, removal, places, walking in,
// bumps, fading and the mirrored right group.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "canvas/blend.h"
#include "canvas/canvas.h"
#include "crowd.h"
#include "disc.h"
#include "harness.h"
#include "run/context.h"

namespace {

using namespace stackband;
using stacktest::inGame;
using stacktest::joinAll;

std::shared_ptr<Disc> addDisc(float x, float y) {
  auto disc = std::make_shared<Disc>();
  disc->x = x;
  disc->y = y;
  state.discs.add(disc);
  return disc;
}

std::shared_ptr<Spectator> addSpectator(int x, int fade, int hopPhase = 0) {
  auto spectator = std::make_shared<Spectator>();
  spectator->x = x;
  spectator->fade = fade;
  spectator->hopPhase = hopPhase;
  state.spectators.add(spectator);
  return spectator;
}

// The back buffer as the next present shows it.
std::vector<std::uint32_t> snapshot() {
  plat::present(0);
  const plat::Canvas& canvas = plat::context().canvas;
  return {canvas.pixels(), canvas.pixels() + canvas.width() * canvas.height()};
}

std::uint32_t at(const std::vector<std::uint32_t>& pixels, int x, int y) { return pixels[y * 800 + x]; }

TEST(Disc, StartsOnTopAtAWholeXBetween100And700) {
  inGame([] {
    for (int i = 0; i < 2000; ++i) {
      const Disc disc;
      ASSERT_EQ(disc.y, 0.0f);
      ASSERT_GE(disc.x, 100.0f);
      ASSERT_LE(disc.x, 700.0f);
      ASSERT_EQ(disc.x, static_cast<float>(static_cast<int>(disc.x)));
    }
  });
}

TEST(Disc, AMissedDiscIsRemovedOnItsUpdateAtY603) {
  inGame([] {
    state.bottomAnimal->x = -50;  // far from the disc
    auto disc = addDisc(400, 0);
    int updates = 0;
    while (state.discs.count() > 0 && updates < 1000) {
      Disc::updateAll();
      ++updates;
    }
    EXPECT_EQ(updates, 201);
    EXPECT_EQ(disc->y, 603.0f);
    EXPECT_EQ(state.catchTotal, 0);
  });
}

struct CatchCase {
  const char* name;
  int joined;
  std::vector<int> spectatorFades;
  int expected;
};

TEST(Disc, ACatchIsWorthSpectatorsPlusOneTimesAnimalsPlusOne) {
  const CatchCase cases[] = {
      {"alone", 0, {}, 1},
      {"two joined, two standing", 2, {0, 0}, 9},
      {"all joined, four walking in or standing, one leaving", 3, {-40, -1, 0, 0, 52}, 20},
  };
  for (const CatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    inGame([&c] {
      for (int i = 0; i < c.joined; ++i) state.bottomAnimal->joinNextAnimal();
      for (int fade : c.spectatorFades) addSpectator(40, fade);
      // Lands on the bottom animal's body (x 380..499, y 500..549) after its fall.
      addDisc(400, 500);
      Disc::updateAll();
      EXPECT_EQ(state.catchTotal, c.expected);
      EXPECT_EQ(state.discs.count(), 0);
    });
  }
}

TEST(Disc, ADiscTouchingTwoAnimalsIsCaughtOnce) {
  inGame([] {
    state.bottomAnimal->joinNextAnimal();
    auto disc = addDisc(385, 487);
    // After its fall the tested disc (385..404, 490..509) covers the brown
    // animal's left leg and the grey body below it.
    for (const Animal* animal : stacktest::joinedAnimals()) {
      EXPECT_EQ(plat::imagesCollide(animal->image, plat::toInt(animal->x), plat::toInt(animal->y), 0, state.discImage,
                                    385, 490, 0),
                1);
    }
    Disc::updateAll();
    EXPECT_EQ(state.catchTotal, 2);  // (0 + 1) x (1 + 1), once
    EXPECT_EQ(state.discs.count(), 0);
  });
}

TEST(Disc, WaitingAnimalsDoNotCatch) {
  inGame([] {
    // The brown animal waits at x 400, y 465; the disc would touch its body.
    state.bottomAnimal->x = -50;
    addDisc(420, 440);
    Disc::updateAll();
    EXPECT_EQ(state.catchTotal, 0);
    EXPECT_EQ(state.discs.count(), 1);
  });
}

TEST(Spectator, PlacesAreInTheLeftOrRightGroup) {
  inGame([] {
    std::set<int> places;
    for (int i = 0; i < 5000; ++i) {
      const Spectator spectator;
      places.insert(spectator.x);
      ASSERT_GE(spectator.hopPhase, 0);
      ASSERT_LE(spectator.hopPhase, 359);
      ASSERT_EQ(spectator.fade, -40);
    }
    std::set<int> expected;
    for (int x = 0; x <= 79; ++x) expected.insert(x);
    for (int x = 720; x <= 800; ++x) expected.insert(x);
    EXPECT_EQ(places, expected);
  });
}

TEST(Spectator, CountsOnlyThoseWalkingInOrStanding) {
  inGame([] {
    for (int fade : {-40, -1, 0, 100, 52, 4}) addSpectator(40, fade);
    EXPECT_EQ(Spectator::countWatching(), 3);
    EXPECT_EQ(state.spectators.count(), 6);
  });
}

TEST(Spectator, WalksInFor40UpdatesThenCanBeBumped) {
  inGame([] {
    state.bottomAnimal->x = 40;  // right over the spectator's place
    state.score = 100;
    auto spectator = addSpectator(40, -40);
    for (int i = 1; i < 40; ++i) {
      Spectator::updateAll();
      ASSERT_EQ(spectator->fade, -40 + i);
      ASSERT_EQ(state.bumpTally, 0) << "bumped while walking in, update " << i;
    }
    EXPECT_EQ(Spectator::countWatching(), 1);
    Spectator::updateAll();  // the 40th: it stands, and the animal runs into it
    EXPECT_EQ(state.bumpTally, -1);
    EXPECT_EQ(state.score, 89);
    EXPECT_EQ(spectator->fade, 100);
    EXPECT_EQ(Spectator::countWatching(), 0);
  });
}

TEST(Spectator, ABumpKeepsNineTenthsInDoublePrecision) {
  const struct { int before, after; } cases[] = {{10, 8}, {20, 17}, {100, 89}, {-10, -8}, {0, 0}, {1, 0}};
  for (const auto& c : cases) EXPECT_EQ(bumpedScore(c.before), c.after) << "score " << c.before;
}

TEST(Spectator, ALeavingSpectatorFadesFor24DrawsAndGoes) {
  inGame([] {
    plat::setClearColor(0, 0, 0);
    auto spectator = addSpectator(40, 100);  // just bumped; the animal is far away
    state.bottomAnimal->x = 600;
    plat::clearScreen();
    Spectator::updateAll();
    // The shirt (255, 70, 70) at row 470, drawn at alpha 0.96 over black.
    const std::uint32_t shirt = 0x00FF4646;
    const std::uint32_t src = plat::modulate(0xFF000000u | shirt, 0xFFFFFF, 244);
    EXPECT_EQ(at(snapshot(), 15, 470), plat::blendPixel(0xFF000000u, src & 0xFFFFFF, src >> 24, plat::kBlendAlpha));
    EXPECT_EQ(spectator->fade, 96);
    for (int draw = 2; draw <= 23; ++draw) Spectator::updateAll();
    EXPECT_EQ(spectator->fade, 8);
    EXPECT_EQ(state.spectators.count(), 1);
    Spectator::updateAll();  // the 24th draw, at alpha 0.04, then it leaves
    EXPECT_EQ(state.spectators.count(), 0);
    EXPECT_EQ(state.bumpTally, 0);
  });
}

TEST(Spectator, TheRightGroupIsMirroredAndWalksInFromTheRightEdge) {
  inGame([] {
    plat::setClearColor(0, 0, 0);
    state.bottomAnimal->x = 400;  // clear of both groups
    const std::uint32_t shirt = 0xFFFF4646;
    // Row 470 crosses only the shirt (figure columns 0..49 from the left of
    // the unmirrored picture, whose handle is column 30).
    auto left = addSpectator(40, 0);
    auto right = addSpectator(760, 0);
    plat::clearScreen();
    Spectator::updateAll();
    auto pixels = snapshot();
    EXPECT_EQ(at(pixels, 10, 470), shirt);
    EXPECT_EQ(at(pixels, 59, 470), shirt);
    EXPECT_NE(at(pixels, 60, 470), shirt);
    EXPECT_NE(at(pixels, 739, 470), shirt);  // mirrored: 740..789
    EXPECT_EQ(at(pixels, 740, 470), shirt);
    EXPECT_EQ(at(pixels, 789, 470), shirt);
    EXPECT_NE(at(pixels, 790, 470), shirt);

    // Walking in: first drawn 39 px from the place, toward the nearer edge.
    left->fade = -40;
    right->fade = -40;
    plat::clearScreen();
    Spectator::updateAll();
    pixels = snapshot();
    EXPECT_EQ(at(pixels, 0, 470), shirt);
    EXPECT_EQ(at(pixels, 20, 470), shirt);
    EXPECT_NE(at(pixels, 21, 470), shirt);
    EXPECT_NE(at(pixels, 778, 470), shirt);
    EXPECT_EQ(at(pixels, 779, 470), shirt);
    EXPECT_EQ(at(pixels, 799, 470), shirt);
  });
}

TEST(Spectator, StandingSpectatorsHopBetween570And590) {
  inGame([] {
    plat::setClearColor(0, 0, 0);
    state.bottomAnimal->x = 400;
    state.frameInPeriod = 0;
    auto spectator = addSpectator(40, 0, 0);  // sin 0: feet on the ground at 590
    plat::clearScreen();
    Spectator::updateAll();
    auto pixels = snapshot();
    EXPECT_EQ(at(pixels, 20, 589), 0xFF640000u);  // shoes (100, 0, 0)
    EXPECT_EQ(at(pixels, 20, 590), 0xFF000000u);
    spectator->hopPhase = 90;  // sin 90: at the top of the hop
    plat::clearScreen();
    Spectator::updateAll();
    pixels = snapshot();
    EXPECT_EQ(at(pixels, 20, 569), 0xFF640000u);
    EXPECT_EQ(at(pixels, 20, 570), 0xFF000000u);
    EXPECT_EQ(state.bumpTally, 0);
  });
}

TEST(SpectatorSpawn, AZeroDivisorNeverMatchesAndANegativeOneIsOrdinary) {
  inGame([] {
    state.frameInPeriod = 3;
    state.catchTotal = 600;  // 600 - 600 - 0
    for (int ms : {0, 3, -3, 1000, 603, INT32_MIN}) EXPECT_FALSE(spectatorSpawnMatches(ms)) << ms;
    state.catchTotal = 605;
    state.bumpTally = -1;  // 600 - 605 + 5
    EXPECT_FALSE(spectatorSpawnMatches(3));

    state.bumpTally = 0;
    state.catchTotal = 700;  // divisor -100: the remainder keeps the clock's sign
    EXPECT_TRUE(spectatorSpawnMatches(103));
    EXPECT_TRUE(spectatorSpawnMatches(3));
    EXPECT_FALSE(spectatorSpawnMatches(-97));
    EXPECT_FALSE(spectatorSpawnMatches(-3));
    state.frameInPeriod = 0;
    state.catchTotal = 601;  // divisor -1
    EXPECT_TRUE(spectatorSpawnMatches(INT32_MIN));
  });
}

TEST(SpectatorSpawn, FramesWithAZeroDivisorRunOnWithoutSpawning) {
  inGame([] {
    state.catchTotal = 600;
    for (int i = 0; i < 40; ++i) playFrame();
    EXPECT_EQ(state.spectators.count(), 0);
    // One more catch makes the divisor 1, and every eighth frame matches.
    state.catchTotal = 599;
    for (int i = 0; i < 40; ++i) playFrame();
    EXPECT_EQ(state.spectators.count(), 5);
  });
}

}  // namespace
