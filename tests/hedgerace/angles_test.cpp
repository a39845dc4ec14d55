// The runners' whole-degree angle helpers: the signed turn and the wrap.
#include "angles.h"

#include <gtest/gtest.h>

namespace hedgerace {
namespace {

TEST(AngleDifference, SignedWholeDegreeTurn) {
  struct Case {
    float from, to, expected;
  };
  // A half turn gives -180 in both directions. Fractions are cut from each angle before
  // subtracting, so 200.9 to 200.1 is no turn; -725 wraps to 355, and from there to 30 is 35.
  const Case cases[] = {{350, 10, 20},       {10, 350, -20}, {0, 180, -180}, {180, 0, -180}, {0, -90.7f, -90},
                        {200.9f, 200.1f, 0}, {-725, 30, 35}, {90, 91, 1},    {1e9f, 1e9f, 0}};
  for (const Case& testCase : cases)
    EXPECT_EQ(angleDifference(testCase.from, testCase.to), testCase.expected) << testCase.from << " -> " << testCase.to;
}

TEST(WrapInt, BringsIntoRangeAndLeavesAModulusOfZeroAlone) {
  EXPECT_EQ(wrapInt(-725, 360), 355);
  EXPECT_EQ(wrapInt(360, 360), 0);
  EXPECT_EQ(wrapInt(359, 360), 359);
  EXPECT_EQ(wrapInt(-1, 360), 359);
  // The smallest int leaves remainder -128, and adding 360 gives 232.
  EXPECT_EQ(wrapInt(-2147483647 - 1, 360), 232);
  EXPECT_EQ(wrapInt(17, 0), 17);
  // A negative modulus, like 0, returns the value unchanged.
  EXPECT_EQ(wrapInt(17, -5), 17);
}

}  // namespace
}  // namespace hedgerace
