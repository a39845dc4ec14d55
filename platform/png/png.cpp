// png.cpp — PNG files through libpng's simplified interface, which reports
// errors in the png_image record instead of jumping out of our frames.
#include "platform/png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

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

#ifdef _WIN32
// Paths are UTF-8 throughout; Windows' narrow file functions read them in the
// ANSI code page, which older systems (and Wine) keep even when the program
// asks for UTF-8, so files are opened by their wide names.
std::wstring widePath(const std::string& path) {
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, wide.data(), n);
  wide.resize(static_cast<std::size_t>(n) - 1);
  return wide;
}

std::FILE* openFile(const std::string& path, bool forWriting) {
  const std::wstring wide = widePath(path);
  if (wide.empty()) {
    errno = EINVAL;
    return nullptr;
  }
  return _wfopen(wide.c_str(), forWriting ? L"wb" : L"rb");
}

void removeFile(const std::string& path) { _wremove(widePath(path).c_str()); }
#else
std::FILE* openFile(const std::string& path, bool forWriting) {
  return std::fopen(path.c_str(), forWriting ? "wb" : "rb");
}

void removeFile(const std::string& path) { std::remove(path.c_str()); }
#endif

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
  std::FILE* file = openFile(path, true);
  if (!file) {
    setError(error, "cannot write " + path + ": " + std::strerror(errno));
    return false;
  }
  // As libpng's own writing to a named file does: a file that could not be
  // written whole is removed again.
  const bool written = png_image_write_to_stdio(&image, file, 0, bytes.data(), width * channels, nullptr) != 0;
  const std::string message = written ? "" : image.message;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    setError(error, "cannot write " + path + ": " + (written ? std::string(std::strerror(errno)) : message));
    png_image_free(&image);
    removeFile(path);
    return false;
  }
  return true;
}

bool writePng(const std::string& path, const Picture& picture, std::string* error) {
  return writePng(path, picture.pixels(), picture.width(), picture.height(), false, error);
}

bool writePng(const std::string& path, const Image& image, int frame, std::string* error) {
  if (frame < 0 || frame >= image.frames ||
      image.pixels().size() < static_cast<std::size_t>(image.frames) * image.width * image.height) {
    setError(error, "cannot write " + path + ": no frame " + std::to_string(frame));
    return false;
  }
  return writePng(path, image.frame(frame), image.width, image.height, true, error);
}

bool readPng(const std::string& path, std::uint32_t* pixels, int width, int height, std::string* error) {
  std::FILE* file = openFile(path, false);
  if (!file) {
    setError(error, "cannot read " + path + ": " + std::strerror(errno));
    return false;
  }
  struct Closer {
    std::FILE* file;
    ~Closer() { std::fclose(file); }
  } closer{file};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_stdio(&image, file)) {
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
