// texel_extent.h — which pixels of a whole-texel run can show anything: the
// texel rows a pixel row shows, and the run narrowed to the columns of
// those rows that hold a texel with an opacity.
//
// Contract
//   pickRows(v, h, nearest) names the texel rows of a pixel row at v: the
//   nearest row nearestIndex(v, h) alone (wy 0), or the two rows of
//   bilinearTap(v, h) and the weight wy (1..255) on the second; a weight
//   of 0 or 256 shows one row alone, a.
//   Given the picture's Image::opaqueRows, pickRows names one row alone
//   where the two it would mix hold the same texels. rowsExtent(opaque, w,
//   pick) is the union of the opaque extents of the rows pick shows, solid
//   where it shows one solid row, or every column [0, w) where opaque is
//   null. livePixels<Step>(x0, x1, column, extent) is the
//   part of the pixels [x0, x1) whose texel column x * Step + column lies in
//   the extent (empty: x0 >= x1). Outside it every texel the run mixes is
//   clear, so where the blend leaves a pixel as it was at opacity 0
//   (kSkipsClear) the pixels there need not be touched. Drawn with the
//   alpha blend untinted, a solid row shows its texels as they are:
//   copiesSolid<Mode, Tinted> says where.
#pragma once

#include <algorithm>
#include <cstdint>

#include "canvas/blend.h"
#include "canvas/pixel_lanes.h"
#include "canvas/sampler.h"
#include "platform/image.h"

namespace plat {

struct RowPick {
  int a, b;          // texel rows
  std::uint32_t wy;  // weight on b, 0 for a alone
};

ARCADE_INLINE RowPick pickRows(std::int64_t v, int h, bool nearest) {
  if (nearest) {
    const int r = nearestIndex(v, h);
    return {r, r, 0};
  }
  const Tap tv = bilinearTap(v, h);
  const int below = tv.first + (h > 1 ? 1 : 0);
  // The last row, weight 256, stands alone.
  return {tv.weight == 256 ? below : tv.first, below, static_cast<std::uint32_t>(tv.weight & 255)};
}

ARCADE_INLINE RowPick pickRows(std::int64_t v, int h, bool nearest, const TexelSpan* opaque) {
  RowPick pick = pickRows(v, h, nearest);
  // Two equal rows mix to themselves.
  if (opaque != nullptr && pick.wy != 0 && (pick.b == pick.a || opaque[pick.a].repeats)) pick.wy = 0;
  return pick;
}

ARCADE_INLINE TexelSpan rowsExtent(const TexelSpan* opaque, int w, const RowPick& pick) {
  if (opaque == nullptr) return {0, w, false, false};
  TexelSpan e = opaque[pick.a];
  if (pick.wy != 0) {
    // A clear row's extent, [w, 0), adds nothing to the union.
    const TexelSpan& b = opaque[pick.b];
    e = {std::min(e.first, b.first), std::max(e.end, b.end), false, false};
  }
  return e;
}

template <int Mode, bool Tinted>
inline constexpr bool copiesSolid = Mode == kBlendAlpha && !Tinted;

struct PixelSpan {
  int x0, x1;
  bool operator==(const PixelSpan&) const = default;
};

template <int Step>
ARCADE_INLINE PixelSpan livePixels(int x0, int x1, std::int64_t column, const TexelSpan& e) {
  // Step 1: column x + column in [first, end); Step -1: column - x in it.
  const std::int64_t lo = Step > 0 ? e.first - column : column - e.end + 1;
  const std::int64_t hi = Step > 0 ? e.end - column : column - e.first + 1;
  const int first = static_cast<int>(std::clamp<std::int64_t>(lo, x0, x1));
  return {first, static_cast<int>(std::clamp<std::int64_t>(hi, first, x1))};
}

}  // namespace plat
