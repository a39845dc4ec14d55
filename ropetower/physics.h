// physics.h — mass points, distance constraints and their registries.
//
// Contract
//   MassPoint is a point moved by position-based Verlet integration: its
//   velocity is (x - oldX, y - oldY) per step, freedom = 1 leaves it free and
//   freedom = 0 pins it (every displacement from integration or relaxation is
//   multiplied by it). Besides gravity (accelerationY) every point feels a
//   lift of 0.06 / mass per step that is not scaled by the time step. A point
//   ending a step below the ground line (y > 500) is put back on it and sets
//   `fallen`; the first such step also flushes the keyboard.
//
//   Constraint keeps two points at its rest length, moving each end by half
//   the error along a direction normalised by |dx| + |dy| (so a diagonal is
//   corrected by only about 0.707 of the error per pass); ends that coincide
//   have no direction and stay where they are. Every relaxation draws the bar.
//
//   create() constructs, registers the object in state.pointList /
//   state.constraintList and returns it; integrateAll() and relaxAll() walk
//   the registry front to back. Points are plotted and bars drawn through the
//   platform, so these need a running game.
#pragma once

#include <cstdint>
#include <optional>

#include "climb_state.h"

namespace ropetower {

class MassPoint {
 public:
  float x = 0;
  float y = 0;
  float accelerationX = 0;
  float accelerationY = 0;
  float oldX = 0;
  float oldY = 0;
  float mass = 0;
  std::int32_t freedom = 0;

  // A point at rest at (0, 0), appended to state.pointList, then made free.
  static MassPointRef create();
  virtual ~MassPoint() = default;

  // One integration step of length timeStep (1 = 16 ms), the fall test, the plot.
  virtual void integrate(float timeStep);
  // Moves the point to (newX, newY) keeping its velocity, pinned or not.
  virtual void setPosition(float newX, float newY);

  // Takes the time step from the clock (frameTimeStep) and integrates every
  // registered point.
  static void integrateAll();
};

class Constraint {
 public:
  MassPointRef first;
  MassPointRef second;
  float restLength = 0;

  // An empty constraint appended to state.constraintList.
  static ConstraintRef create();
  virtual ~Constraint() = default;

  // One relaxation toward the rest length, then draw().
  virtual void relax();
  // The limb bar between the two ends, in its thickness and grey.
  virtual void draw();
  // Grey level of the bar: darker for the left limbs (ending in points 0..3),
  // middle for the head (starting at point 6), light for the rest.
  int barGrey() const;
  // Thickness of the bar: twice the two masses, doubled again for the head.
  float barWidth() const;

  // One relaxation pass over every registered constraint.
  static void relaxAll();
};

struct Direction {
  float x;
  float y;
};

// Euclidean distance; the square root is taken in double and narrowed.
float distance(float x1, float y1, float x2, float y2);
// (dx, dy) / (|dx| + |dy|); nothing when the two points coincide.
std::optional<Direction> direction(float x1, float y1, float x2, float y2);

// The ground line: a point may not end a step below it.
inline constexpr float kGroundY = 500;

// The longest time one frame may integrate. Gravity moves a point by
// 0.1 * t * t per step while a held key lifts a hand by a fixed 0.7 per frame,
// so beyond t = sqrt(7) (42 ms) one frame's fall outweighs a hand's reach;
// 40 ms (t = 2.5) stays below that and above every normal frame (16-17 ms at
// 60 Hz, 33-34 ms at 30 Hz), which therefore integrates as before. A longer
// gap (a stall, a slow first frame, a dragged window) is played as 40 ms: the
// game slows down for that frame instead of dropping the climber.
inline constexpr std::uint32_t kMaxFrameMillis = 40;

// The time step of a frame from the clock reading `last` to `now`: the elapsed
// milliseconds over 16 (1 = 16 ms), at most kMaxFrameMillis / 16. The 32-bit
// clock may wrap in between; the elapsed time is taken modulo 2^32.
float frameTimeStep(std::int32_t last, std::int32_t now);

}  // namespace ropetower
