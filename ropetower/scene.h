// scene.h — what a frame shows around the climber: the camera, the ground,
// the tower with the princess and her hair, the progress and the two screens.
//
// Contract
//   measureBodyCentre() sets state.bodyCentreX/Y to the mean of the 11 body
//   points (a fixed divisor of 11; empty entries add nothing). drawScenery()
//   draws the ground at the camera's height, then sets the drawing origin so
//   that the body's centre lands on the screen centre and draws the tower,
//   the princess and her hair; the hair's colour stays in force.
//
//   progress() is the percentage climbed for the current bodyCentreY: 0 at
//   y = 400, 100 at y = -2600, negative below 400, truncated toward zero;
//   defined for every bodyCentreY (a blown-up rig saturates, NaN gives 0).
//   drawProgress() shows it in the top-left corner; drawFallScreen() and
//   drawWinScreen() draw their texts over the frame.
#pragma once

namespace ropetower {

void measureBodyCentre();
int progress();

void drawGround();
void drawScenery();
void drawProgress();
void drawFallScreen();
void drawWinScreen();

}  // namespace ropetower
