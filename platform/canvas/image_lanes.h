// image_lanes.h — how many pixels at a time the bilinear image runs take,
// and whether rows of whole texels take eight: the widest loop the build
// holds and the processor runs, or one a test picks.
//
// Contract
//   ARCADE_LANES8 is 1 where the build holds the eight-pixel loops (AVX2):
//   x86-64 builds with the four-pixel lanes, compiled by GCC or Clang; never
//   the browser's (its WebAssembly has no such instructions) nor the
//   portable one. Those loops are compiled for AVX2 function by function and
//   run only where the processor reports AVX2 itself.
//   imageLanes() is the widest width that can run here (ImageLanes::kEight,
//   kFour or kOne), unless forceImageLanes chose another that can run;
//   runnableImageLanes() lists every width that can run, narrowest first.
//   Every width draws the very same pixels: the choice is speed alone.
#pragma once

#include <atomic>
#include <vector>

#include "canvas/pixel_lanes.h"

#if ARCADE_LANES4 && defined(__x86_64__) && !defined(__EMSCRIPTEN__) && (defined(__GNUC__) || defined(__clang__))
#define ARCADE_LANES8 1
#else
#define ARCADE_LANES8 0
#endif

namespace plat {

enum class ImageLanes { kOne = 1, kFour = 4, kEight = 8 };

std::vector<ImageLanes> runnableImageLanes();
// False, changing nothing, for a width that cannot run here.
bool forceImageLanes(ImageLanes lanes);

namespace detail {
// 0 until the first drawing looks at the processor.
extern std::atomic<int> imageLanesInUse;
// Looks at the processor without allocating: drawing never throws.
ImageLanes chooseImageLanes() noexcept;
}  // namespace detail

inline ImageLanes imageLanes() noexcept {
  const int lanes = detail::imageLanesInUse.load(std::memory_order_relaxed);
  return lanes != 0 ? static_cast<ImageLanes>(lanes) : detail::chooseImageLanes();
}

}  // namespace plat
