#include "tools/archive/image_gen.h"

#include <algorithm>

#include "tools/archive/archive_error.h"

namespace kv::archive {
namespace {

void Put(RgbaImage& img, uint32_t x, uint32_t y, uint32_t rgba) {
  uint8_t* p = img.At(x, y);
  p[0] = static_cast<uint8_t>(rgba >> 24);
  p[1] = static_cast<uint8_t>(rgba >> 16);
  p[2] = static_cast<uint8_t>(rgba >> 8);
  p[3] = static_cast<uint8_t>(rgba);
}

uint32_t Mix(uint32_t a, uint32_t b, uint32_t num, uint32_t den) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    uint32_t c = den == 0 ? ca : (ca * (den - num) + cb * num + den / 2) / den;
    out |= (c & 0xFF) << shift;
  }
  return out;
}

}  // namespace

void NaturalImageSize(const ImageDesc& desc, uint32_t* width, uint32_t* height) {
  *width = *height = 0;
  if (desc.kind == ImageDesc::Kind::Pixels) {
    *width = desc.width;
    *height = desc.height;
  } else if (desc.kind == ImageDesc::Kind::PngFile) {
    RgbaImage img = LoadPngFile(desc.path);
    *width = img.width;
    *height = img.height;
  }
}

RgbaImage RenderImage(const ImageDesc& desc, uint32_t width, uint32_t height, const std::string& what) {
  using K = ImageDesc::Kind;
  if (desc.kind == K::PngFile) return LoadPngFile(desc.path);
  RgbaImage img;
  if (desc.kind == K::Pixels) {
    if (desc.rgba.size() != size_t{desc.width} * desc.height * 4) {
      throw ArchiveBuildError(what + ": pixel data does not match " + std::to_string(desc.width) + "x" +
                              std::to_string(desc.height));
    }
    img.width = desc.width;
    img.height = desc.height;
    img.rgba = desc.rgba;
    return img;
  }
  if (width == 0 || height == 0 || width > 16384 || height > 16384) {
    throw ArchiveBuildError(what + ": image size " + std::to_string(width) + "x" + std::to_string(height) +
                            " is not between 1 and 16384");
  }
  img.width = width;
  img.height = height;
  img.rgba.assign(size_t{width} * height * 4, 0);
  const uint32_t cell = std::max<uint32_t>(desc.cell, 1);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint32_t c = desc.colour;
      switch (desc.kind) {
        case K::Solid: break;
        case K::Checker: c = ((x / cell + y / cell) % 2 == 0) ? desc.colour : desc.colour2; break;
        case K::HGradient: c = Mix(desc.colour, desc.colour2, x, width - 1); break;
        case K::VGradient: c = Mix(desc.colour, desc.colour2, y, height - 1); break;
        case K::Circle: {
          // Pixel centres inside the largest circle that fits.
          int64_t dx = 2 * int64_t{x} + 1 - width, dy = 2 * int64_t{y} + 1 - height;
          int64_t r = std::min(width, height);
          c = (dx * dx + dy * dy <= r * r) ? desc.colour : desc.colour2;
          break;
        }
        default: break;
      }
      Put(img, x, y, c);
    }
  }
  return img;
}

std::vector<uint8_t> MakeMask(const RgbaImage& image) {
  const size_t row = (image.width + 7) / 8;
  std::vector<uint8_t> mask(row * image.height, 0);
  for (uint32_t y = 0; y < image.height; ++y) {
    for (uint32_t x = 0; x < image.width; ++x) {
      if (image.At(x, y)[3] != 0) mask[y * row + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return mask;
}

}  // namespace kv::archive
