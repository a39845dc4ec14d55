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

// Direction across the road from a to b: the line's angle turned by 90.
float acrossAngle(float ax, float ay, float bx, float by) {
  return static_cast<float>(plat::atan2Deg(ay - by, ax - bx) + 90);
}

}  // namespace

double trackAngle(float t) {
  const double td = t;
  return ((plat::cosDeg(td * td / 200) * plat::sinDeg(td)) * ((td * td / 500) * plat::sinDeg(td))) * 2 + 2000;
}

int trackShade(float a) {
  const int r = plat::rndInt(-5, 5);
  return plat::toInt(4000 * plat::sinDeg(a) / 100 + r * plat::cosDeg(a * 100));
}

int pointInTriangle(int px, int py, int x1, int y1, int x2, int y2, int x3, int y3) {
  // Products of 64-bit values: the same signs as 32-bit ones for every road
  // coordinate, and no overflow for far-off points.
  using I = std::int64_t;
  const bool s1 = (I{x2} - x1) * (I{py} - y1) - (I{y2} - y1) * (I{px} - x1) > 0;
  const bool s2 = (I{x3} - x1) * (I{py} - y1) - (I{y3} - y1) * (I{px} - x1) > 0;
  if (s2 == s1) return 0;
  const bool s3 = (I{x3} - x2) * (I{py} - y2) - (I{y3} - y2) * (I{px} - x2) > 0;
  return s3 != s1 ? 0 : 1;
}

int TrackNode::draw() {
  if (next == nullptr) return 0;
  if (triangleA.empty() && next->next != nullptr) {
    const float a1 = acrossAngle(x, y, next->x, next->y);
    const float c1 = static_cast<float>(plat::cosDeg(a1));
    const float s1 = static_cast<float>(plat::sinDeg(a1));
    const float a2 = acrossAngle(next->x, next->y, next->next->x, next->next->y);
    const float c2 = static_cast<float>(plat::cosDeg(a2));
    const float s2 = static_cast<float>(plat::sinDeg(a2));
    const int w = halfWidth;
    const float p1x = x + c1 * w, p1y = y + s1 * w;
    const float m1x = x - c1 * w, m1y = y - s1 * w;
    const float p2x = next->x + c2 * w, p2y = next->y + s2 * w;
    const float m2x = next->x - c2 * w, m2y = next->y - s2 * w;
    setPiece({p1x, p1y, m1x, m1y, p2x, p2y}, {p2x, p2y, m2x, m2y, m1x, m1y});
  }
  plat::setColor(plat::toInt(255 - shade), plat::toInt(128 + shade), plat::toInt(0 + shade));
  plat::fillPolygon(triangleA);
  plat::fillPolygon(triangleB);
  return 0;
}

int TrackNode::heading() const {
  if (next == nullptr) return 0;
  return plat::toInt(plat::atan2Deg(y - next->y, x - next->x) + 90);
}

void TrackNode::setPiece(std::vector<float> a, std::vector<float> b) {
  triangleA = std::move(a);
  triangleB = std::move(b);
  hasA_ = triangleA.size() >= 6;
  hasB_ = triangleB.size() >= 6;
  bool first = true;
  auto cache = [&](const std::vector<float>& from, int* corners) {
    for (int i = 0; i < 6; i += 2) {
      corners[i] = plat::toInt(from[i]);
      corners[i + 1] = plat::toInt(from[i + 1]);
      minX_ = first ? corners[i] : std::min(minX_, corners[i]);
      maxX_ = first ? corners[i] : std::max(maxX_, corners[i]);
      minY_ = first ? corners[i + 1] : std::min(minY_, corners[i + 1]);
      maxY_ = first ? corners[i + 1] : std::max(maxY_, corners[i + 1]);
      first = false;
    }
  };
  if (hasA_) cache(triangleA, cornersA_);
  if (hasB_) cache(triangleB, cornersB_);
  if (pieceIndex_ != nullptr && (hasA_ || hasB_)) pieceIndex_->add(*this, minX_, minY_, maxX_, maxY_);
}

int TrackNode::contains(int px, int py) const {
  if (!hasA_ && !hasB_) return 0;  // no piece built yet, or never (the last two nodes)
  // The triangle test accepts some points on edges and corners, and those
  // lie on the bounding box; only points strictly outside it are off-piece.
  if (px < minX_ || px > maxX_ || py < minY_ || py > maxY_) return 0;
  if (hasA_) {
    const int* a = cornersA_;
    if (pointInTriangle(px, py, a[0], a[1], a[2], a[3], a[4], a[5]) == 1) return 1;
  }
  if (!hasB_) return 0;
  const int* b = cornersB_;
  return pointInTriangle(px, py, b[0], b[1], b[2], b[3], b[4], b[5]);
}

Track buildTrack() {
  Track track;
  track.nodes.reserve(1441);
  int counter = 0;
  for (float t = 0; t <= kLastT; t += kStepT) {
    const float a = static_cast<float>(trackAngle(t));
    auto node = std::make_unique<TrackNode>();
    node->x = static_cast<float>(t * plat::cosDeg(a) * 10);
    node->y = static_cast<float>(t * plat::sinDeg(a) * 10);
    node->halfWidth = kHalfWidth;
    node->shade = static_cast<float>(trackShade(a));
    node->index = counter;
    ++counter;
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
