// The drawing state's colour: each component clamped to 0..255.
#include "canvas/draw_state.h"

#include <gtest/gtest.h>

#include <climits>

namespace plat {
namespace {

// Sets each row's components on a fresh state, so no result rests on an earlier row, and compares
// the packed colour.
TEST(DrawState, ColourComponentsClampToABytesRange) {
  struct Case {
    int r, g, b, red, green, blue;
  };
  // Cutting to the low byte instead of clamping would turn -1 into 255 and 256 into 0.
  const Case cases[] = {{0, 255, 17, 0, 255, 17},
                        {-1, 256, 128, 0, 255, 128},
                        {INT_MIN, INT_MAX, -255, 0, 255, 0},
                        {300, -7, 255, 255, 0, 255}};
  for (const Case& c : cases) {
    DrawState s;
    s.setColor(c.r, c.g, c.b);
    // Red sits in bits 16 to 23: the row 300, -7, 255 must give 0xFF00FF.
    EXPECT_EQ(s.colorRgb(), (static_cast<unsigned>(c.red) << 16) | (static_cast<unsigned>(c.green) << 8) |
                                static_cast<unsigned>(c.blue))
        << c.r << ", " << c.g << ", " << c.b;
  }
}

}  // namespace
}  // namespace plat
