// piece_index.h — which band pieces of the road lie near a world point.
//
// Contract
//   A PieceIndex covers the world box it is made with, in square cells.
//   add(node) files a node whose band piece has just been built under every
//   cell its piece's bounding box (edges included) touches. firstContaining
//   returns, of the filed nodes, the one with the least index whose piece
//   holds one of the points (TrackNode::contains), or nullptr: the node that
//   walking the chain from its first node would meet first, since a piece
//   can hold only points within its box and every other node contains
//   nothing. Points outside the index's box are on no piece.
#pragma once

#include <vector>

namespace hedgerace {

class TrackNode;

struct WorldPoint {
  int x, y;
};

class PieceIndex {
 public:
  PieceIndex(int minX, int minY, int maxX, int maxY);

  void add(TrackNode& node, int minX, int minY, int maxX, int maxY);
  TrackNode* firstContaining(const WorldPoint* points, int count) const;

 private:
  static constexpr int kCellShift = 6;  // 64 x 64 world pixels a cell

  // The cell column or row of a coordinate, clamped to the index.
  int columnOf(int x) const;
  int rowOf(int y) const;

  int minX_, minY_, columns_, rows_;
  std::vector<std::vector<TrackNode*>> cells_;  // each in ascending node index
};

}  // namespace hedgerace
