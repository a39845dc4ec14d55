// image_collide.h — the pixel-exact collision test of two placed images.
//
// Contract
//   imagesCollide places each image as Canvas::drawImage would under the
//   state's scale, rotation and origin, and reports whether a screen pixel is
//   covered by a pixel of opacity >= 128 of both. An image without pixels or
//   a frame it lacks collides with nothing.
#pragma once

#include "canvas/draw_state.h"
#include "platform/image.h"

namespace plat {

bool imagesCollide(const DrawState& state, const Image& a, int ax, int ay, int frameA, const Image& b, int bx, int by,
                   int frameB) noexcept;

}  // namespace plat
