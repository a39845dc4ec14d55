// x11_colour_count WINDOW X Y W H R G B — counts the pixels of one exact
// colour in a rectangle of a window's contents and prints the count and a
// hash of where they lie, so that a test can tell two pictures apart.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 9) {
    std::fprintf(stderr, "usage: x11_colour_count WINDOW X Y W H R G B\n");
    return 2;
  }
  long v[8];
  for (int i = 0; i < 8; ++i) {
    char* end = nullptr;
    v[i] = std::strtol(argv[i + 1], &end, 0);
    if (!end || *end != '\0') {
      std::fprintf(stderr, "x11_colour_count: bad number '%s'\n", argv[i + 1]);
      return 2;
    }
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x11_colour_count: cannot open the display\n");
    return 1;
  }
  XImage* image = XGetImage(display, static_cast<Window>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                            static_cast<unsigned>(v[3]), static_cast<unsigned>(v[4]), AllPlanes, ZPixmap);
  if (!image) {
    std::fprintf(stderr, "x11_colour_count: cannot read the window\n");
    XCloseDisplay(display);
    return 1;
  }
  const unsigned long want = (static_cast<unsigned long>(v[5]) << 16) | (static_cast<unsigned long>(v[6]) << 8) |
                             static_cast<unsigned long>(v[7]);
  long count = 0;
  std::uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x)
      if ((XGetPixel(image, x, y) & 0xFFFFFFul) == want) {
        ++count;
        hash = (hash ^ static_cast<std::uint64_t>(y * 65536 + x)) * 1099511628211ull;
      }
  std::printf("%ld %016llx\n", count, static_cast<unsigned long long>(hash));
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
