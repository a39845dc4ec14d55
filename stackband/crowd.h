// crowd.h — the spectators at the edges of the screen, one by one and all together.
//
// Contract
//   A new Spectator takes its place from one random integer r in [0, 160]
//   (x = r below 80, else 880 - r: left group 0..79, right group 720..800),
//   then a hop phase in [0, 359], and starts walking in (fade -40). fade:
//   -40..-1 walking in (1 px a frame toward the place), 0 standing and hopping,
//   100 down to 4 leaving (drawn fading, then removed). update() draws the
//   spectator (the right group mirrored) and, while it stands, tests it
//   against the bottom animal: a bump lowers state.bumpTally, cuts the score
//   by a tenth and starts it leaving. countWatching() is the number walking in
//   or standing; updateAll() updates every spectator of state.spectators.
#pragma once

namespace stackband {

class Spectator {
 public:
  int x;
  int hopPhase;
  int fade;

  Spectator();
  virtual ~Spectator() = default;

  static int countWatching();
  virtual int update();
  static int updateAll();
};

// The score after a bump: score x 0.9f held in double, truncated toward zero.
int bumpedScore(int score);

}  // namespace stackband
