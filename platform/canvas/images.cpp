// images.cpp — making images and pixmaps, and the masking rule of a grab.
//
// Pixmap formats: 5 holds 4 bytes a pixel, blue, green, red, alpha; 4 holds 3
// bytes, blue, green, red, and no alpha; any other format acts as 5.
// Sizes beyond kMaxSide a side, or a zero or negative size, give an empty
// image or pixmap (0 x 0), which draws, grabs and collides as nothing.
#include "canvas/images.h"

#include <algorithm>
#include <cstddef>

namespace plat {

namespace {

constexpr int kMaxSide = 1 << 14;            // far beyond any window
constexpr long long kMaxPixels = 1LL << 26;  // 256 MB of pixels, frames included
constexpr int kFormatBgr = 4;
constexpr int kFormatBgra = 5;

int bytesPerPixel(int format) { return format == kFormatBgr ? 3 : 4; }

bool sizeUsable(int width, int height, long long frames) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         static_cast<long long>(width) * height * frames <= kMaxPixels;
}

}  // namespace

ImageRef makeImage(int width, int height, int frames, int flags, bool autoMidHandle) {
  auto image = std::make_shared<Image>();
  if (flags == kImageDefault) flags = kImageMasked | kImageFiltered;
  image->flags = (flags & (kImageMasked | kImageFiltered | kImageMipmapped)) | kImageDynamic;
  image->frames = std::max(frames, 1);
  if (sizeUsable(width, height, image->frames)) {
    image->width = width;
    image->height = height;
  }
  // Blank means fully transparent black.
  image->writablePixels().assign(static_cast<std::size_t>(image->width) * image->height * image->frames, 0u);
  if (autoMidHandle) {
    // Halves of integer sizes, truncated: a 15-wide image's handle is at 7.
    image->handleX = image->width / 2;
    image->handleY = image->height / 2;
  }
  return image;
}

PixmapRef makePixmap(int width, int height, int format, int alignment) {
  auto pixmap = std::make_shared<Pixmap>();
  pixmap->format = format == kFormatBgr ? kFormatBgr : kFormatBgra;
  const long long align = std::clamp(alignment, 1, kMaxSide);
  if (!sizeUsable(width, height, 1)) return pixmap;
  const long long row = static_cast<long long>(width) * bytesPerPixel(pixmap->format);
  const long long pitch = (row + align - 1) / align * align;
  pixmap->width = width;
  pixmap->height = height;
  pixmap->pitch = static_cast<int>(pitch);
  pixmap->bytes.assign(static_cast<std::size_t>(pitch) * height, 0);
  return pixmap;
}

std::uint8_t* pixmapAddress(Pixmap& pixmap, int x, int y) noexcept {
  if (x < 0 || y < 0 || x >= pixmap.width || y >= pixmap.height) return nullptr;
  return pixmap.bytes.data() + static_cast<std::size_t>(y) * pixmap.pitch +
         static_cast<std::size_t>(x) * bytesPerPixel(pixmap.format);
}

ImageRef imageFromPixmap(const Pixmap& pixmap, int flags, bool autoMidHandle) {
  ImageRef image = makeImage(pixmap.width, pixmap.height, 1, flags, autoMidHandle);
  if (image->width != pixmap.width || image->height != pixmap.height) return image;
  const bool hasAlpha = pixmap.format != kFormatBgr;
  const int bpp = bytesPerPixel(pixmap.format);
  std::uint32_t* const pixels = image->writableFrame(0);
  std::uint32_t* out = pixels;
  for (int y = 0; y < pixmap.height; ++y) {
    const std::uint8_t* p = pixmap.bytes.data() + static_cast<std::size_t>(y) * pixmap.pitch;
    for (int x = 0; x < pixmap.width; ++x, p += bpp) {
      const std::uint32_t a = hasAlpha ? p[3] : 255u;
      *out++ = (a << 24) | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
    }
  }
  // Only a pixmap without alpha of its own takes the mask colour rule.
  if (!hasAlpha && (image->flags & kImageMasked)) applyMask(pixels, image->width, image->height);
  return image;
}

bool frameUsable(const Image& image, int frame) noexcept {
  return image.width > 0 && image.height > 0 && frame >= 0 && frame < image.frames &&
         image.pixels().size() >= static_cast<std::size_t>(image.frames) * image.width * image.height;
}

void applyMask(std::uint32_t* pixels, int width, int height) noexcept {
  if (width <= 0 || height <= 0) return;
  const std::size_t count = static_cast<std::size_t>(width) * height;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t rgb = pixels[i] & 0x00FFFFFFu;
    pixels[i] = rgb == 0 ? 0u : (0xFF000000u | rgb);
  }
  // Colours only: opacity (set above) tells the original non-black pixels
  // apart, and a transparent pixel never takes colour from another one.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t& p = pixels[static_cast<std::size_t>(y) * width + x];
      if (p >> 24) continue;
      std::uint32_t r = 0, g = 0, b = 0, n = 0;
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx) {
          const std::uint32_t q = pixels[static_cast<std::size_t>(ny) * width + nx];
          if ((q >> 24) == 0) continue;
          r += (q >> 16) & 255;
          g += (q >> 8) & 255;
          b += q & 255;
          ++n;
        }
      }
      if (n != 0) p = ((r / n) << 16) | ((g / n) << 8) | (b / n);
    }
  }
}

}  // namespace plat
