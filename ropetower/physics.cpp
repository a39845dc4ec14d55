#include "physics.h"

#include <cmath>

#include "platform/platform.h"

namespace ropetower {

// ---- TV ------------------------------------------------------------------

TVRef TV::New() {
  auto point = std::make_shared<TV>();
  pointList.add(point);
  point->f = 1;
  return point;
}

void TV::Update(float t) {
  const float rx = x;
  const float ry = y;
  const float free = static_cast<float>(f);
  x = x + ((x - ox) + xa * t * t) * free;
  // The lift is per step, not per unit of time: it does not scale with t.
  y = y + ((y - oy) + ya * t * t - 0.06f / m) * free;
  if (y > kGroundY) {
    y = kGroundY;
    // Only the fall itself forgets the keys, so that a key pressed on the
    // fall screen (R) is not lost on the frames after it.
    if (fallen == 0) plat::flushKeys();
    fallen = 1;
  }
  ox = rx;
  oy = ry;
  plat::plot(x, y);
}

void TV::SetPos(float nx, float ny) {
  ox = nx - (x - ox);
  oy = ny - (y - oy);
  x = nx;
  y = ny;
}

void TV::UpdateAll() {
  // The clock is 32 bits and wraps; the difference is taken the same way so
  // that a wrap between two frames still gives the elapsed time.
  const auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(plat::millisecs()) -
                                                 static_cast<std::uint32_t>(lastTime));
  const float t = static_cast<float>(elapsed) / 16.0f;
  lastT = t;
  pointList.forEach([t](const TVRef& point) { point->Update(t); });
  lastTime = plat::millisecs();
}

// ---- TC ------------------------------------------------------------------

TCRef TC::New() {
  auto constraint = std::make_shared<TC>();
  constraintList.add(constraint);
  return constraint;
}

void TC::Update() {
  const float d = Distance(v1->x, v1->y, v2->x, v2->y) - l;
  if (const auto dir = Direction(v1->x, v1->y, v2->x, v2->y)) {
    // Each end takes half of the correction, whatever the other end's f.
    v1->x += dir->nx * d * 0.5f * static_cast<float>(v1->f);
    v1->y += dir->ny * d * 0.5f * static_cast<float>(v1->f);
    v2->x -= dir->nx * d * 0.5f * static_cast<float>(v2->f);
    v2->y -= dir->ny * d * 0.5f * static_cast<float>(v2->f);
  }
  Draw();
}

int TC::BarGrey() const {
  if (v2 == points[0] || v2 == points[1] || v2 == points[2] || v2 == points[3]) return 135;
  if (v1 == points[6]) return 150;
  return 165;
}

float TC::BarWidth() const {
  float w = (v1->m + v2->m) * 2;
  if (v1 == points[6]) w *= 2;
  return w;
}

void TC::Draw() {
  const int grey = BarGrey();
  plat::setColor(grey, grey, grey);
  const float w = BarWidth();
  const float len = Distance(v1->x, v1->y, v2->x, v2->y);
  // The rectangle hangs from the middle of its top edge at v2 and its height
  // axis is turned toward v1.
  const auto a = static_cast<float>(plat::atan2Deg(v2->y - v1->y, v2->x - v1->x));
  plat::setHandle(w / 2, 0);
  plat::setRotation(a + 90.0f);
  plat::fillRect(v2->x, v2->y, w, len);
  plat::setRotation(0);
  plat::setHandle(0, 0);
}

void TC::UpdateAll() {
  constraintList.forEach([](const TCRef& constraint) { constraint->Update(); });
}

// ---- helpers ---------------------------------------------------------------

float Distance(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

std::optional<Dir> Direction(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float s = std::fabs(dx) + std::fabs(dy);
  if (s == 0) return std::nullopt;
  return Dir{dx / s, dy / s};
}

}  // namespace ropetower
