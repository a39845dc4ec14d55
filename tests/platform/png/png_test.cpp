#include "platform/png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "platform/image.h"

namespace plat {
namespace {

std::string outPath(const std::string& name) {
  std::filesystem::create_directories(ARCADE_TEST_OUTPUT_DIR);
  return (std::filesystem::path(ARCADE_TEST_OUTPUT_DIR) / name).string();
}

TEST(Png, ImageRoundTripKeepsEveryChannelAndAlpha) {
  Image image;
  image.width = 5;
  image.height = 3;
  image.frames = 2;
  image.writablePixels().resize(30);
  for (std::size_t i = 0; i < image.pixels().size(); ++i)
    image.writablePixels()[i] = static_cast<std::uint32_t>(0x01020304u * (i + 1) + (i << 28));
  const std::string path = outPath("png_roundtrip_rgba.png");
  std::string error;
  ASSERT_TRUE(writePng(path, image, 1, &error)) << error;
  std::vector<std::uint32_t> back(15);
  ASSERT_TRUE(readPng(path, back.data(), 5, 3, &error)) << error;
  for (int i = 0; i < 15; ++i) EXPECT_EQ(back[i], image.pixels()[15 + i]) << "pixel " << i;
}

TEST(Png, CanvasIsWrittenOpaque) {
  Canvas canvas(4, 2);
  canvas.pixels()[3] = 0xFF123456u;
  const std::string path = outPath("png_roundtrip_rgb.png");
  ASSERT_TRUE(writePng(path, canvas.picture()));
  std::vector<std::uint32_t> back(8);
  ASSERT_TRUE(readPng(path, back.data(), 4, 2));
  EXPECT_EQ(back[3], 0xFF123456u);
  EXPECT_EQ(back[0], 0xFF000000u);
}

TEST(Png, FailuresAreReportedNotThrown) {
  std::string error;
  std::vector<std::uint32_t> pixels(4, 0xFFFFFFFFu);
  EXPECT_FALSE(readPng(outPath("no_such_picture.png"), pixels.data(), 2, 2, &error));
  EXPECT_FALSE(error.empty());

  const std::string path = outPath("png_two_by_two.png");
  ASSERT_TRUE(writePng(path, pixels.data(), 2, 2, false));
  error.clear();
  EXPECT_FALSE(readPng(path, pixels.data(), 3, 2, &error)) << "size mismatch must fail";
  EXPECT_NE(error.find("2x2"), std::string::npos) << error;

  EXPECT_FALSE(writePng(outPath("empty.png"), pixels.data(), 0, 0, false, &error));
  EXPECT_FALSE(writePng(outPath("no_dir/sub/x.png"), pixels.data(), 2, 2, false, &error));
  Image image;
  EXPECT_FALSE(writePng(outPath("no_frame.png"), image, 3, &error));
}

}  // namespace
}  // namespace plat
