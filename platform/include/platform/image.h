// image.h — pictures owned by the drawing layer, and raw pixmaps.
//
// Contract
//   An Image holds `frames` frames of width x height pixels, each pixel one
//   32-bit word 0xAARRGGBB with straight (not premultiplied) alpha. Frame f
//   starts at pixels[f * width * height]; rows are contiguous, top row first.
//   The handle is the point of the image that lands on the drawing position.
//   Pixels are read through frame() and pixels(), and changed only through
//   writableFrame() or writablePixels(), which forget what opaqueRows() has
//   worked out from them; a pointer they give stays writable until the
//   image is next drawn or otherwise read. opaqueRows(f) gives, for each row
//   of frame f, the columns [first, end) from its first to its last texel
//   with an opacity (first = width and end = 0 where the row is clear),
//   whether those are all opaque and whether the next row repeats the row,
//   worked out the first time it is asked for after a change; f must be a
//   frame of an image whose pixels hold every frame.
//   A Pixmap is a raw buffer whose rows start every `pitch` bytes; format 5
//   stores each pixel as bytes blue, green, red, alpha (one little-endian word
//   0xAARRGGBB).
#pragma once

#include <cstddef>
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

// The columns [first, end) of a row from its first to its last texel with
// an opacity (a clear row has first = width and end = 0); solid: every
// texel of them is opaque (255); repeats: the next row holds the same
// texels (never for the last row).
struct TexelSpan {
  int first = 0, end = 0;
  bool solid = false, repeats = false;
};

class Image {
 public:
  int width = 0;
  int height = 0;
  int frames = 1;
  int flags = kImageMasked | kImageFiltered | kImageDynamic;
  double handleX = 0;
  double handleY = 0;

  const std::vector<std::uint32_t>& pixels() const noexcept { return pixels_; }  // frames * width * height
  const std::uint32_t* frame(int f) const { return pixels_.data() + frameStart(f); }

  std::vector<std::uint32_t>& writablePixels() noexcept {
    rowsKnown_.clear();
    return pixels_;
  }
  std::uint32_t* writableFrame(int f) { return writablePixels().data() + frameStart(f); }

  const TexelSpan* opaqueRows(int f) const {
    const auto count = static_cast<std::size_t>(frames > 0 ? frames : 0);
    if (rowsKnown_.size() != count || rowsWidth_ != width || rowsHeight_ != height) {
      // Sizes set after the pixels were last handed out count as a change.
      rowsKnown_.assign(count, false);
      rows_.resize(count * static_cast<std::size_t>(height > 0 ? height : 0));
      rowsWidth_ = width;
      rowsHeight_ = height;
    }
    TexelSpan* rows = rows_.data() + static_cast<std::size_t>(f) * height;
    if (!rowsKnown_[static_cast<std::size_t>(f)]) {
      findOpaqueRows(frame(f), rows);
      rowsKnown_[static_cast<std::size_t>(f)] = true;
    }
    return rows;
  }

 private:
  std::size_t frameStart(int f) const { return static_cast<std::size_t>(f) * width * height; }

  void findOpaqueRows(const std::uint32_t* texels, TexelSpan* rows) const {
    for (int y = 0; y < height; ++y, texels += width) {
      int first = 0, end = width;
      while (first < end && (texels[first] >> 24) == 0) ++first;
      while (end > first && (texels[end - 1] >> 24) == 0) --end;
      bool solid = true;
      for (int x = first; x < end && solid; ++x) solid = (texels[x] >> 24) == 255;
      bool repeats = y + 1 < height;
      for (int x = 0; x < width && repeats; ++x) repeats = texels[x] == texels[x + width];
      rows[y] = first < end ? TexelSpan{first, end, solid, repeats} : TexelSpan{width, 0, false, repeats};
    }
  }

  std::vector<std::uint32_t> pixels_;
  mutable std::vector<TexelSpan> rows_;  // frames * height, of the frames rowsKnown_ marks
  mutable std::vector<bool> rowsKnown_;
  mutable int rowsWidth_ = 0, rowsHeight_ = 0;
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
