// png.cpp — PNG files through libpng's simplified interface, which reports
// errors in the png_image record instead of jumping out of our frames.
#include "platform/png.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace plat {

namespace {

void setError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

bool validSize(int width, int height) {
  // libpng's limit is far above this; the cap keeps width * height * 4 well
  // inside size_t and refuses sizes that can only come from a mistake.
  return width > 0 && height > 0 && width <= 1 << 15 && height <= 1 << 15;
}

}  // namespace

bool writePng(const std::string& path, const std::uint32_t* pixels, int width, int height, bool withAlpha,
              std::string* error) {
  if (!validSize(width, height) || pixels == nullptr) {
    setError(error,
             "cannot write " + path + ": invalid picture size " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  const int channels = withAlpha ? 4 : 3;
  // Spell out the byte order so the file does not depend on the host's.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * channels);
  std::uint8_t* out = bytes.data();
  const std::size_t count = static_cast<std::size_t>(width) * height;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = pixels[i];
    *out++ = static_cast<std::uint8_t>(p >> 16);
    *out++ = static_cast<std::uint8_t>(p >> 8);
    *out++ = static_cast<std::uint8_t>(p);
    if (withAlpha) *out++ = static_cast<std::uint8_t>(p >> 24);
  }

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), width * channels, nullptr);
  if (!ok) {
    setError(error, "cannot write " + path + ": " + image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

bool writePng(const std::string& path, const Picture& picture, std::string* error) {
  return writePng(path, picture.pixels(), picture.width(), picture.height(), false, error);
}

bool writePng(const std::string& path, const Image& image, int frame, std::string* error) {
  if (frame < 0 || frame >= image.frames ||
      image.pixels.size() < static_cast<std::size_t>(image.frames) * image.width * image.height) {
    setError(error, "cannot write " + path + ": no frame " + std::to_string(frame));
    return false;
  }
  return writePng(path, image.frame(frame), image.width, image.height, true, error);
}

bool readPng(const std::string& path, std::uint32_t* pixels, int width, int height, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    setError(error, "cannot read " + path + ": " + image.message);
    png_image_free(&image);
    return false;
  }
  if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height) {
    setError(error, "cannot read " + path + ": picture is " + std::to_string(image.width) + "x" +
                        std::to_string(image.height) + ", expected " + std::to_string(width) + "x" +
                        std::to_string(height));
    png_image_free(&image);
    return false;
  }
  // RGB files come back with alpha 255; palette and grey files are expanded.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    setError(error, "cannot read " + path + ": " + image.message);
    png_image_free(&image);
    return false;
  }
  const std::uint8_t* in = bytes.data();
  const std::size_t count = static_cast<std::size_t>(width) * height;
  for (std::size_t i = 0; i < count; ++i, in += 4) {
    pixels[i] = (static_cast<std::uint32_t>(in[3]) << 24) | (static_cast<std::uint32_t>(in[0]) << 16) |
                (static_cast<std::uint32_t>(in[1]) << 8) | in[2];
  }
  return true;
}

}  // namespace plat
