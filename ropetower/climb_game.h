// climb_game.h — the climbing game's start-up, its frame and its screens.
//
// Contract
//   StartUp() opens the window titled "Quendrill", builds the climber, reads
//   the clock once for the first time step and sets the sky colour. Frame()
//   is one whole frame without presenting: steering, camera, scenery, one
//   integration and three relaxation passes (drawing as they go), key labels,
//   the progress display and the fall and win screens; the caller presents
//   and clears. run() (ropetower.h) is StartUp() and then Frame() until
//   Escape.
//
//   Progress() is the percentage climbed for the current comY: 0 at y = 400,
//   100 at y = -2600, negative below 400, truncated toward zero; defined for
//   every comY (a blown-up rig saturates, NaN gives 0).
#pragma once

namespace ropetower {

void StartUp();
void Frame();
int Progress();

// Parts of a frame.
void UpdateCamera();
void DrawGround();
void DrawScenery();
void DrawProgress();
void DrawFallScreen();
void DrawWinScreen();

}  // namespace ropetower
