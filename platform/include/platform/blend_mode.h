// blend_mode.h — how a drawing's pixels combine with what the back buffer holds.
//
// Contract
//   setBlend takes one of these; any other value draws as kBlendOpaque. A
//   source pixel's opacity is its own alpha times the global alpha.
#pragma once

namespace plat {

enum BlendMode : int {
  kBlendAlphaTest = 1,  // opacity of at least one half writes the colour, less writes nothing
  kBlendOpaque = 2,     // writes the colour
  kBlendAlpha = 3,      // source times opacity plus destination times the rest
  kBlendAdd = 4,        // source times opacity added to the destination, saturating
  kBlendMultiply = 5,   // source times destination; opacity ignored
};

}  // namespace plat
