// turn.h — the cosine and sine of a drawing's rotation.
//
// Contract
//   turnOf(degrees) gives {cosDeg(degrees), sinDeg(degrees)}, bit for bit.
//   Whole angles (what the games turn their sprites by) come from a table of
//   the 360 whole degrees made once, as every drawn sprite would otherwise
//   pay two exact reductions and series; any other angle is computed.
#pragma once

namespace plat {

struct Turn {
  double cos, sin;
};

Turn turnOf(double degrees) noexcept;

}  // namespace plat
