// The animal stack: pictures, steering, lean, joining and straightening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "harness.h"

namespace {

using stackband::Animal;
using stackband::state;
using stacktest::inGame;
using stacktest::joinAll;
using stacktest::joinedAnimals;

struct AnimalCase {
  const char* name;
  int index;  // 0 bottom, 1..3 waiting
  int width, height;
  double handleX, handleY;
  float y;
  std::uint32_t rgb;
  int headW, headH, bodyX, bodyW, bodyH;
  int leftLegX, rightLegX, legLength;  // leftLegX < 0: no left leg
};

const AnimalCase kAnimals[] = {
    {"grey bottom", 0, 160, 90, 60, 25, 525, 0x999999, 40, 25, 40, 120, 50, 45, 145, 40},
    {"brown", 1, 133, 55, 50, 20, 465, 0xBB8800, 33, 20, 33, 100, 40, 38, 118, 15},
    {"black", 2, 106, 40, 40, 15, 420, 0x010101, 26, 15, 26, 80, 30, 31, 91, 10},
    {"red-orange top", 3, 53, 50, 20, 20, 375, 0xDD6644, 13, 20, 13, 40, 40, -1, 38, 10},
};

TEST(AnimalPicture, EachAnimalHasItsPictureHandleAndPlace) {
  inGame([] {
    for (const AnimalCase& c : kAnimals) {
      SCOPED_TRACE(c.name);
      const Animal& animal = c.index == 0 ? *state.bottomAnimal : *state.waitingAnimals[c.index - 1];
      EXPECT_EQ(animal.x, 400.0f);
      EXPECT_EQ(animal.y, c.y);
      EXPECT_EQ(animal.speed, 0.0f);
      EXPECT_EQ(animal.below, nullptr);
      EXPECT_EQ(animal.above, nullptr);
      const plat::Image& picture = *animal.image;
      ASSERT_EQ(picture.width, c.width);
      ASSERT_EQ(picture.height, c.height);
      EXPECT_EQ(picture.handleX, c.handleX);
      EXPECT_EQ(picture.handleY, c.handleY);

      const std::uint32_t opaque = 0xFF000000u | c.rgb;
      auto at = [&](int u, int v) { return picture.frame(0)[v * picture.width + u]; };
      auto solid = [&](int u, int v) { return at(u, v) == opaque; };
      auto clear = [&](int u, int v) { return (at(u, v) >> 24) == 0; };
      // The head sticks out to the left, 2 px below the body's top edge.
      EXPECT_TRUE(clear(0, 1));
      EXPECT_TRUE(solid(0, 2));
      EXPECT_TRUE(solid(c.headW - 1, 2 + c.headH - 1));
      EXPECT_TRUE(clear(0, 2 + c.headH));
      EXPECT_TRUE(clear(c.headW - 1, 2 + c.headH));
      // The body.
      EXPECT_TRUE(solid(c.bodyX, 0));
      EXPECT_TRUE(solid(c.bodyX + c.bodyW - 1, c.bodyH - 1));
      // Legs, 10 px wide down to the bottom edge; nothing between them.
      const int legTop = c.bodyH, legBottom = c.bodyH + c.legLength - 1;
      EXPECT_TRUE(solid(c.rightLegX, legTop));
      EXPECT_TRUE(solid(c.rightLegX + 9, legBottom));
      EXPECT_TRUE(clear(c.rightLegX + 10, legBottom));
      EXPECT_TRUE(clear(c.rightLegX - 1, legBottom));
      if (c.leftLegX >= 0) {
        EXPECT_TRUE(solid(c.leftLegX, legTop));
        EXPECT_TRUE(solid(c.leftLegX + 9, legBottom));
        EXPECT_TRUE(clear(c.leftLegX - 1, legBottom));
        EXPECT_TRUE(clear(c.leftLegX + 10, legBottom));
      } else {
        for (int u = 0; u < c.rightLegX; ++u) EXPECT_TRUE(clear(u, legBottom)) << "u " << u;
      }
      EXPECT_TRUE(clear(0, c.height - 1));
      EXPECT_TRUE(clear(c.width - 1, c.height - 1));
    }
  });
}

// One update of the bottom animal from the given speed with the given keys held.
struct SteerCase {
  const char* keys;
  int joined;
  float speed;
  float expected;
};

TEST(AnimalSteering, OneUpdateBrakesAcceleratesAndClamps) {
  const SteerCase cases[] = {
      {"", 0, 1.5f, 1.5f},                        // no friction
      {"Left", 0, 0.0f, 0.0f - 0.04f * 1},        // from rest
      {"Left Right", 0, 0.0f, 0.0f - 0.04f * 1},  // left wins
      {"Left", 0, 3.0f, 3.0f * 0.98f},            // braking above 0.5
      {"Left", 0, 0.5f, 0.5f - 0.04f * 1},        // at 0.5 it accelerates
      {"Left", 3, 0.2f, 0.2f - 0.04f * 4},        // faster with each joined animal
      {"Left", 3, -4.9f, -5.0f},                  // clamped
      {"Right", 0, -3.0f, -3.0f * 0.98f},
      {"Right", 2, -0.5f, -0.5f + 0.04f * 3},
      {"Right", 1, 4.95f, 5.0f},
  };
  for (const SteerCase& c : cases) {
    SCOPED_TRACE(std::string("keys '") + c.keys + "' joined " + std::to_string(c.joined) + " speed " +
                 std::to_string(c.speed));
    std::string script;
    std::string keys = c.keys;
    for (std::size_t at = 0; at < keys.size();) {
      const std::size_t end = std::min(keys.find(' ', at), keys.size());
      script += "0 down " + keys.substr(at, end - at) + "\n";
      at = end + 1;
    }
    plat::HeadlessOptions options;
    options.script = script;
    inGame(
        [&c] {
          for (int i = 0; i < c.joined; ++i) state.bottomAnimal->joinNextAnimal();
          state.bottomAnimal->x = 300;
          state.bottomAnimal->speed = c.speed;
          state.bottomAnimal->update();
          EXPECT_EQ(state.bottomAnimal->speed, c.expected);
          EXPECT_EQ(state.bottomAnimal->x, 300.0f + c.expected);
        },
        options);
  }
}

TEST(AnimalSteering, FullSpeedFromRestTakesFewerFramesWithMoreAnimals) {
  // 126, 63, 42 and 32 frames with 0..3 animals joined; braking from full
  // speed to 0.5 or below takes 114 frames.
  const int framesToFull[] = {126, 63, 42, 32};
  for (int joined = 0; joined < 4; ++joined) {
    SCOPED_TRACE("joined " + std::to_string(joined));
    plat::HeadlessOptions options;
    options.script = "0 down Right\n";
    inGame(
        [joined, &framesToFull] {
          for (int i = 0; i < joined; ++i) state.bottomAnimal->joinNextAnimal();
          int frames = 0;
          while (state.bottomAnimal->speed < 5.0f && frames < 1000) {
            state.bottomAnimal->update();
            ++frames;
          }
          EXPECT_EQ(frames, framesToFull[joined]);
        },
        options);
  }
  plat::HeadlessOptions options;
  options.script = "0 down Left\n";
  inGame(
      [] {
        state.bottomAnimal->speed = 5;
        int frames = 0;
        while (state.bottomAnimal->speed > 0.5f) {
          state.bottomAnimal->update();
          ++frames;
        }
        EXPECT_EQ(frames, 114);
      },
      options);
}

TEST(AnimalSteering, BoundsHoldXAndKeepTheSpeed) {
  inGame([] {
    joinAll();
    state.bottomAnimal->x = 848;
    state.bottomAnimal->speed = 4;
    for (int i = 0; i < 6; ++i) state.bottomAnimal->update();
    EXPECT_EQ(state.bottomAnimal->x, 850.0f);
    EXPECT_EQ(state.bottomAnimal->speed, 4.0f);
    // The animals above stand still too, still leaning back by 24 px a level.
    const auto animals = joinedAnimals();
    for (int k = 1; k < 4; ++k) EXPECT_EQ(animals[k]->x, 850.0f - 24.0f * k) << "level " << k;

    state.bottomAnimal->x = -48;
    state.bottomAnimal->speed = -3;
    state.bottomAnimal->update();
    EXPECT_EQ(state.bottomAnimal->x, -50.0f);
    EXPECT_EQ(state.bottomAnimal->speed, -3.0f);
  });
}

TEST(AnimalStack, UpperAnimalsTrailAndLeanSixPixelsALevelPerSpeed) {
  inGame([] {
    joinAll();
    state.bottomAnimal->speed = 2;
    for (int n = 0; n < 5; ++n) state.bottomAnimal->update();
    // Level k stands where the bottom was k frames ago, minus 6 * k * speed.
    const auto animals = joinedAnimals();
    ASSERT_EQ(animals.size(), 4u);
    EXPECT_EQ(animals[0]->x, 410.0f);
    EXPECT_EQ(animals[1]->x, 408.0f - 12.0f);
    EXPECT_EQ(animals[2]->x, 406.0f - 24.0f);
    EXPECT_EQ(animals[3]->x, 404.0f - 36.0f);
  });
}

TEST(AnimalStack, JoiningPutsTheWaitingAnimalsOnTopInOrder) {
  inGame([] {
    state.bottomAnimal->x = 200;
    for (int level = 1; level <= 3; ++level) {
      // Called on the bottom animal, whatever the stack above it.
      state.bottomAnimal->joinNextAnimal();
      EXPECT_EQ(state.stackLevel, level);
      const auto animals = joinedAnimals();
      ASSERT_EQ(animals.size(), static_cast<std::size_t>(level + 1));
      for (int k = 1; k <= level; ++k) {
        EXPECT_EQ(animals[k], state.waitingAnimals[k - 1].get());
        EXPECT_EQ(animals[k]->below, animals[k - 1]);
      }
      EXPECT_EQ(animals.back()->above, nullptr);
      // The newcomer takes its place from the animal below before it is drawn.
      EXPECT_EQ(animals.back()->x, 400.0f);
      state.bottomAnimal->update();
      EXPECT_EQ(animals.back()->x, animals[level - 1]->x);
    }
    EXPECT_EQ(state.bottomAnimal->below, nullptr);
    // Nobody is left to join: the stack stays as it is.
    state.bottomAnimal->joinNextAnimal();
    EXPECT_EQ(state.stackLevel, 3);
    EXPECT_EQ(joinedAnimals().size(), 4u);
  });
}

TEST(AnimalStack, ThreeUpdatesAtRestStraightenAFullStack) {
  inGame([] {
    joinAll();
    const auto animals = joinedAnimals();
    animals[1]->x = 100;
    animals[2]->x = 700;
    animals[3]->x = -20;
    state.bottomAnimal->x = 533;
    state.bottomAnimal->speed = 0;
    state.bottomAnimal->update();
    state.bottomAnimal->update();
    EXPECT_NE(animals[3]->x, 533.0f);  // two are not enough for the top one
    state.bottomAnimal->update();
    for (Animal* animal : animals) EXPECT_EQ(animal->x, 533.0f);
  });
}

}  // namespace
