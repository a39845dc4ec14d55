// The road: node positions from the formula, band pieces, headings, the
// integer triangle test and the random draws the build takes.
#include "track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/numbers.h"
#include "run/context.h"

namespace hedgerace {
namespace {

class TrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::context().random.reset();
    track_ = buildTrack();
  }
  void drawAll() {
    for (TrackNode* node = track_.first; node != nullptr; node = node->next) node->draw();
  }
  Track track_;
};

TEST_F(TrackTest, ChainHas1441NodesInOrder) {
  ASSERT_EQ(track_.nodes.size(), 1441u);
  int expected = 0;
  const TrackNode* last = nullptr;
  for (const TrackNode* node = track_.first; node != nullptr; node = node->next) {
    EXPECT_EQ(node->index, expected++);
    EXPECT_EQ(node->halfWidth, 80);
    EXPECT_EQ(node->shade, static_cast<float>(static_cast<int>(node->shade)));
    EXPECT_GE(node->shade, -45);
    EXPECT_LE(node->shade, 45);
    EXPECT_TRUE(node->triangleA.empty());
    last = node;
  }
  EXPECT_EQ(expected, 1441);
  EXPECT_EQ(last, track_.last);
}

TEST_F(TrackTest, NodePositionsFollowTheFormula) {
  struct Case {
    int index;
    double x, y;
  };
  const Case cases[] = {{0, 0, 0},
                        {1, -2.35, -0.86},
                        {4, -9.40, -3.42},
                        {360, -640.41, -632.35},
                        {720, -1691.45, -615.64},
                        {1080, -1760.71, 2046.93},
                        {1440, -3382.89, -1231.27}};
  for (const Case& testCase : cases) {
    const TrackNode& node = *track_.nodes[testCase.index];
    EXPECT_NEAR(node.x, testCase.x, 0.005) << "node " << testCase.index;
    EXPECT_NEAR(node.y, testCase.y, 0.005) << "node " << testCase.index;
  }
}

TEST_F(TrackTest, AngleStaysNear2000AndReturnsThereWhereSineVanishes) {
  EXPECT_DOUBLE_EQ(trackAngle(0), 2000);
  EXPECT_NEAR(trackAngle(180), 2000, 1e-9);
  EXPECT_NEAR(trackAngle(360), 2000, 1e-9);
  for (float t = 0; t <= 360; t += 0.25f) {
    EXPECT_GT(trackAngle(t), 1840) << t;
    EXPECT_LT(trackAngle(t), 2300) << t;
  }
}

TEST_F(TrackTest, BuildTakesOneRandomIntegerPerNode) {
  plat::Random expected;
  for (int i = 0; i < 1441 * 2; ++i) expected.step();
  EXPECT_EQ(plat::context().random.state(), expected.state());
}

TEST_F(TrackTest, BandPieceOfTheFirstNodeIsBuiltOnItsFirstDraw) {
  TrackNode& first = *track_.first;
  EXPECT_EQ(first.contains(0, 0), 0);  // nothing to stand on before the first draw
  first.draw();
  const std::vector<double> a = {-27.36, 75.18, 27.36, -75.18, -29.71, 74.32};
  const std::vector<double> b = {-29.71, 74.32, 25.01, -76.03, 27.36, -75.18};
  ASSERT_EQ(first.triangleA.size(), 6u);
  ASSERT_EQ(first.triangleB.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(first.triangleA[i], a[i], 0.005) << i;
    EXPECT_NEAR(first.triangleB[i], b[i], 0.005) << i;
  }
  // Cached: a second draw keeps the very same piece.
  const std::vector<float> before = first.triangleA;
  first.draw();
  EXPECT_EQ(first.triangleA, before);
  EXPECT_EQ(first.contains(-1, 0), 1);
}

TEST_F(TrackTest, EachDrawSetsTheColourOfTheShadeItHasThen) {
  // The shade as it is at each draw, changed between draws, even to a
  // fraction, a NaN and back: red 255 - shade, green 128 + shade, blue the
  // shade, each truncated and clamped as setColor clamps.
  TrackNode& node = *track_.nodes[700];
  struct Case {
    float shade;
    int red, green, blue;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const auto channel = [](float v) { return std::clamp(plat::toInt(v), 0, 255); };
  const Case cases[] = {{node.shade, channel(255 - node.shade), channel(128 + node.shade), channel(node.shade)},
                        {12, 243, 140, 12},
                        {12, 243, 140, 12},
                        {-7.75f, 255, 120, 0},
                        {nan, 0, 0, 0},
                        {-45, 255, 83, 0},
                        {300, 0, 255, 255}};
  for (const Case& c : cases) {
    node.shade = c.shade;
    node.draw();
    const plat::DrawState& drawn = plat::context().canvas.state();
    EXPECT_EQ(drawn.red, c.red) << "shade " << c.shade;
    EXPECT_EQ(drawn.green, c.green) << "shade " << c.shade;
    EXPECT_EQ(drawn.blue, c.blue) << "shade " << c.shade;
  }
}

TEST_F(TrackTest, HeadingAcrossTheRoad) {
  EXPECT_EQ(track_.first->heading(), 110);
  EXPECT_EQ(track_.last->heading(), 0);
}

TEST_F(TrackTest, LastTwoNodesNeverGetAPieceAndTheFinishStepIsOffRoad) {
  drawAll();
  const TrackNode& beforeLast = *track_.nodes[1439];
  const TrackNode& finish = *track_.last;
  EXPECT_EQ(track_.nodes[1438]->triangleA.size(), 6u);
  EXPECT_TRUE(beforeLast.triangleA.empty());
  EXPECT_TRUE(beforeLast.triangleB.empty());
  EXPECT_TRUE(finish.triangleA.empty());
  // A point on the centre line just past the finish, where no piece reaches.
  const float stepX = finish.x - beforeLast.x, stepY = finish.y - beforeLast.y;
  const int pointX = static_cast<int>(finish.x + stepX * 1.6f);
  const int pointY = static_cast<int>(finish.y + stepY * 1.6f);
  for (const TrackNode* node = track_.first; node != nullptr; node = node->next)
    EXPECT_EQ(node->contains(pointX, pointY), 0) << "node " << node->index;
}

TEST(PointInTriangle, StrictInsideWithTheEdgeRuleOfTheSigns) {
  struct Case {
    int pointX, pointY, expected;
  };
  const Case cases[] = {{1, 1, 1}, {0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 5, 1}, {20, 20, 0}, {-1, 1, 0}};
  for (const Case& testCase : cases)
    EXPECT_EQ(pointInTriangle(testCase.pointX, testCase.pointY, 0, 0, 10, 0, 0, 10), testCase.expected)
        << testCase.pointX << "," << testCase.pointY;
  // Either winding of the corners.
  EXPECT_EQ(pointInTriangle(1, 1, 0, 0, 0, 10, 10, 0), 1);
  EXPECT_EQ(pointInTriangle(9, 9, 0, 0, 0, 10, 10, 0), 0);
}

// The on-road answer of a piece by the plain rule: each non-empty triangle,
// corners truncated, through pointInTriangle, with no shortcut.
int plainContains(const std::vector<float>& a, const std::vector<float>& b, int pointX, int pointY) {
  for (const std::vector<float>* triangle : {&a, &b}) {
    if (triangle->empty()) continue;
    auto corner = [triangle](int i) { return static_cast<int>((*triangle)[i]); };
    const int inside =
        pointInTriangle(pointX, pointY, corner(0), corner(1), corner(2), corner(3), corner(4), corner(5));
    if (inside == 1) return 1;
  }
  return 0;
}

TEST(Contains, AcceptsWhatTheTriangleTestAcceptsOnTheEdgesOfItsBox) {
  // One triangle alone, so the piece's box is the triangle's: (0, 5) lies on
  // the box's left edge and the triangle test accepts it.
  TrackNode node;
  node.setPiece({0, 0, 10, 0, 0, 10}, {});
  struct Case {
    int pointX, pointY, expected;
  };
  const Case cases[] = {
      {1, 1, 1},  {0, 0, 0},  {5, 0, 0},  {5, 5, 0},  {0, 5, 1},    // the triangle test's own table
      {0, 1, 1},  {0, 9, 1},  {0, 10, 0}, {10, 0, 0}, {10, 10, 0},  // the box's left edge and corners
      {-1, 5, 0}, {5, -1, 0}, {11, 5, 0}, {5, 11, 0},               // just outside the box
  };
  for (const Case& testCase : cases)
    EXPECT_EQ(node.contains(testCase.pointX, testCase.pointY), testCase.expected)
        << testCase.pointX << "," << testCase.pointY;
}

TEST(Contains, GivesThePlainRulesAnswerOnEveryPointAroundThePiece) {
  struct Piece {
    std::vector<float> a, b;
  };
  const Piece pieces[] = {
      {{0, 0, 10, 0, 0, 10}, {}},
      {{0, 0, 0, 10, 10, 0}, {}},  // the other winding
      {{}, {0, 0, 10, 0, 0, 10}},
      // A band piece laid out as draw lays it: P1, M1, P2 and P2, M2, M1.
      {{0, 0, 0, 10, 10, 0}, {10, 0, 10, 10, 0, 10}},
      // Node 0's piece of the real road, with fractional corners.
      {{-27.36f, 75.18f, 27.36f, -75.18f, -29.71f, 74.32f}, {-29.71f, 74.32f, 25.01f, -76.03f, 27.36f, -75.18f}},
      {{}, {}},
  };
  for (const Piece& piece : pieces) {
    TrackNode node;
    node.setPiece(piece.a, piece.b);
    for (int pointY = -80; pointY <= 80; ++pointY)
      for (int pointX = -32; pointX <= 32; ++pointX)
        ASSERT_EQ(node.contains(pointX, pointY), plainContains(piece.a, piece.b, pointX, pointY))
            << "point " << pointX << "," << pointY << " of the piece starting " << (piece.a.empty() ? -1 : piece.a[0]);
  }
}

TEST(PointInTriangle, FarOffPointsAreOutsideWithoutOverflow) {
  EXPECT_EQ(pointInTriangle(2147483647, -2147483647 - 1, 0, 0, 10, 0, 0, 10), 0);
  EXPECT_EQ(pointInTriangle(-2147483647 - 1, 2147483647, -3000, -3000, 3000, -3000, -3000, 3000), 0);
}

}  // namespace
}  // namespace hedgerace
