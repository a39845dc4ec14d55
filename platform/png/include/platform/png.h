// png.h — writing pictures to PNG files (tests, looking at output, playback).
//
// Contract
//   Writes width x height pixels 0xAARRGGBB, top row first, as an 8-bit RGBA
//   (withAlpha) or RGB PNG. Returns false and sets *error on failure ("cannot
//   write PATH: reason", "cannot read PATH: reason"); never throws for an I/O
//   problem.
#pragma once

#include <cstdint>
#include <string>

#include "platform/image.h"
#include "platform/picture.h"

namespace plat {

bool writePng(const std::string& path, const std::uint32_t* pixels, int width, int height, bool withAlpha,
              std::string* error = nullptr);
bool writePng(const std::string& path, const Picture& picture, std::string* error = nullptr);
bool writePng(const std::string& path, const Image& image, int frame, std::string* error = nullptr);
// Reads an 8-bit RGB or RGBA PNG (golden pictures). False on failure.
bool readPng(const std::string& path, std::uint32_t* pixels, int width, int height, std::string* error = nullptr);

}  // namespace plat
