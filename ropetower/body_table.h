// body_table.h — the climber's constant body table and its reader.
//
// Contract
//   The table holds two sections read front to back: 11 point records
//   (x, y, mass) and then 10 constraint records (index of the first end,
//   index of the second).
//   Every value keeps the kind it was written with (integer or real); reading
//   converts it to the kind asked for (a real read as an integer truncates
//   toward zero). seek() puts the reader at the start of a section.
#pragma once

#include <cstddef>

namespace ropetower {

struct BodyValue {
  enum class Kind { kInteger, kReal };
  Kind kind;
  int integer;
  double real;
};

enum class BodySection { kPoints, kConstraints };

inline constexpr int kBodyPoints = 11;
inline constexpr int kBodyConstraints = 10;

class BodyReader {
 public:
  void seek(BodySection section);
  float readReal();
  int readInt();

 private:
  const BodyValue& next();
  std::size_t position_ = 0;
};

}  // namespace ropetower
