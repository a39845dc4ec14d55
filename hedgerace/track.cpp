#include "track.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/platform.h"

namespace hedgerace {

namespace {

constexpr int kHalfWidth = 80;
constexpr float kLastT = 360.0f;
constexpr float kStepT = 0.25f;

// Direction across the road from one point to the next: the line's angle turned by 90.
float acrossAngle(float fromX, float fromY, float toX, float toY) {
  return static_cast<float>(plat::atan2Deg(fromY - toY, fromX - toX) + 90);
}

}  // namespace

double trackAngle(double t) {
  return ((plat::cosDeg(t * t / 200) * plat::sinDeg(t)) * ((t * t / 500) * plat::sinDeg(t))) * 2 + 2000;
}

int trackShade(float angle) {
  const int jitter = plat::rndInt(-5, 5);
  return plat::toInt(4000 * plat::sinDeg(angle) / 100 + jitter * plat::cosDeg(angle * 100));
}

int pointInTriangle(int pointX, int pointY, int x1, int y1, int x2, int y2, int x3, int y3) {
  // Products of 64-bit values: the same signs as 32-bit ones for every road
  // coordinate, and no overflow for far-off points.
  using Wide = std::int64_t;
  const bool side12 = (Wide{x2} - x1) * (Wide{pointY} - y1) - (Wide{y2} - y1) * (Wide{pointX} - x1) > 0;
  const bool side13 = (Wide{x3} - x1) * (Wide{pointY} - y1) - (Wide{y3} - y1) * (Wide{pointX} - x1) > 0;
  if (side13 == side12) return 0;
  const bool side23 = (Wide{x3} - x2) * (Wide{pointY} - y2) - (Wide{y3} - y2) * (Wide{pointX} - x2) > 0;
  return side23 != side12 ? 0 : 1;
}

int TrackNode::draw() {
  if (next == nullptr) return 0;
  if (triangleA.empty() && next->next != nullptr) {
    // The road's two edges, at this node and at the next: half the width either way across.
    const float acrossHere = acrossAngle(x, y, next->x, next->y);
    const float cosHere = static_cast<float>(plat::cosDeg(acrossHere));
    const float sinHere = static_cast<float>(plat::sinDeg(acrossHere));
    const float acrossNext = acrossAngle(next->x, next->y, next->next->x, next->next->y);
    const float cosNext = static_cast<float>(plat::cosDeg(acrossNext));
    const float sinNext = static_cast<float>(plat::sinDeg(acrossNext));
    const float plusHereX = x + cosHere * halfWidth, plusHereY = y + sinHere * halfWidth;
    const float minusHereX = x - cosHere * halfWidth, minusHereY = y - sinHere * halfWidth;
    const float plusNextX = next->x + cosNext * halfWidth, plusNextY = next->y + sinNext * halfWidth;
    const float minusNextX = next->x - cosNext * halfWidth, minusNextY = next->y - sinNext * halfWidth;
    setPiece({plusHereX, plusHereY, minusHereX, minusHereY, plusNextX, plusNextY},
             {plusNextX, plusNextY, minusNextX, minusNextY, minusHereX, minusHereY});
  }
  if (!(shade == colouredShade_)) {
    colour_[0] = plat::toInt(255 - shade);
    colour_[1] = plat::toInt(128 + shade);
    colour_[2] = plat::toInt(0 + shade);
    colouredShade_ = shade;
  }
  plat::setColor(colour_[0], colour_[1], colour_[2]);
  plat::fillPolygon(triangleA);
  plat::fillPolygon(triangleB);
  return 0;
}

int TrackNode::heading() const {
  if (next == nullptr) return 0;
  return plat::toInt(plat::atan2Deg(y - next->y, x - next->x) + 90);
}

void TrackNode::setPiece(std::vector<float> firstTriangle, std::vector<float> secondTriangle) {
  triangleA = std::move(firstTriangle);
  triangleB = std::move(secondTriangle);
  hasA_ = triangleA.size() >= 6;
  hasB_ = triangleB.size() >= 6;
  bool firstCorner = true;
  auto cache = [&](const std::vector<float>& from, int* corners) {
    for (int i = 0; i < 6; i += 2) {
      corners[i] = plat::toInt(from[i]);
      corners[i + 1] = plat::toInt(from[i + 1]);
      minX_ = firstCorner ? corners[i] : std::min(minX_, corners[i]);
      maxX_ = firstCorner ? corners[i] : std::max(maxX_, corners[i]);
      minY_ = firstCorner ? corners[i + 1] : std::min(minY_, corners[i + 1]);
      maxY_ = firstCorner ? corners[i + 1] : std::max(maxY_, corners[i + 1]);
      firstCorner = false;
    }
  };
  if (hasA_) cache(triangleA, cornersA_);
  if (hasB_) cache(triangleB, cornersB_);
  if (pieceIndex_ != nullptr && (hasA_ || hasB_)) pieceIndex_->add(*this, minX_, minY_, maxX_, maxY_);
}

int TrackNode::contains(int pointX, int pointY) const {
  if (!hasA_ && !hasB_) return 0;  // no piece built yet, or never (the last two nodes)
  // The triangle test accepts some points on edges and corners, and those
  // lie on the bounding box; only points strictly outside it are off-piece.
  if (pointX < minX_ || pointX > maxX_ || pointY < minY_ || pointY > maxY_) return 0;
  if (hasA_) {
    const int* a = cornersA_;
    if (pointInTriangle(pointX, pointY, a[0], a[1], a[2], a[3], a[4], a[5]) == 1) return 1;
  }
  if (!hasB_) return 0;
  const int* b = cornersB_;
  return pointInTriangle(pointX, pointY, b[0], b[1], b[2], b[3], b[4], b[5]);
}

Track buildTrack() {
  Track track;
  track.nodes.reserve(1441);
  int index = 0;
  for (float t = 0; t <= kLastT; t += kStepT) {
    const float angle = static_cast<float>(trackAngle(t));
    auto node = std::make_unique<TrackNode>();
    node->x = static_cast<float>(t * plat::cosDeg(angle) * 10);
    node->y = static_cast<float>(t * plat::sinDeg(angle) * 10);
    node->halfWidth = kHalfWidth;
    node->shade = static_cast<float>(trackShade(angle));
    node->index = index;
    ++index;
    if (track.first == nullptr) {
      track.first = node.get();
    } else {
      track.last->next = node.get();
    }
    track.last = node.get();
    track.nodes.push_back(std::move(node));
  }
  // Every piece lies within half the road's width (and a pixel of
  // truncation) of its two nodes.
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const auto& node : track.nodes) {
    minX = std::min(minX, node->x);
    minY = std::min(minY, node->y);
    maxX = std::max(maxX, node->x);
    maxY = std::max(maxY, node->y);
  }
  const int margin = kHalfWidth + 2;
  track.pieces = std::make_unique<PieceIndex>(plat::toInt(minX) - margin, plat::toInt(minY) - margin,
                                              plat::toInt(maxX) + margin, plat::toInt(maxY) + margin);
  for (const auto& node : track.nodes) node->pieceIndex_ = track.pieces.get();
  return track;
}

}  // namespace hedgerace
