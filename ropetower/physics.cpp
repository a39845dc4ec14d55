#include "physics.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

namespace ropetower {

// ---- MassPoint ---------------------------------------------------------------

MassPointRef MassPoint::create() {
  auto point = std::make_shared<MassPoint>();
  state.pointList.add(point);
  point->freedom = 1;
  return point;
}

void MassPoint::integrate(float timeStep) {
  const float previousX = x;
  const float previousY = y;
  const float free = static_cast<float>(freedom);
  x = x + ((x - oldX) + accelerationX * timeStep * timeStep) * free;
  // The lift is per step, not per unit of time: it does not scale with the step.
  y = y + ((y - oldY) + accelerationY * timeStep * timeStep - 0.06f / mass) * free;
  if (y > kGroundY) {
    y = kGroundY;
    // Only the fall itself forgets the keys, so that a key pressed on the
    // fall screen (R) is not lost on the frames after it.
    if (state.fallen == 0) plat::flushKeys();
    state.fallen = 1;
  }
  oldX = previousX;
  oldY = previousY;
  plat::plot(x, y);
}

void MassPoint::setPosition(float newX, float newY) {
  oldX = newX - (x - oldX);
  oldY = newY - (y - oldY);
  x = newX;
  y = newY;
}

void MassPoint::integrateAll() {
  const float timeStep = frameTimeStep(state.lastTime, plat::millisecs());
  state.timeStep = timeStep;
  state.pointList.forEach([timeStep](const MassPointRef& point) { point->integrate(timeStep); });
  state.lastTime = plat::millisecs();
}

// ---- Constraint --------------------------------------------------------------

ConstraintRef Constraint::create() {
  auto constraint = std::make_shared<Constraint>();
  state.constraintList.add(constraint);
  return constraint;
}

void Constraint::relax() {
  const float error = distance(first->x, first->y, second->x, second->y) - restLength;
  if (const auto along = direction(first->x, first->y, second->x, second->y)) {
    // Each end takes half of the correction, whatever the other end's freedom.
    first->x += along->x * error * 0.5f * static_cast<float>(first->freedom);
    first->y += along->y * error * 0.5f * static_cast<float>(first->freedom);
    second->x -= along->x * error * 0.5f * static_cast<float>(second->freedom);
    second->y -= along->y * error * 0.5f * static_cast<float>(second->freedom);
  }
  draw();
}

int Constraint::barGrey() const {
  const auto& points = state.points;
  if (second == points[0] || second == points[1] || second == points[2] || second == points[3]) return 135;
  if (first == points[6]) return 150;
  return 165;
}

float Constraint::barWidth() const {
  float width = (first->mass + second->mass) * 2;
  if (first == state.points[6]) width *= 2;
  return width;
}

void Constraint::draw() {
  const int grey = barGrey();
  plat::setColor(grey, grey, grey);
  const float width = barWidth();
  const float length = distance(first->x, first->y, second->x, second->y);
  // The rectangle hangs from the middle of its top edge at the second end and
  // its height axis is turned toward the first.
  const auto angle = static_cast<float>(plat::atan2Deg(second->y - first->y, second->x - first->x));
  plat::setHandle(width / 2, 0);
  plat::setRotation(angle + 90.0f);
  plat::fillRect(second->x, second->y, width, length);
  plat::setRotation(0);
  plat::setHandle(0, 0);
}

void Constraint::relaxAll() {
  state.constraintList.forEach([](const ConstraintRef& constraint) { constraint->relax(); });
}

// ---- helpers -----------------------------------------------------------------

float frameTimeStep(std::int32_t last, std::int32_t now) {
  // Time only runs forward: a reading more than 2^31 ms on is still a gap,
  // however millisBetween's signed view would read it.
  const auto elapsed = static_cast<std::uint32_t>(plat::millisBetween(last, now));
  return static_cast<float>(std::min(elapsed, kMaxFrameMillis)) / 16.0f;
}

float distance(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

std::optional<Direction> direction(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float sum = std::fabs(dx) + std::fabs(dy);
  if (sum == 0) return std::nullopt;
  return Direction{dx / sum, dy / sum};
}

}  // namespace ropetower
