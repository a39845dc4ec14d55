// png_same_pixels A.png B.png SIZE — whether two SIZE x SIZE PNG files hold
// the same pixels, whatever their encodings (an icon read back from a .ico
// against the one make_icon wrote). Exit status 0 when they do, 1 when they
// differ or cannot be read (standard error says which pixel or why).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/png.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: png_same_pixels A.png B.png SIZE\n");
    return 2;
  }
  const int size = std::stoi(argv[3]);
  std::vector<std::uint32_t> a(static_cast<std::size_t>(size) * size), b(a.size());
  std::string error;
  if (!plat::readPng(argv[1], a.data(), size, size, &error) || !plat::readPng(argv[2], b.data(), size, size, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      std::fprintf(stderr, "pixel (%zu, %zu): %08x against %08x\n", i % size, i / size, a[i], b[i]);
      return 1;
    }
  }
  return 0;
}
