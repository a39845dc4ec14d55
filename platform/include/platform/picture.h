// picture.h — a read-only view of a finished picture (a presented frame).
//
// Contract
//   width x height pixels 0xFFRRGGBB, top row first, rows contiguous. The
//   view borrows the pixels: it is valid only during the call that hands it
//   out (a runner's onPresent).
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

class Picture {
 public:
  Picture(const std::uint32_t* pixels, int width, int height) : pixels_(pixels), width_(width), height_(height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  const std::uint32_t* pixels() const { return pixels_; }
  std::uint32_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

 private:
  const std::uint32_t* pixels_;
  int width_;
  int height_;
};

}  // namespace plat
