// zuschauer.h — a spectator at the edge of the screen.
//
// Contract
//   A new Zuschauer takes its place from one random integer r in [0, 160]
//   (x = r below 80, else 880 - r: left group 0..79, right group 720..800),
//   then a hop phase in [0, 359], and starts walking in (fade -40). fade:
//   -40..-1 walking in (1 px a frame toward the place), 0 standing and hopping,
//   100 down to 4 leaving (drawn fading, then removed). update() draws the
//   spectator (the right group mirrored) and, while it stands, tests it
//   against the bottom animal: a bump lowers bump_tally, cuts the score by a
//   tenth and starts it leaving. count() is the number walking in or
//   standing; updateall() updates every spectator of zuschauer_list.
#pragma once

namespace stackband {

class Zuschauer {
 public:
  int x;
  int phase;
  int fade;

  Zuschauer();
  virtual ~Zuschauer() = default;

  static int count();
  virtual int update();
  static int updateall();
};

// The score after a bump: score x 0.9f held in double, truncated toward zero.
int bumped_score(int score);

}  // namespace stackband
