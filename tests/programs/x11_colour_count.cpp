// x11_colour_count WINDOW X Y W H R G B — counts the pixels of one exact
// colour in a rectangle of a window's contents and prints the count and a
// hash of where they lie, so that a test can tell two pictures apart.
#include "x11_pixels.h"

int main(int argc, char** argv) {
  if (argc != 9) {
    std::fprintf(stderr, "usage: x11_colour_count WINDOW X Y W H R G B\n");
    return 2;
  }
  long area[8];
  if (!readNumbers("x11_colour_count", argv + 1, 8, area)) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x11_colour_count: cannot open the display\n");
    return 1;
  }
  ColourCount found;
  const bool read = countColour(display, area, found);
  XCloseDisplay(display);
  if (!read) {
    std::fprintf(stderr, "x11_colour_count: cannot read the window\n");
    return 1;
  }
  std::printf("%ld %016llx\n", found.count, static_cast<unsigned long long>(found.hash));
  return 0;
}
