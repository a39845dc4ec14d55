// title_screen.h — the race game's title screen.
//
// Contract
//   showTitle() draws 101 paw prints at random places on white (each print's
//   y drawn before its x), the three lines of dialogue in their box, the hare
//   and a hedgehog, presents it and waits for a key.
#pragma once

namespace hedgerace {

void showTitle();

}  // namespace hedgerace
