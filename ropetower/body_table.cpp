#include "body_table.h"

#include <array>
#include <stdexcept>

#include "platform/platform.h"

namespace ropetower {

namespace {

constexpr BodyValue whole(int value) { return {BodyValue::Kind::kInteger, value, 0}; }
constexpr BodyValue real(double value) { return {BodyValue::Kind::kReal, 0, value}; }

// Points in index order: x, y, mass. Screen left and right as in the
// starting pose.
constexpr std::size_t kPointSectionStart = 0;
constexpr std::size_t kConstraintSectionStart = 3 * kBodyPoints;

constexpr std::array<BodyValue, 3 * kBodyPoints + 2 * kBodyConstraints> kBodyTable = {
    whole(310), whole(250), whole(1),   // 0 left hand
    whole(350), whole(250), real(1.5),  // 1 left elbow
    whole(370), whole(330), whole(2),   // 2 left knee
    whole(370), whole(380), real(1.5),  // 3 left foot
    whole(390), whole(250), whole(5),   // 4 chest
    whole(390), whole(300), whole(5),   // 5 hip
    whole(390), whole(220), real(1.5),  // 6 head
    whole(410), whole(380), real(1.5),  // 7 right foot
    whole(410), whole(330), whole(2),   // 8 right knee
    whole(470), whole(250), whole(1),   // 9 right hand
    whole(430), whole(250), real(1.5),  // 10 right elbow
    // Constraints in list order: index of the first end, of the second.
    whole(1), whole(0),   // left forearm
    whole(4), whole(1),   // left upper arm
    whole(5), whole(2),   // left thigh
    whole(2), whole(3),   // left shin
    whole(5), whole(4),   // torso
    whole(6), whole(4),   // head
    whole(9), whole(10),  // right forearm
    whole(10), whole(4),  // right upper arm
    whole(8), whole(7),   // right shin
    whole(8), whole(5),   // right thigh
};

}  // namespace

void BodyReader::seek(BodySection section) {
  position_ = section == BodySection::kPoints ? kPointSectionStart : kConstraintSectionStart;
}

const BodyValue& BodyReader::next() {
  // The table is constant and read by count; running past it is a bug here.
  if (position_ >= kBodyTable.size()) throw std::logic_error("body table read past its end");
  return kBodyTable[position_++];
}

float BodyReader::readReal() {
  const BodyValue& value = next();
  return value.kind == BodyValue::Kind::kInteger ? static_cast<float>(value.integer) : static_cast<float>(value.real);
}

int BodyReader::readInt() {
  const BodyValue& value = next();
  return value.kind == BodyValue::Kind::kInteger ? value.integer : plat::toInt(value.real);
}

}  // namespace ropetower
