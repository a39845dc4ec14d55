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

void Lift(TV& limb, float step) {
  // Only y moves, not oy: the lift also becomes upward velocity.
  limb.y -= step;
  limb.f = 1;
}

void BalanceHead() {
  TV& head = *points[kHead];
  const TV& chest = *points[kChest];
  const TV& hip = *points[kHip];
  // Directions head->chest and chest->hip, 0..360 (90 = straight down); the
  // two are compared as plain numbers, without wrapping at 0 / 360.
  auto a1 = static_cast<float>(plat::atan2Deg(head.y - chest.y, head.x - chest.x) + 180);
  const auto a2 = static_cast<float>(plat::atan2Deg(chest.y - hip.y, chest.x - hip.x) + 180);
  const float len = Distance(head.x, head.y, chest.x, chest.y);
  if (a1 > a2 + kNeckFreedom) a1 = a1 - (a1 - (a2 + kNeckFreedom)) / kNeckPull;
  if (a1 < a2 - kNeckFreedom) a1 = a1 - (a1 - (a2 - kNeckFreedom)) / kNeckPull;
  head.SetPos(static_cast<float>(chest.x + plat::cosDeg(a1 - 180) * len),
              static_cast<float>(chest.y + plat::sinDeg(a1 - 180) * len));
}

}  // namespace

void ResetGame() {
  // Constraints go first: they hold the old points.
  constraintList = {};
  points = {};
  pointList = {};
  BuildBody();
  limbs = {points[3], points[7], points[0], points[9]};
}

void BuildBody() {
  BodyReader reader;
  reader.restore(BodySection::Points);
  for (int i = 0; i < kBodyPoints; ++i) {
    TVRef p = TV::New();
    p->x = reader.readReal();
    p->y = reader.readReal();
    p->m = reader.readReal();
    p->ox = p->x;
    p->oy = p->y;
    // The head alone floats: the lift holds it up.
    if (i != kHead) p->ya = 0.1f;
    points[static_cast<std::size_t>(i)] = p;
  }
  reader.restore(BodySection::Constraints);
  for (int k = 0; k < kBodyConstraints; ++k) {
    TCRef c = TC::New();
    const int a = reader.readInt();
    const int b = reader.readInt();
    c->v1 = points.at(static_cast<std::size_t>(a));
    c->v2 = points.at(static_cast<std::size_t>(b));
    c->l = Distance(c->v1->x, c->v1->y, c->v2->x, c->v2->y);
  }
}

void ControlLimbs() {
  int count = 0;
  for (const TVRef& limb : limbs) {
    if (static_cast<float>(hairX) < limb->x && limb->x < static_cast<float>(hairX + hairW)) {
      limb->f = 0;
      ++count;
    }
  }
  // The feet hold only while a hand does.
  if (limbs[2]->f != 0 && limbs[3]->f != 0) {
    limbs[0]->f = 1;
    limbs[1]->f = 1;
  }
  if (count >= 2) {
    if (plat::keyDown(plat::kKeyD)) Lift(*limbs[2], kHandStep);
    if (plat::keyDown(plat::kKeyF)) Lift(*limbs[3], kHandStep);
    if (plat::keyDown(plat::kKeyO)) Lift(*limbs[0], kFootStep);
    if (plat::keyDown(plat::kKeyP)) Lift(*limbs[1], kFootStep);
  }
  BalanceHead();
}

void DrawLimbLabels() {
  plat::setColor(0, 200, 200);
  plat::drawText("[O]", limbs[0]->x, limbs[0]->y);
  plat::drawText("[P]", limbs[1]->x, limbs[1]->y);
  plat::drawText("[D]", limbs[2]->x, limbs[2]->y);
  plat::drawText("[F]", limbs[3]->x, limbs[3]->y);
}

}  // namespace ropetower
