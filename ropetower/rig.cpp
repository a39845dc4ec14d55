#include "rig.h"

#include "body_table.h"
#include "physics.h"
#include "platform/platform.h"

namespace ropetower {

namespace {

constexpr int kHead = 6;
constexpr int kChest = 4;
constexpr int kHip = 5;

// Per-frame lift of a held key: hands reach further than feet.
constexpr float kHandStep = 0.7f;
constexpr float kFootStep = 0.25f;

// How far the neck may lean off the torso line before it is pulled back, and
// the share of the excess removed per frame.
constexpr float kNeckFreedom = 45;
constexpr float kNeckPull = 10;

void lift(MassPoint& limbEnd, float step) {
  // Only y moves, not oldY: the lift also becomes upward velocity.
  limbEnd.y -= step;
  limbEnd.freedom = 1;
}

void balanceHead() {
  MassPoint& head = *state.points[kHead];
  const MassPoint& chest = *state.points[kChest];
  const MassPoint& hip = *state.points[kHip];
  // Directions head->chest and chest->hip, 0..360 (90 = straight down); the
  // two are compared as plain numbers, without wrapping at 0 / 360.
  auto neckAngle = static_cast<float>(plat::atan2Deg(head.y - chest.y, head.x - chest.x) + 180);
  const auto torsoAngle = static_cast<float>(plat::atan2Deg(chest.y - hip.y, chest.x - hip.x) + 180);
  const float neckLength = distance(head.x, head.y, chest.x, chest.y);
  if (neckAngle > torsoAngle + kNeckFreedom)
    neckAngle = neckAngle - (neckAngle - (torsoAngle + kNeckFreedom)) / kNeckPull;
  if (neckAngle < torsoAngle - kNeckFreedom)
    neckAngle = neckAngle - (neckAngle - (torsoAngle - kNeckFreedom)) / kNeckPull;
  head.setPosition(static_cast<float>(chest.x + plat::cosDeg(neckAngle - 180) * neckLength),
                   static_cast<float>(chest.y + plat::sinDeg(neckAngle - 180) * neckLength));
}

}  // namespace

void resetClimber() {
  // Constraints go first: they hold the old points.
  state.constraintList = {};
  state.points = {};
  state.pointList = {};
  buildBody();
  state.limbEnds = {state.points[3], state.points[7], state.points[0], state.points[9]};
}

void buildBody() {
  BodyReader reader;
  reader.seek(BodySection::kPoints);
  for (int i = 0; i < kBodyPoints; ++i) {
    MassPointRef point = MassPoint::create();
    point->x = reader.readReal();
    point->y = reader.readReal();
    point->mass = reader.readReal();
    point->oldX = point->x;
    point->oldY = point->y;
    // The head alone floats: the lift holds it up.
    if (i != kHead) point->accelerationY = 0.1f;
    state.points[static_cast<std::size_t>(i)] = point;
  }
  reader.seek(BodySection::kConstraints);
  for (int k = 0; k < kBodyConstraints; ++k) {
    ConstraintRef constraint = Constraint::create();
    const int firstIndex = reader.readInt();
    const int secondIndex = reader.readInt();
    constraint->first = state.points.at(static_cast<std::size_t>(firstIndex));
    constraint->second = state.points.at(static_cast<std::size_t>(secondIndex));
    const MassPoint& first = *constraint->first;
    const MassPoint& second = *constraint->second;
    constraint->restLength = distance(first.x, first.y, second.x, second.y);
  }
}

void steerLimbs() {
  auto& limbEnds = state.limbEnds;
  int holding = 0;
  for (const MassPointRef& limbEnd : limbEnds) {
    if (static_cast<float>(kHairLeft) < limbEnd->x && limbEnd->x < static_cast<float>(kHairLeft + kHairWidth)) {
      limbEnd->freedom = 0;
      ++holding;
    }
  }
  // The feet hold only while a hand does.
  if (limbEnds[2]->freedom != 0 && limbEnds[3]->freedom != 0) {
    limbEnds[0]->freedom = 1;
    limbEnds[1]->freedom = 1;
  }
  if (holding >= 2) {
    if (plat::keyDown(plat::kKeyD)) lift(*limbEnds[2], kHandStep);
    if (plat::keyDown(plat::kKeyF)) lift(*limbEnds[3], kHandStep);
    if (plat::keyDown(plat::kKeyO)) lift(*limbEnds[0], kFootStep);
    if (plat::keyDown(plat::kKeyP)) lift(*limbEnds[1], kFootStep);
  }
  balanceHead();
}

void drawLimbLabels() {
  const auto& limbEnds = state.limbEnds;
  plat::setColor(0, 200, 200);
  plat::drawText("[O]", limbEnds[0]->x, limbEnds[0]->y);
  plat::drawText("[P]", limbEnds[1]->x, limbEnds[1]->y);
  plat::drawText("[D]", limbEnds[2]->x, limbEnds[2]->y);
  plat::drawText("[F]", limbEnds[3]->x, limbEnds[3]->y);
}

}  // namespace ropetower
