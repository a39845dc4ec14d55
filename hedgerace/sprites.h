// sprites.h — the hare, hedgehog and footprint pictures.
//
// Contract
//   makeSprites() draws each sprite on the back buffer in colour (1, 1, 1)
//   (black to the eye, yet opaque, since exact black is the mask colour) and
//   grabs it into hareImage (32 x 64), hedgehogImage (32 x 64, 31 random
//   strokes) and footprintImage (32 x 16). It needs the window open and
//   automatic mid-handle on; it leaves the colour at (1, 1, 1) and the back
//   buffer dirty.
#pragma once

namespace hedgerace {

void makeSprites();

}  // namespace hedgerace
