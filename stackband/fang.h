// fang.h — a falling disc to catch.
//
// Contract
//   A new Fang starts at a random x in [100, 700] (one random integer draw) at
//   the top of the screen. update() draws the disc centred on (x, y), lets it
//   fall 3 px and tests its picture, placed by its top-left corner at (x, y),
//   against every joined animal from the bottom up: the first hit adds
//   (Zuschauer::count() + 1) x (stack_level + 1) to catch_total and removes
//   the target; otherwise it is removed once y passes 600. updateall() updates
//   every target of fang_list, front to back. Both return 0.
#pragma once

namespace stackband {

class Fang {
 public:
  float x;
  float y;

  Fang();
  virtual ~Fang() = default;

  virtual int update();
  static int updateall();
};

// Value of one catch right now.
int catch_value();

}  // namespace stackband
