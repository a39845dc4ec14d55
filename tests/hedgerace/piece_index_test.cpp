// The on-road search's index of band pieces: for every point it must give
// the node the walk along the chain from the first node gives, with pieces
// built in any order, at box edges and corners and beyond the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/platform.h"
#include "run/context.h"
#include "track.h"

namespace hedgerace {
namespace {

TrackNode* walkFirstContaining(TrackNode* first, const std::vector<WorldPoint>& points) {
  for (TrackNode* node = first; node != nullptr; node = node->next)
    for (const WorldPoint& point : points)
      if (node->contains(point.x, point.y) == 1) return node;
  return nullptr;
}

// The truncated corners of every built piece and their eight neighbours:
// where a bounding box's edge or a triangle's edge decides.
std::vector<WorldPoint> pointsAroundCorners(const Track& track) {
  std::vector<WorldPoint> points;
  for (const auto& node : track.nodes)
    for (const std::vector<float>* triangle : {&node->triangleA, &node->triangleB})
      for (std::size_t i = 0; i + 1 < triangle->size(); i += 2)
        for (int stepY = -1; stepY <= 1; ++stepY)
          for (int stepX = -1; stepX <= 1; ++stepX)
            points.push_back({plat::toInt((*triangle)[i]) + stepX, plat::toInt((*triangle)[i + 1]) + stepY});
  return points;
}

TEST(PieceIndex, FindsTheNodeTheWalkFinds) {
  plat::context().random.reset();
  Track track = buildTrack();
  std::mt19937 generator(1441);
  // Half the pieces first, in a shuffled order, then all of them.
  std::vector<TrackNode*> order;
  for (const auto& node : track.nodes) order.push_back(node.get());
  std::shuffle(order.begin(), order.end(), generator);
  for (int round = 0; round < 2; ++round) {
    const std::size_t built = round == 0 ? order.size() / 2 : order.size();
    for (std::size_t i = 0; i < built; ++i) order[i]->draw();
    std::vector<WorldPoint> points = pointsAroundCorners(track);
    std::uniform_int_distribution<int> node(0, 1440), offset(-120, 120), far(-6000, 6000);
    for (int i = 0; i < 20000; ++i) {
      const TrackNode& near = *track.nodes[static_cast<std::size_t>(node(generator))];
      points.push_back({plat::toInt(near.x) + offset(generator), plat::toInt(near.y) + offset(generator)});
    }
    for (int i = 0; i < 500; ++i) points.push_back({far(generator), far(generator)});
    points.push_back({2147483647, -2147483647 - 1});

    int found = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const std::vector<WorldPoint> one = {points[i]};
      const TrackNode* walked = walkFirstContaining(track.first, one);
      ASSERT_EQ(track.pieces->firstContaining(one.data(), 1), walked)
          << "round " << round << " point (" << points[i].x << ", " << points[i].y << ")";
      found += walked != nullptr;
    }
    // Four points at once, as a runner tests its corners.
    for (std::size_t i = 0; i + 3 < points.size(); i += 97) {
      const std::vector<WorldPoint> four(points.begin() + static_cast<long>(i),
                                         points.begin() + static_cast<long>(i) + 4);
      ASSERT_EQ(track.pieces->firstContaining(four.data(), 4), walkFirstContaining(track.first, four)) << i;
    }
    EXPECT_GT(found, static_cast<int>(points.size() / 4)) << "round " << round;
  }
}

}  // namespace
}  // namespace hedgerace
