// make_icon — a game's menu icon, cut from one of the game's own frames.
//
//   make_icon FRAME X,Y,SIDE DIR NAME SIZE...
//
// Reads FRAME, an 800 x 600 PNG as `playback --dump` writes it, takes the
// SIDE x SIDE square whose top left pixel is (X, Y), and writes it scaled to
// each SIZE as DIR/<SIZE>x<SIZE>/apps/NAME.png, the layout of an icon theme.
// Exit status: 0 when every icon is written; 2 for a bad argument or a square
// outside the frame; 1 when a file cannot be read or written, or when the
// square holds one flat colour (the game's picture has moved away from it).
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "icon_scale.h"
#include "platform/png.h"

namespace {

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

std::optional<int> number(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

struct Square {
  int x, y, side;
};

std::optional<Square> parseSquare(std::string_view text) {
  int values[3];
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = i < 2 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    const auto value = number(text.substr(0, comma));
    if (!value) return std::nullopt;
    values[i] = *value;
    text.remove_prefix(std::min(comma + 1, text.size()));
  }
  return Square{values[0], values[1], values[2]};
}

bool oneFlatColour(const plat::Picture& frame, const Square& s) {
  const std::uint32_t first = frame.pixel(s.x, s.y);
  for (int y = s.y; y < s.y + s.side; ++y)
    for (int x = s.x; x < s.x + s.side; ++x)
      if (frame.pixel(x, y) != first) return false;
  return true;
}

int usage(const std::string& problem) {
  std::cerr << "make_icon: " << problem << "\nusage: make_icon FRAME X,Y,SIDE DIR NAME SIZE...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) return usage("too few arguments");
  const std::string framePath = argv[1];
  const auto square = parseSquare(argv[2]);
  if (!square || square->side < 1) return usage("'" + std::string(argv[2]) + "' is not X,Y,SIDE");
  const std::filesystem::path dir = argv[3];
  const std::string name = argv[4];
  std::vector<int> sizes;
  for (int i = 5; i < argc; ++i) {
    const auto size = number(argv[i]);
    if (!size || *size < 1) return usage("'" + std::string(argv[i]) + "' is not an icon size");
    sizes.push_back(*size);
  }

  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
  std::string error;
  if (!plat::readPng(framePath, pixels.data(), kFrameWidth, kFrameHeight, &error)) {
    std::cerr << "make_icon: " << error << "\n";
    return 1;
  }
  const plat::Picture frame(pixels.data(), kFrameWidth, kFrameHeight);

  std::vector<std::vector<std::uint32_t>> icons;
  try {
    for (const int size : sizes) icons.push_back(icon::scaleSquare(frame, square->x, square->y, square->side, size));
  } catch (const std::invalid_argument& e) {
    return usage(e.what());
  }
  if (oneFlatColour(frame, *square)) {
    std::cerr << "make_icon: the square " << argv[2] << " of " << framePath
              << " is one flat colour: the game no longer shows anything there\n";
    return 1;
  }

  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const std::string sizeName = std::to_string(sizes[i]) + "x" + std::to_string(sizes[i]);
    const std::filesystem::path appsDir = dir / sizeName / "apps";
    std::error_code ec;
    std::filesystem::create_directories(appsDir, ec);
    const std::string path = (appsDir / (name + ".png")).string();
    if (!plat::writePng(path, icons[i].data(), sizes[i], sizes[i], false, &error)) {
      std::cerr << "make_icon: " << error << "\n";  // the error names the path
      return 1;
    }
  }
  return 0;
}
