#include "canvas/draw_state.h"

#include <algorithm>
#include <cmath>

#include "canvas/turn.h"

namespace plat {

namespace {
int clampComponent(int v) { return std::clamp(v, 0, 255); }
}  // namespace

void DrawState::setClearColor(int r, int g, int b) noexcept {
  clearRed = clampComponent(r);
  clearGreen = clampComponent(g);
  clearBlue = clampComponent(b);
}

void DrawState::setAlpha(double opacity) noexcept {
  // NaN counts as fully transparent rather than reaching the conversion.
  const double a = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
  alpha = static_cast<int>(a * 255.0);
}

std::uint32_t DrawState::colorRgb() const noexcept {
  return (static_cast<std::uint32_t>(red) << 16) | (static_cast<std::uint32_t>(green) << 8) |
         static_cast<std::uint32_t>(blue);
}

std::uint32_t DrawState::clearRgb() const noexcept {
  return (static_cast<std::uint32_t>(clearRed) << 16) | (static_cast<std::uint32_t>(clearGreen) << 8) |
         static_cast<std::uint32_t>(clearBlue);
}

Placement Placement::of(const DrawState& s, double x, double y, double hx, double hy) noexcept {
  // Unrotated drawing is by far the most common (every polygon of the
  // road); it skips even the table.
  const Turn turn = s.rotation == 0 ? Turn{1.0, 0.0} : turnOf(s.rotation);
  const double cs = turn.cos, sn = turn.sin;
  Placement p;
  p.a = s.scaleX * cs;
  p.b = -s.scaleY * sn;
  p.c = s.scaleX * sn;
  p.d = s.scaleY * cs;
  p.tx = x + s.originX - (p.a * hx + p.b * hy);
  p.ty = y + s.originY - (p.c * hx + p.d * hy);
  return p;
}

}  // namespace plat
