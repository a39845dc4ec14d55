// Physical keys to held codes, as the window and web backends feed them.
#include "input/held_keys.h"

#include <gtest/gtest.h>

#include "input/input.h"
#include "platform/keys.h"

namespace plat {
namespace {

TEST(HeldKeys, TwoKeysOfOneCodeHoldItUntilBothAreUp) {
  HeldKeys keys;
  Input in;
  keys.press(kPosLeftShift, kKeyShift, false, in);
  keys.press(kPosRightShift, kKeyShift, false, in);
  keys.release(kPosLeftShift, in);
  EXPECT_TRUE(in.isDown(kKeyShift));
  keys.release(kPosRightShift, in);
  EXPECT_FALSE(in.isDown(kKeyShift));
  EXPECT_EQ(in.takeHits(kKeyShift), 1);
}

// The browser names a key by what Shift makes of it: the German minus key
// is "-" going down and may be "_" coming up. The code it went down with
// must be the one let go of.
TEST(HeldKeys, AKeyLetsGoOfTheCodeItWentDownWith) {
  HeldKeys keys;
  Input in;
  keys.press(kPosSlash, kKeyMinus, false, in);
  keys.press(kPosSlash, kKeySlash, true, in);  // a repeat, named otherwise
  EXPECT_FALSE(in.isDown(kKeySlash));
  keys.release(kPosSlash, in);
  EXPECT_FALSE(in.isDown(kKeyMinus));
  EXPECT_EQ(in.takeHits(kKeyMinus), 1);
}

TEST(HeldKeys, RepeatsAndSecondDownsAreNoHits) {
  HeldKeys keys;
  Input in;
  keys.press(kPosLeft, kKeyLeft, false, in);
  keys.press(kPosLeft, kKeyLeft, true, in);
  keys.press(kPosLeft, kKeyLeft, false, in);
  EXPECT_EQ(in.takeHits(kKeyLeft), 1);
  EXPECT_TRUE(in.isDown(kKeyLeft));
}

// A key held down while the window had no focus only repeats once it has:
// it is held from then on (no hit), and letting it go is not lost.
TEST(HeldKeys, ARepeatOfAKeyNeverSeenDownHoldsItUntilItsRelease) {
  HeldKeys keys;
  Input in;
  keys.press(kPosUp, kKeyUp, false, in);
  keys.releaseAll(in);  // focus lost
  EXPECT_FALSE(in.isDown(kKeyUp));
  EXPECT_EQ(in.takeHits(kKeyUp), 1);
  keys.press(kPosUp, kKeyUp, true, in);  // focus back, the key still held
  EXPECT_TRUE(in.isDown(kKeyUp));
  EXPECT_EQ(in.takeHits(kKeyUp), 0);
  keys.release(kPosUp, in);
  EXPECT_FALSE(in.isDown(kKeyUp));
}

TEST(HeldKeys, ReleaseAllForgetsWhichKeysWereDown) {
  HeldKeys keys;
  Input in;
  keys.press(kPosLeftShift, kKeyShift, false, in);
  keys.press(kPosRightShift, kKeyShift, false, in);
  keys.releaseAll(in);
  keys.press(kPosLeftShift, kKeyShift, false, in);  // a fresh press after focus came back
  keys.release(kPosLeftShift, in);
  EXPECT_FALSE(in.isDown(kKeyShift));  // the right one no longer counts as holding it
  EXPECT_EQ(in.takeHits(kKeyShift), 2);
}

TEST(HeldKeys, PositionsAndCodesOutOfRangeAreIgnored) {
  HeldKeys keys;
  Input in;
  for (int position : {-1, static_cast<int>(kKeyPositions)}) {
    keys.press(position, kKeyA, false, in);
    keys.release(position, in);
  }
  keys.press(kPosA, 0, false, in);
  keys.press(kPosA + 1, 256, false, in);
  EXPECT_EQ(in.takeFirstHit(), 0);
}

}  // namespace
}  // namespace plat
