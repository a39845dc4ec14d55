// x11_pixels.h — shared by the X11 test helpers: reading numbers from the
// command line and counting the pixels of one colour in part of a window.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Reads count numbers (decimal, hex or octal) from args; says which is bad.
inline bool readNumbers(const char* tool, char** args, int count, long* out) {
  for (int i = 0; i < count; ++i) {
    char* end = nullptr;
    out[i] = std::strtol(args[i], &end, 0);
    if (!end || end == args[i] || *end != '\0') {
      std::fprintf(stderr, "%s: bad number '%s'\n", tool, args[i]);
      return false;
    }
  }
  return true;
}

struct ColourCount {
  long count = 0;
  std::uint64_t hash = 1469598103934665603ull;  // of where the pixels lie
};

// Pixels of colour (r, g, b) in the rectangle (x, y, w, h) of the window:
// area holds WINDOW X Y W H R G B. False when the window cannot be read.
inline bool countColour(Display* display, const long* area, ColourCount& result) {
  XImage* image = XGetImage(display, static_cast<Window>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                            static_cast<unsigned>(area[3]), static_cast<unsigned>(area[4]), AllPlanes, ZPixmap);
  if (!image) return false;
  const unsigned long want = (static_cast<unsigned long>(area[5]) << 16) | (static_cast<unsigned long>(area[6]) << 8) |
                             static_cast<unsigned long>(area[7]);
  result = ColourCount{};
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x)
      if ((XGetPixel(image, x, y) & 0xFFFFFFul) == want) {
        ++result.count;
        result.hash = (result.hash ^ static_cast<std::uint64_t>(y * 65536 + x)) * 1099511628211ull;
      }
  XDestroyImage(image);
  return true;
}
