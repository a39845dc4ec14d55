// draw_state.h — the drawing state and the placement transform.
//
// Contract
//   DrawState holds everything that drawing operations read, with the
//   defaults of a freshly opened window. Setters clamp as the operations say:
//   colour components to 0..255, opacity to 0..1 (kept as trunc(a * 255)).
//   Placement maps a drawing's own coordinates (u, v) to screen coordinates:
//       X = tx + a u + b v,   Y = ty + c u + d v
//   which is the placement rule with the handle, scale, rotation, origin and
//   position folded in. Its inverse maps screen pixel centres back to the
//   drawing (image sampling).
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/blend_mode.h"

namespace plat {

struct DrawState {
  int red = 255, green = 255, blue = 255;
  int alpha = 255;  // trunc(opacity * 255), 0..255
  int blend = kBlendAlphaTest;
  double rotation = 0;  // degrees
  double scaleX = 1, scaleY = 1;
  double originX = 0, originY = 0;
  double handleX = 0, handleY = 0;
  int clearRed = 0, clearGreen = 0, clearBlue = 0;
  bool autoMidHandle = false;

  // In line: a scene sets a colour for every shape, most of them off screen.
  void setColor(int r, int g, int b) noexcept {
    red = std::clamp(r, 0, 255);
    green = std::clamp(g, 0, 255);
    blue = std::clamp(b, 0, 255);
  }
  void setClearColor(int r, int g, int b) noexcept;
  void setAlpha(double opacity) noexcept;
  // 0x00RRGGBB of the current colour / clear colour
  std::uint32_t colorRgb() const noexcept;
  std::uint32_t clearRgb() const noexcept;
};

struct Placement {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Placement of a drawing at (x, y) whose handle is (hx, hy), under the
  // state's scale, rotation and origin.
  static Placement of(const DrawState& s, double x, double y, double hx, double hy) noexcept;

  double mapX(double u, double v) const { return tx + a * u + b * v; }
  double mapY(double u, double v) const { return ty + c * u + d * v; }
  bool axisAligned() const { return b == 0 && c == 0; }
  double determinant() const { return a * d - b * c; }
};

}  // namespace plat
