#include "body_table.h"

#include <array>
#include <stdexcept>

#include "platform/platform.h"

namespace ropetower {

namespace {

constexpr BodyValue I(int v) { return {BodyValue::Kind::Int, v, 0}; }
constexpr BodyValue R(double v) { return {BodyValue::Kind::Real, 0, v}; }

// Points in index order: x, y, mass. Screen left and right as in the
// starting pose.
constexpr std::size_t kPointsStart = 0;
constexpr std::size_t kConstraintsStart = 3 * kBodyPoints;

constexpr std::array<BodyValue, 3 * kBodyPoints + 2 * kBodyConstraints> kBody = {
    I(310), I(250), I(1),    // 0 left hand
    I(350), I(250), R(1.5),  // 1 left elbow
    I(370), I(330), I(2),    // 2 left knee
    I(370), I(380), R(1.5),  // 3 left foot
    I(390), I(250), I(5),    // 4 chest
    I(390), I(300), I(5),    // 5 hip
    I(390), I(220), R(1.5),  // 6 head
    I(410), I(380), R(1.5),  // 7 right foot
    I(410), I(330), I(2),    // 8 right knee
    I(470), I(250), I(1),    // 9 right hand
    I(430), I(250), R(1.5),  // 10 right elbow
    // Constraints in list order: v1, v2.
    I(1), I(0),   // left forearm
    I(4), I(1),   // left upper arm
    I(5), I(2),   // left thigh
    I(2), I(3),   // left shin
    I(5), I(4),   // torso
    I(6), I(4),   // head
    I(9), I(10),  // right forearm
    I(10), I(4),  // right upper arm
    I(8), I(7),   // right shin
    I(8), I(5),   // right thigh
};

}  // namespace

void BodyReader::restore(BodySection section) {
  pos_ = section == BodySection::Points ? kPointsStart : kConstraintsStart;
}

const BodyValue& BodyReader::next() {
  // The table is constant and read by count; running past it is a bug here.
  if (pos_ >= kBody.size()) throw std::logic_error("body table read past its end");
  return kBody[pos_++];
}

float BodyReader::readReal() {
  const BodyValue& v = next();
  return v.kind == BodyValue::Kind::Int ? static_cast<float>(v.i) : static_cast<float>(v.r);
}

int BodyReader::readInt() {
  const BodyValue& v = next();
  return v.kind == BodyValue::Kind::Int ? v.i : plat::toInt(v.r);
}

}  // namespace ropetower
