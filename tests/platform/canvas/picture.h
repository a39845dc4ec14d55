// picture.h — golden-picture checks for tests of every folder.
//
// Contract
//   matchesGolden(canvas, "platform/canvas/rotated_oval.png") compares the canvas
//   pixel by pixel with tests/golden/platform/canvas/rotated_oval.png (the path is
//   relative to tests/golden/). Canvases compare their colour only; raw
//   pixel buffers compare colour and, with withAlpha, alpha too.
//   On a mismatch the result names the first differing pixel (x, y, expected,
//   actual) and the number of differing pixels, and the actual and expected
//   pictures are written to ARCADE_TEST_OUTPUT_DIR as
//   <path with '/' as '_'>.actual.png and .expected.png.
//   With ARCADE_UPDATE_GOLDEN=1 in the environment the golden is (re)written
//   from the actual picture instead, and the check passes.
//   Header only, so that the game test folders can include it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "platform/png.h"

namespace plat::testing {

inline std::string hexPixel(std::uint32_t p) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(p));
  return text;
}

inline bool updatingGoldens() {
  const char* flag = std::getenv("ARCADE_UPDATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

inline ::testing::AssertionResult matchesGolden(const std::uint32_t* pixels, int width, int height,
                                                const std::string& goldenPath, bool withAlpha = false) {
  namespace fs = std::filesystem;
  const fs::path golden = fs::path(ARCADE_SOURCE_DIR) / "tests" / "golden" / goldenPath;
  std::string error;

  if (updatingGoldens()) {
    fs::create_directories(golden.parent_path());
    if (!writePng(golden.string(), pixels, width, height, withAlpha, &error))
      return ::testing::AssertionFailure() << "cannot write golden: " << error;
    return ::testing::AssertionSuccess() << "golden " << golden.string() << " rewritten";
  }

  std::string flat = goldenPath;
  for (char& c : flat)
    if (c == '/' || c == '\\') c = '_';
  if (flat.size() > 4 && flat.compare(flat.size() - 4, 4, ".png") == 0) flat.resize(flat.size() - 4);
  const fs::path outDir = ARCADE_TEST_OUTPUT_DIR;
  fs::create_directories(outDir);
  const std::string actualPath = (outDir / (flat + ".actual.png")).string();
  const std::string expectedPath = (outDir / (flat + ".expected.png")).string();

  const std::size_t count = static_cast<std::size_t>(width) * height;
  std::vector<std::uint32_t> expected(count);
  if (!readPng(golden.string(), expected.data(), width, height, &error)) {
    writePng(actualPath, pixels, width, height, withAlpha);
    return ::testing::AssertionFailure() << error << "\n  actual picture: " << actualPath
                                         << "\n  (run with ARCADE_UPDATE_GOLDEN=1 to create the golden)";
  }

  const std::uint32_t mask = withAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
  std::size_t first = count, differing = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if ((pixels[i] & mask) != (expected[i] & mask)) {
      if (first == count) first = i;
      ++differing;
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();

  writePng(actualPath, pixels, width, height, withAlpha);
  writePng(expectedPath, expected.data(), width, height, withAlpha);
  const int x = static_cast<int>(first % static_cast<std::size_t>(width));
  const int y = static_cast<int>(first / static_cast<std::size_t>(width));
  return ::testing::AssertionFailure() << goldenPath << ": " << differing << " pixels differ; first at (" << x << ", "
                                       << y << "): expected " << hexPixel(expected[first] & mask) << ", actual "
                                       << hexPixel(pixels[first] & mask) << "\n  actual:   " << actualPath
                                       << "\n  expected: " << expectedPath;
}

inline ::testing::AssertionResult matchesGolden(const Canvas& canvas, const std::string& goldenPath) {
  return matchesGolden(canvas.pixels(), canvas.width(), canvas.height(), goldenPath, false);
}

}  // namespace plat::testing
