// track.h — the road: a chain of nodes with band pieces between them.
//
// Contract
//   buildTrack() makes the 1441 nodes of the road from its closed formula,
//   drawing one random integer per node (for its shade), and links them
//   through `next`. A node's band piece (two triangles, 2 * halfWidth wide,
//   from the node to its `next`) is built on the node's first draw and cached;
//   the last two nodes never get one. draw fills the triangle arrays through
//   setPiece, which tests may call with corners of their own. contains()
//   tests a world point against the piece with integer arithmetic; a node
//   without a piece contains nothing. A built track files each piece, as
//   setPiece makes it, in the track's PieceIndex, which finds the first node
//   holding a point without walking the whole road (pieces of a built track
//   lie within its index's box, which draw's pieces always do).
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "piece_index.h"

namespace hedgerace {

struct Track;

class TrackNode {
 public:
  float x = 0;
  float y = 0;
  TrackNode* next = nullptr;
  std::vector<float> triangleA;  // x1, y1, x2, y2, x3, y3, or empty until built
  std::vector<float> triangleB;
  float shade = 0;  // whole number, -45..45
  int halfWidth = 0;
  int index = 0;

  // Builds the band piece when first needed, then fills it in its shade as
  // the shade is at this draw.
  int draw();
  // The direction across the road at this node, in whole degrees; 0 at the end.
  int heading() const;
  // 1 when the integer world point lies on this node's band piece.
  int contains(int pointX, int pointY) const;
  // Makes the two triangles (six reals each: x1, y1, x2, y2, x3, y3, or
  // empty) the band piece.
  void setPiece(std::vector<float> firstTriangle, std::vector<float> secondTriangle);

 private:
  friend Track buildTrack();

  // The piece's corners truncated once, and their bounding box, so that the
  // on-road search (nine times a frame) does no conversions and skips far
  // pieces at once. setPiece fills them and files the piece in the index of
  // its track.
  PieceIndex* pieceIndex_ = nullptr;
  bool hasA_ = false;
  bool hasB_ = false;
  int cornersA_[6] = {};
  int cornersB_[6] = {};
  int minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;

  // The colour of the shade last drawn in (the road draws every piece every
  // frame), made again only when the shade is another number or not one.
  float colouredShade_ = std::numeric_limits<float>::quiet_NaN();
  int colour_[3] = {};
};

// Nodes of a built track, owned together; first and last are the chain's ends.
struct Track {
  std::vector<std::unique_ptr<TrackNode>> nodes;
  TrackNode* first = nullptr;
  TrackNode* last = nullptr;
  std::unique_ptr<PieceIndex> pieces;  // the built pieces of these nodes
};

// The direction of the node at parameter t seen from the world origin, in
// degrees (about 2000, swinging wider as t grows).
double trackAngle(double t);
// Colour offset of a node at the given angle; takes one random integer.
int trackShade(float angle);
// 1 when the point lies inside the triangle by the sign rule: the sides of
// the edges 1-2, 1-3 and 2-3 are "cross product > 0"; inside means the side
// of 1-3 differs from that of 1-2 and the side of 2-3 equals it. A point where a cross product is 0 (on
// an edge's line) reads "not > 0", so some edge and corner points give 1 and
// others 0, depending on the corners' order.
int pointInTriangle(int pointX, int pointY, int x1, int y1, int x2, int y2, int x3, int y3);

Track buildTrack();

}  // namespace hedgerace
