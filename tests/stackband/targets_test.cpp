// Falling targets and spectators: catches, removal, places, walking in,
// bumps, fading and the mirrored right group.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "canvas/blend.h"
#include "canvas/canvas.h"
#include "run/context.h"
#include "fang.h"
#include "harness.h"
#include "zuschauer.h"

namespace {

using namespace stackband;
using stacktest::inGame;
using stacktest::joinAll;

std::shared_ptr<Fang> addFang(float x, float y) {
  auto fang = std::make_shared<Fang>();
  fang->x = x;
  fang->y = y;
  fang_list.add(fang);
  return fang;
}

std::shared_ptr<Zuschauer> addZuschauer(int x, int fade, int phase = 0) {
  auto z = std::make_shared<Zuschauer>();
  z->x = x;
  z->fade = fade;
  z->phase = phase;
  zuschauer_list.add(z);
  return z;
}

// The back buffer as the next present shows it.
std::vector<std::uint32_t> snapshot() {
  plat::present(0);
  const plat::Canvas& canvas = plat::context().canvas;
  return {canvas.pixels(), canvas.pixels() + canvas.width() * canvas.height()};
}

std::uint32_t at(const std::vector<std::uint32_t>& pixels, int x, int y) { return pixels[y * 800 + x]; }

TEST(Fang, StartsOnTopAtAWholeXBetween100And700) {
  inGame([] {
    for (int i = 0; i < 2000; ++i) {
      const Fang fang;
      ASSERT_EQ(fang.y, 0.0f);
      ASSERT_GE(fang.x, 100.0f);
      ASSERT_LE(fang.x, 700.0f);
      ASSERT_EQ(fang.x, static_cast<float>(static_cast<int>(fang.x)));
    }
  });
}

TEST(Fang, AMissedTargetIsRemovedOnItsUpdateAtY603) {
  inGame([] {
    base_tier->x = -50;  // far from the disc
    auto fang = addFang(400, 0);
    int updates = 0;
    while (fang_list.count() > 0 && updates < 1000) {
      Fang::updateall();
      ++updates;
    }
    EXPECT_EQ(updates, 201);
    EXPECT_EQ(fang->y, 603.0f);
    EXPECT_EQ(catch_total, 0);
  });
}

struct CatchCase {
  const char* name;
  int joined;
  std::vector<int> spectatorFades;
  int expected;
};

TEST(Fang, ACatchIsWorthSpectatorsPlusOneTimesAnimalsPlusOne) {
  const CatchCase cases[] = {
      {"alone", 0, {}, 1},
      {"two joined, two standing", 2, {0, 0}, 9},
      {"all joined, four walking in or standing, one leaving", 3, {-40, -1, 0, 0, 52}, 20},
  };
  for (const CatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    inGame([&c] {
      for (int i = 0; i < c.joined; ++i) base_tier->upgrade();
      for (int fade : c.spectatorFades) addZuschauer(40, fade);
      // Lands on the bottom animal's body (x 380..499, y 500..549) after its fall.
      addFang(400, 500);
      Fang::updateall();
      EXPECT_EQ(catch_total, c.expected);
      EXPECT_EQ(fang_list.count(), 0);
    });
  }
}

TEST(Fang, ATargetTouchingTwoAnimalsIsCaughtOnce) {
  inGame([] {
    base_tier->upgrade();
    auto fang = addFang(385, 487);
    // After its fall the tested disc (385..404, 490..509) covers the brown
    // animal's left leg and the grey body below it.
    for (const Tier* t : stacktest::chain()) {
      EXPECT_EQ(plat::imagesCollide(t->img, plat::toInt(t->x), plat::toInt(t->y), 0, fang_img, 385, 490, 0), 1);
    }
    Fang::updateall();
    EXPECT_EQ(catch_total, 2);  // (0 + 1) x (1 + 1), once
    EXPECT_EQ(fang_list.count(), 0);
  });
}

TEST(Fang, WaitingAnimalsDoNotCatch) {
  inGame([] {
    // The brown animal waits at x 400, y 465; the disc would touch its body.
    base_tier->x = -50;
    addFang(420, 440);
    Fang::updateall();
    EXPECT_EQ(catch_total, 0);
    EXPECT_EQ(fang_list.count(), 1);
  });
}

TEST(Zuschauer, PlacesAreInTheLeftOrRightGroup) {
  inGame([] {
    std::set<int> places;
    for (int i = 0; i < 5000; ++i) {
      const Zuschauer z;
      places.insert(z.x);
      ASSERT_GE(z.phase, 0);
      ASSERT_LE(z.phase, 359);
      ASSERT_EQ(z.fade, -40);
    }
    std::set<int> expected;
    for (int x = 0; x <= 79; ++x) expected.insert(x);
    for (int x = 720; x <= 800; ++x) expected.insert(x);
    EXPECT_EQ(places, expected);
  });
}

TEST(Zuschauer, CountsOnlyThoseWalkingInOrStanding) {
  inGame([] {
    for (int fade : {-40, -1, 0, 100, 52, 4}) addZuschauer(40, fade);
    EXPECT_EQ(Zuschauer::count(), 3);
    EXPECT_EQ(zuschauer_list.count(), 6);
  });
}

TEST(Zuschauer, WalksInFor40UpdatesThenCanBeBumped) {
  inGame([] {
    base_tier->x = 40;  // right over the spectator's place
    score = 100;
    auto z = addZuschauer(40, -40);
    for (int i = 1; i < 40; ++i) {
      Zuschauer::updateall();
      ASSERT_EQ(z->fade, -40 + i);
      ASSERT_EQ(bump_tally, 0) << "bumped while walking in, update " << i;
    }
    EXPECT_EQ(Zuschauer::count(), 1);
    Zuschauer::updateall();  // the 40th: it stands, and the animal runs into it
    EXPECT_EQ(bump_tally, -1);
    EXPECT_EQ(score, 89);
    EXPECT_EQ(z->fade, 100);
    EXPECT_EQ(Zuschauer::count(), 0);
  });
}

TEST(Zuschauer, ABumpKeepsNineTenthsInDoublePrecision) {
  const struct {
    int before, after;
  } cases[] = {{10, 8}, {20, 17}, {100, 89}, {-10, -8}, {0, 0}, {1, 0}};
  for (const auto& c : cases) EXPECT_EQ(bumped_score(c.before), c.after) << "score " << c.before;
}

TEST(Zuschauer, ALeavingSpectatorFadesFor24DrawsAndGoes) {
  inGame([] {
    plat::setClearColor(0, 0, 0);
    auto z = addZuschauer(40, 100);  // just bumped; the animal is far away
    base_tier->x = 600;
    plat::clearScreen();
    Zuschauer::updateall();
    // The shirt (255, 70, 70) at row 470, drawn at alpha 0.96 over black.
    const std::uint32_t shirt = 0x00FF4646;
    const std::uint32_t src = plat::modulate(0xFF000000u | shirt, 0xFFFFFF, 244);
    EXPECT_EQ(at(snapshot(), 15, 470), plat::blendPixel(0xFF000000u, src & 0xFFFFFF, src >> 24, 3));
    EXPECT_EQ(z->fade, 96);
    for (int draw = 2; draw <= 23; ++draw) Zuschauer::updateall();
    EXPECT_EQ(z->fade, 8);
    EXPECT_EQ(zuschauer_list.count(), 1);
    Zuschauer::updateall();  // the 24th draw, at alpha 0.04, then it leaves
    EXPECT_EQ(zuschauer_list.count(), 0);
    EXPECT_EQ(bump_tally, 0);
  });
}

TEST(Zuschauer, TheRightGroupIsMirroredAndWalksInFromTheRightEdge) {
  inGame([] {
    plat::setClearColor(0, 0, 0);
    base_tier->x = 400;  // clear of both groups
    const std::uint32_t shirt = 0xFFFF4646;
    // Row 470 crosses only the shirt (figure columns 0..49 from the left of
    // the unmirrored picture, whose handle is column 30).
    auto left = addZuschauer(40, 0);
    auto right = addZuschauer(760, 0);
    plat::clearScreen();
    Zuschauer::updateall();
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
    Zuschauer::updateall();
    pixels = snapshot();
    EXPECT_EQ(at(pixels, 0, 470), shirt);
    EXPECT_EQ(at(pixels, 20, 470), shirt);
    EXPECT_NE(at(pixels, 21, 470), shirt);
    EXPECT_NE(at(pixels, 778, 470), shirt);
    EXPECT_EQ(at(pixels, 779, 470), shirt);
    EXPECT_EQ(at(pixels, 799, 470), shirt);
  });
}

TEST(Zuschauer, StandingSpectatorsHopBetween570And590) {
  inGame([] {
    plat::setClearColor(0, 0, 0);
    base_tier->x = 400;
    frame_no = 0;
    auto z = addZuschauer(40, 0, 0);  // sin 0: feet on the ground at 590
    plat::clearScreen();
    Zuschauer::updateall();
    auto pixels = snapshot();
    EXPECT_EQ(at(pixels, 20, 589), 0xFF640000u);  // shoes (100, 0, 0)
    EXPECT_EQ(at(pixels, 20, 590), 0xFF000000u);
    z->phase = 90;  // sin 90: at the top of the hop
    plat::clearScreen();
    Zuschauer::updateall();
    pixels = snapshot();
    EXPECT_EQ(at(pixels, 20, 569), 0xFF640000u);
    EXPECT_EQ(at(pixels, 20, 570), 0xFF000000u);
    EXPECT_EQ(bump_tally, 0);
  });
}

TEST(SpectatorSpawn, AZeroDivisorNeverMatchesAndANegativeOneIsOrdinary) {
  inGame([] {
    frame_no = 3;
    catch_total = 600;  // 600 - 600 - 0
    for (int ms : {0, 3, -3, 1000, 603, INT32_MIN}) EXPECT_FALSE(spectator_spawn_matches(ms)) << ms;
    catch_total = 605;
    bump_tally = -1;  // 600 - 605 + 5
    EXPECT_FALSE(spectator_spawn_matches(3));

    bump_tally = 0;
    catch_total = 700;  // divisor -100: the remainder keeps the clock's sign
    EXPECT_TRUE(spectator_spawn_matches(103));
    EXPECT_TRUE(spectator_spawn_matches(3));
    EXPECT_FALSE(spectator_spawn_matches(-97));
    EXPECT_FALSE(spectator_spawn_matches(-3));
    frame_no = 0;
    catch_total = 601;  // divisor -1
    EXPECT_TRUE(spectator_spawn_matches(INT32_MIN));
  });
}

TEST(SpectatorSpawn, FramesWithAZeroDivisorRunOnWithoutSpawning) {
  inGame([] {
    catch_total = 600;
    for (int i = 0; i < 40; ++i) play_frame();
    EXPECT_EQ(zuschauer_list.count(), 0);
    // One more catch makes the divisor 1, and every eighth frame matches.
    catch_total = 599;
    for (int i = 0; i < 40; ++i) play_frame();
    EXPECT_EQ(zuschauer_list.count(), 5);
  });
}

}  // namespace
