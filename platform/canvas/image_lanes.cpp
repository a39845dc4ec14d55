#include "canvas/image_lanes.h"

namespace plat {

namespace {

ImageLanes widestImageLanes() noexcept {
#if ARCADE_LANES8
  // The processor's own report, which also says whether the system keeps
  // the wide registers.
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return ImageLanes::kEight;
#endif
  return ARCADE_LANES4 ? ImageLanes::kFour : ImageLanes::kOne;
}

}  // namespace

namespace detail {

std::atomic<int> imageLanesInUse{0};

ImageLanes chooseImageLanes() noexcept {
  int unset = 0;
  imageLanesInUse.compare_exchange_strong(unset, static_cast<int>(widestImageLanes()), std::memory_order_relaxed);
  return static_cast<ImageLanes>(imageLanesInUse.load(std::memory_order_relaxed));
}

}  // namespace detail

std::vector<ImageLanes> runnableImageLanes() {
  std::vector<ImageLanes> lanes{ImageLanes::kOne};
  const ImageLanes widest = widestImageLanes();
  if (widest != ImageLanes::kOne) lanes.push_back(ImageLanes::kFour);
  if (widest == ImageLanes::kEight) lanes.push_back(ImageLanes::kEight);
  return lanes;
}

bool forceImageLanes(ImageLanes lanes) {
  for (const ImageLanes runnable : runnableImageLanes())
    if (runnable == lanes) {
      detail::imageLanesInUse.store(static_cast<int>(lanes), std::memory_order_relaxed);
      return true;
    }
  return false;
}

}  // namespace plat
