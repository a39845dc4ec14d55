// image.h — pictures owned by the drawing layer, and raw pixmaps.
//
// Contract
//   An Image holds `frames` frames of width x height pixels, each pixel one
//   32-bit word 0xAARRGGBB with straight (not premultiplied) alpha. Frame f
//   starts at pixels[f * width * height]; rows are contiguous, top row first.
//   The handle is the point of the image that lands on the drawing position.
//   A Pixmap is a raw buffer whose rows start every `pitch` bytes; format 5
//   stores each pixel as bytes blue, green, red, alpha (one little-endian word
//   0xAARRGGBB).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

enum ImageFlags : int {
  kImageMasked = 1,
  kImageFiltered = 2,
  kImageMipmapped = 4,
  kImageDynamic = 8,
  // What createImage and imageFromPixmap take for "masked and filtered".
  kImageDefault = -1,
};

struct Image {
  int width = 0;
  int height = 0;
  int frames = 1;
  int flags = kImageMasked | kImageFiltered | kImageDynamic;
  double handleX = 0;
  double handleY = 0;
  std::vector<std::uint32_t> pixels;  // frames * width * height

  std::uint32_t* frame(int f) { return pixels.data() + static_cast<std::size_t>(f) * width * height; }
  const std::uint32_t* frame(int f) const { return pixels.data() + static_cast<std::size_t>(f) * width * height; }
};
using ImageRef = std::shared_ptr<Image>;

struct Pixmap {
  int width = 0;
  int height = 0;
  int format = 5;
  int pitch = 0;  // bytes from one row to the next
  std::vector<std::uint8_t> bytes;
};
using PixmapRef = std::shared_ptr<Pixmap>;

}  // namespace plat
