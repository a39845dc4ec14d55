// physics.h — mass points, distance constraints and their registries.
//
// Contract
//   TV is a point moved by position-based Verlet integration: its velocity is
//   (x - ox, y - oy) per step, f = 1 leaves it free and f = 0 pins it (every
//   displacement from integration or relaxation is multiplied by f). Besides
//   gravity (ya) every point feels a lift of 0.06 / m per step that is not
//   scaled by the time step. A point ending a step below the ground line
//   (y > 500) is put back on it and sets `fallen`; the first such step also
//   flushes the keyboard.
//
//   TC keeps two points at its rest length l, moving each end by half the
//   error along a direction normalised by |dx| + |dy| (so a diagonal is
//   corrected by only about 0.707 of the error per pass); ends that coincide
//   have no direction and stay where they are. Every relaxation draws the bar.
//
//   New() constructs, registers the object in pointList / constraintList and
//   returns it; UpdateAll() walks the registry front to back. Points are
//   plotted and bars drawn through the platform, so these need a running game.
#pragma once

#include <cstdint>
#include <optional>

#include "climb_state.h"

namespace ropetower {

class TV {
 public:
  float x = 0;
  float y = 0;
  float xa = 0;
  float ya = 0;
  float ox = 0;
  float oy = 0;
  float m = 0;
  std::int32_t f = 0;

  // A point at rest at (0, 0), appended to pointList, then made free.
  static TVRef New();
  virtual ~TV() = default;

  // One integration step of length t (1 = 16 ms), the fall test, the plot.
  virtual void Update(float t);
  // Moves the point to (nx, ny) keeping its velocity, pinned or not.
  virtual void SetPos(float nx, float ny);

  // Takes the time step from the clock and integrates every registered point.
  static void UpdateAll();
};

class TC {
 public:
  TVRef v1;
  TVRef v2;
  float l = 0;

  // An empty constraint appended to constraintList.
  static TCRef New();
  virtual ~TC() = default;

  // One relaxation toward the rest length, then Draw().
  virtual void Update();
  // The limb bar between the two ends, in its thickness and grey.
  virtual void Draw();
  // Grey level of the bar: darker for the left limbs (ending in points 0..3),
  // middle for the head (starting at point 6), light for the rest.
  int BarGrey() const;
  // Thickness of the bar: twice the two masses, doubled again for the head.
  float BarWidth() const;

  // One relaxation pass over every registered constraint.
  static void UpdateAll();
};

struct Dir {
  float nx;
  float ny;
};

// Euclidean distance; the square root is taken in double and narrowed.
float Distance(float x1, float y1, float x2, float y2);
// (dx, dy) / (|dx| + |dy|); nothing when the two points coincide.
std::optional<Dir> Direction(float x1, float y1, float x2, float y2);

// The ground line: a point may not end a step below it.
inline constexpr float kGroundY = 500;

}  // namespace ropetower
