// animal.h — one animal of the stack.
//
// Contract
//   An animal is drawn once from rectangles into its own picture (makeImage)
//   and from then on drawn from that picture, its handle at (x, y). The
//   joined animals form a chain from state.bottomAnimal upward through above;
//   below points back down. An animal above the bottom one follows the one
//   below it a frame late and leans back against the motion; the bottom one
//   is steered with the arrow keys. joinNextAnimal() lets the next waiting
//   animal climb on top. Every operation returns 0, as the rules say.
//
//   below/above do not own: the game state (bottomAnimal, waitingAnimals)
//   owns all four animals for the whole run.
#pragma once

#include "platform/platform.h"

namespace stackband {

class Animal {
 public:
  float x = 0;  // handle position
  float y = 0;  // middle of the body's height; fixed after set-up
  int bodyWidth = 0;
  int bodyHeight = 0;
  int legLength = 0;
  int color = 0;    // R * 65536 + G * 256 + B
  float speed = 0;  // px a frame; only the bottom animal's is used
  plat::ImageRef image;
  Animal* below = nullptr;
  Animal* above = nullptr;

  virtual ~Animal() = default;

  // Draws the animal on a cleared back buffer at (x, y) and grabs it into
  // image; withLeftLeg 0 leaves out the left leg.
  virtual int makeImage(int withLeftLeg);
  // Draws this animal and every animal above it, the top one first.
  virtual int draw();
  // Moves this animal and every animal above it by one frame.
  virtual int update();
  // The next waiting animal joins the top of the stack (no-op once all three
  // have joined).
  virtual int joinNextAnimal();
};

// Steering constants, single precision as the rules give them.
constexpr float kBrake = 0.98f;
constexpr float kAccel = 0.04f;
constexpr float kBrakeAbove = 0.5f;
constexpr float kMaxSpeed = 5.0f;
constexpr float kRightBound = 850.0f;
constexpr float kLeftBound = -50.0f;
constexpr float kLean = 6.0f;

}  // namespace stackband
