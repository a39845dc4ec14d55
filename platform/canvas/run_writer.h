// run_writer.h — how the runs of one filled shape are written.
//
// Contract
//   withRunWriter(rgb, opacity, mode, f) calls f once with a writer(p, n)
//   that gives the run of n pixels from p what blend<Mode> gives each pixel
//   for that colour and opacity, and writes no other pixel; it calls
//   nothing when no pixel would change. A colour that covers what lies
//   beneath is stored as one word (fillRun), with 32-byte stores for long
//   runs where imageLanes() allows eight pixels at a time (fillRunWide,
//   AVX2); the others blend (RunBlend).
#pragma once

#include <cstdint>

#include "canvas/blend.h"
#include "canvas/image_lanes.h"
#include "canvas/pixel_lanes.h"

namespace plat {

#if ARCADE_LANES8
// The run of n >= 8 pixels from p filled with the word in every lane of
// word (fillWord), by 32-byte stores.
void fillRunWide(std::uint32_t* p, int n, __m128i word) noexcept;
#endif

// Stores one word into runs; made once for all the runs of a shape.
class RunFill {
 public:
  explicit RunFill(std::uint32_t value) noexcept
      : word_(fillWord(value))
#if ARCADE_LANES8
        ,
        wide_(imageLanes() == ImageLanes::kEight)
#endif
  {
  }

  ARCADE_INLINE void operator()(std::uint32_t* p, int n) const {
#if ARCADE_LANES8
    // Short runs keep the inline stores and spare the call.
    constexpr int kWideFrom = 32;
    if (wide_ && n >= kWideFrom) return fillRunWide(p, n, word_);
#endif
    fillRun(p, n, word_);
  }

 private:
  decltype(fillWord(0)) word_;
#if ARCADE_LANES8
  bool wide_;
#endif
};

template <class F>
void withRunWriter(std::uint32_t rgb, std::uint32_t opacity, int mode, F&& f) {
  mode = normalizeBlend(mode);
  if (blendIsNoop(opacity, mode)) return;
  if (mode == kBlendOpaque || mode == kBlendAlphaTest || (mode == kBlendAlpha && opacity == 255)) {
    f(RunFill(0xFF000000u | rgb));
    return;
  }
  withBlendMode(mode, [&](auto blendMode) {
    constexpr int M = decltype(blendMode)::value;
    f(RunBlend<M>(rgb, opacity));
  });
}

}  // namespace plat
