// PNG encoding and decoding of 8-bit RGBA images (libpng).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kv::archive {

struct RgbaImage {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width*height*4, rows top to bottom

  uint8_t* At(uint32_t x, uint32_t y) { return &rgba[(size_t{y} * width + x) * 4]; }
  const uint8_t* At(uint32_t x, uint32_t y) const { return &rgba[(size_t{y} * width + x) * 4]; }
};

std::vector<uint8_t> EncodePng(const RgbaImage& image);
// False (with the reason in *error) when the bytes are no readable PNG.
bool DecodePng(const uint8_t* data, size_t size, RgbaImage* out, std::string* error);
// Reads a PNG file; throws ArchiveBuildError when it cannot.
RgbaImage LoadPngFile(const std::string& path);

}  // namespace kv::archive
