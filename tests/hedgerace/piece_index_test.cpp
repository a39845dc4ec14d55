// The on-road search's index of band pieces: for every point it must give
// the node the walk along the chain from the first node gives, with pieces
// built in any order, at box edges and corners and beyond the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "run/context.h"
#include "platform/platform.h"
#include "track.h"

namespace hedgerace {
namespace {

TrackNode* WalkFirstContaining(TrackNode* first, const std::vector<WorldPoint>& points) {
  for (TrackNode* node = first; node != nullptr; node = node->next)
    for (const WorldPoint& p : points)
      if (node->Contains(p.x, p.y) == 1) return node;
  return nullptr;
}

// The truncated corners of every built piece and their eight neighbours:
// where a bounding box's edge or a triangle's edge decides.
std::vector<WorldPoint> PointsAroundCorners(const Track& track) {
  std::vector<WorldPoint> points;
  for (const auto& node : track.nodes)
    for (const std::vector<float>* triangle : {&node->triangleA, &node->triangleB})
      for (std::size_t i = 0; i + 1 < triangle->size(); i += 2)
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            points.push_back({plat::toInt((*triangle)[i]) + dx, plat::toInt((*triangle)[i + 1]) + dy});
  return points;
}

TEST(PieceIndex, FindsTheNodeTheWalkFinds) {
  plat::context().random.reset();
  Track track = BuildTrack();
  std::mt19937 rng(1441);
  // Half the pieces first, in a shuffled order, then all of them.
  std::vector<TrackNode*> order;
  for (const auto& node : track.nodes) order.push_back(node.get());
  std::shuffle(order.begin(), order.end(), rng);
  for (int round = 0; round < 2; ++round) {
    const std::size_t built = round == 0 ? order.size() / 2 : order.size();
    for (std::size_t i = 0; i < built; ++i) order[i]->Draw();
    std::vector<WorldPoint> points = PointsAroundCorners(track);
    std::uniform_int_distribution<int> node(0, 1440), offset(-120, 120), far(-6000, 6000);
    for (int i = 0; i < 20000; ++i) {
      const TrackNode& near = *track.nodes[static_cast<std::size_t>(node(rng))];
      points.push_back({plat::toInt(near.x) + offset(rng), plat::toInt(near.y) + offset(rng)});
    }
    for (int i = 0; i < 500; ++i) points.push_back({far(rng), far(rng)});
    points.push_back({2147483647, -2147483647 - 1});

    int found = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const std::vector<WorldPoint> one = {points[i]};
      const TrackNode* walked = WalkFirstContaining(track.first, one);
      ASSERT_EQ(track.pieces->FirstContaining(one.data(), 1), walked)
          << "round " << round << " point (" << points[i].x << ", " << points[i].y << ")";
      found += walked != nullptr;
    }
    // Four points at once, as a runner tests its corners.
    for (std::size_t i = 0; i + 3 < points.size(); i += 97) {
      const std::vector<WorldPoint> four(points.begin() + static_cast<long>(i), points.begin() + static_cast<long>(i) + 4);
      ASSERT_EQ(track.pieces->FirstContaining(four.data(), 4), WalkFirstContaining(track.first, four)) << i;
    }
    EXPECT_GT(found, static_cast<int>(points.size() / 4)) << "round " << round;
  }
}

}  // namespace
}  // namespace hedgerace
