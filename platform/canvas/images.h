// images.h — making images and pixmaps.
//
// Contract
//   makeImage gives a blank (fully transparent) image; flags kImageDefault
//   mean masked + filtered, and dynamic is always added; with autoMidHandle the handle is
//   (width / 2, height / 2). Pixmaps of format 5 hold 4 bytes a pixel with rows
//   padded to the alignment. imageFromPixmap keeps a format-5 pixmap's alpha;
//   a pixmap without alpha is masked by the grab rule. Invalid sizes give
//   empty images, never a crash.
//   frameUsable says whether an image has pixels and the frame exists.
#pragma once

#include <cstdint>

#include "canvas/draw_state.h"
#include "platform/image.h"

namespace plat {

ImageRef makeImage(int width, int height, int frames, int flags, bool autoMidHandle);
PixmapRef makePixmap(int width, int height, int format, int alignment);
// nullptr when (x, y) lies outside the pixmap.
std::uint8_t* pixmapAddress(Pixmap& pixmap, int x, int y) noexcept;
ImageRef imageFromPixmap(const Pixmap& pixmap, int flags, bool autoMidHandle);
// The masking rule of a grab, applied in place to one frame: exact black
// becomes transparent and takes the average colour of its non-black 3 x 3
// neighbours; every other pixel becomes opaque.
void applyMask(std::uint32_t* pixels, int width, int height) noexcept;
bool frameUsable(const Image& image, int frame) noexcept;

}  // namespace plat
