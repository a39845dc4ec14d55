// canvas.h — the back buffer and everything that draws into it.
//
// Contract
//   A Canvas is width x height pixels 0xFFRRGGBB, top row first, plus the
//   drawing state. It knows nothing of windows. Every operation places its
//   drawing by the placement rule (draw_state.h), covers the pixels whose
//   centres lie inside (top-left tie rule), clips to the buffer before it
//   touches a pixel, and writes through the blend of blend.h. No input, however
//   large, negative or not a number, writes outside the buffer. A canvas of
//   size 0 x 0 draws nothing. Operations allocate nothing per call.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "canvas/draw_state.h"
#include "platform/image.h"
#include "platform/picture.h"

namespace plat {

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height) { resize(width, height); }

  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t* pixels() { return pixels_.data(); }
  const std::uint32_t* pixels() const { return pixels_.data(); }
  std::uint32_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  Picture picture() const { return Picture(pixels_.data(), width_, height_); }

  DrawState& state() { return state_; }
  const DrawState& state() const { return state_; }

  // Shapes (canvas.cpp, canvas_polygon.cpp, canvas_line.cpp)
  void clear() noexcept;
  void plot(double x, double y) noexcept;
  void fillRect(double x, double y, double w, double h) noexcept;
  void fillOval(double x, double y, double w, double h) noexcept;
  void drawLine(double x1, double y1, double x2, double y2, bool drawLastPixel) noexcept;
  void fillPolygon(std::span<const float> xy) noexcept;

  // Text (canvas_text.cpp)
  void drawText(std::string_view text, double x, double y) noexcept;

  // Images (canvas_image.cpp)
  void drawImage(const Image& image, double x, double y, int frame) noexcept;
  void grabImage(Image& image, int x, int y, int frame) const noexcept;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  DrawState state_;
};

// Number of corners of the polygon that stands for an oval of size w x h:
// max(trunc(|w/2| + |h/2|), 12) lowered to a multiple of 4, at most 16384.
int ovalCorners(double w, double h) noexcept;

}  // namespace plat
