// disc.h — a falling disc to catch.
//
// Contract
//   A new Disc starts at a random x in [100, 700] (one random integer draw) at
//   the top of the screen. update() draws the disc centred on (x, y), lets it
//   fall 3 px and tests its picture, placed by its top-left corner at (x, y),
//   against every joined animal from the bottom up: the first hit adds
//   catchValue() to state.catchTotal and removes the disc; otherwise it is
//   removed once y passes 600. updateAll() updates every disc of state.discs,
//   front to back. Both return 0.
#pragma once

namespace stackband {

class Disc {
 public:
  float x;
  float y;

  Disc();
  virtual ~Disc() = default;

  virtual int update();
  static int updateAll();
};

// Value of one catch right now: (Spectator::countWatching() + 1) x
// (stackLevel + 1).
int catchValue();

}  // namespace stackband
