// Key states, hit counts and the close request, as the backends feed them.
#include "input/input.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(Input, HitsComeFromPressesAndRepeatsDoNotCount) {
  Input in;
  in.keyEvent(37, true);
  in.keyEvent(37, true, /*repeat=*/true);
  in.keyEvent(37, true, true);
  in.keyEvent(37, true);  // a second "down" while held is no new press
  EXPECT_TRUE(in.isDown(37));
  in.keyEvent(37, false);
  in.keyEvent(37, true);  // pressed again
  in.keyEvent(37, false);
  EXPECT_FALSE(in.isDown(37));
  EXPECT_EQ(in.takeHits(37), 2);
  EXPECT_EQ(in.takeHits(37), 0);  // the query resets the count
}

TEST(Input, ATapBetweenTwoQueriesCountsOnce) {
  Input in;
  in.keyEvent(65, true);
  in.keyEvent(65, false);
  EXPECT_FALSE(in.isDown(65));
  EXPECT_EQ(in.takeHits(65), 1);
}

TEST(Input, ForgetDropsHeldStatesAndHitsButARepeatShowsTheKeyIsStillHeld) {
  Input in;
  in.keyEvent(39, true);
  in.keyEvent(40, true);
  in.forget();
  EXPECT_FALSE(in.isDown(39));
  EXPECT_EQ(in.takeHits(39), 0);
  EXPECT_EQ(in.takeHits(40), 0);
  in.keyEvent(39, true, /*repeat=*/true);
  EXPECT_TRUE(in.isDown(39));
  EXPECT_EQ(in.takeHits(39), 0);
}

TEST(Input, ReleaseAllLetsGoOfKeysButKeepsTheirHits) {
  Input in;
  in.keyEvent(68, true);
  in.releaseAll();
  EXPECT_FALSE(in.isDown(68));
  EXPECT_EQ(in.takeHits(68), 1);
}

TEST(Input, FirstHitGoesByTheOrderOfThePressesAndTakesOnlyThatKey) {
  Input in;
  EXPECT_EQ(in.takeFirstHit(), 0);
  in.keyEvent(82, true);  // R before Escape: R first, though its code is higher
  in.keyEvent(27, true);
  in.keyEvent(82, false);
  in.keyEvent(82, true);  // a second hit of R does not move it back
  EXPECT_EQ(in.takeFirstHit(), 82);
  EXPECT_EQ(in.takeHits(82), 0);
  EXPECT_EQ(in.takeHits(27), 1);

  // A key whose hits were taken starts again from its next press.
  in.keyEvent(65, true);
  in.keyEvent(66, true);
  EXPECT_EQ(in.takeHits(65), 1);
  in.keyEvent(65, false);
  in.keyEvent(65, true);
  EXPECT_EQ(in.takeFirstHit(), 66);
  EXPECT_EQ(in.takeFirstHit(), 65);
  EXPECT_EQ(in.takeFirstHit(), 0);

  // After a flush the order starts afresh.
  in.keyEvent(70, true);
  in.forget();
  in.keyEvent(90, true);
  in.keyEvent(70, true);
  EXPECT_EQ(in.takeFirstHit(), 90);
}

TEST(Input, CodesOutsideTheRangeAreIgnored) {
  Input in;
  for (int code : {0, -1, 256, 100000}) {
    in.keyEvent(code, true);
    EXPECT_FALSE(in.isDown(code));
    EXPECT_EQ(in.takeHits(code), 0);
  }
  EXPECT_EQ(in.takeFirstHit(), 0);
}

TEST(Input, CloseRequestIsTakenByTheQuery) {
  Input in;
  EXPECT_FALSE(in.takeCloseRequest());
  in.requestClose();
  in.requestClose();
  EXPECT_TRUE(in.takeCloseRequest());
  EXPECT_FALSE(in.takeCloseRequest());
  in.requestClose();
  in.forget();  // flushing keys leaves the close request alone
  EXPECT_TRUE(in.takeCloseRequest());
}

}  // namespace
}  // namespace plat
