// body_table.h — the climber's constant body table and its reader.
//
// Contract
//   The table holds two sections read front to back: 11 point records
//   (x, y, mass) and then 10 constraint records (index of v1, index of v2).
//   Every value keeps the kind it was written with (integer or real); reading
//   converts it to the kind asked for (a real read as an integer truncates
//   toward zero). restore() puts the reader at the start of a section.
#pragma once

#include <cstddef>

namespace ropetower {

struct BodyValue {
  enum class Kind { Int, Real };
  Kind kind;
  int i;
  double r;
};

enum class BodySection { Points, Constraints };

inline constexpr int kBodyPoints = 11;
inline constexpr int kBodyConstraints = 10;

class BodyReader {
 public:
  void restore(BodySection section);
  float readReal();
  int readInt();

 private:
  const BodyValue& next();
  std::size_t pos_ = 0;
};

}  // namespace ropetower
