// random.h — the one random generator of a run.
//
// Contract
//   Minimal standard generator, multiplier 48271, modulus 2^31 - 1, state 4660
//   at the start of every run. real() takes two steps and gives [0, 1);
//   integer(min, max) takes exactly two steps and includes both bounds, in
//   either order.
#pragma once

#include <cstdint>

namespace plat {

class Random {
 public:
  static constexpr std::int32_t kInitialState = 4660;

  void reset() { state_ = kInitialState; }
  std::int32_t state() const { return state_; }
  std::int32_t step() noexcept;
  double real() noexcept;
  int integer(int min, int max) noexcept;

 private:
  std::int32_t state_ = kInitialState;
};

}  // namespace plat
