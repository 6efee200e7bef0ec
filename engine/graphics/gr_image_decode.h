// Decoding of the image files the device layer accepts: PNG and DDS
// (uncompressed 32-bit, DXT1, DXT3, DXT5). Pixels come out as 0xAARRGGBB
// words, rows top to bottom.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

struct DecodedImage {
  int width = 0;
  int height = 0;
  int mipLevels = 1;
  int fileFormat = 0;  // 3 PNG, 4 DDS
  std::vector<uint32_t> pixels;
};

bool GR_DecodeImage(const void* data, size_t size, DecodedImage* out);
// Size only (false when the data is not an image we read).
bool GR_ReadImageSize(const void* data, size_t size, int* width, int* height);

// Extra decoders (JPEG, GIF ...) can be installed by the resource layer.
using GR_ImageDecoder = bool (*)(const void* data, size_t size, DecodedImage* out);
void GR_SetExtraImageDecoder(GR_ImageDecoder decoder);

// Resamples to a new size with a box / bilinear filter.
std::vector<uint32_t> GR_ResampleImage(const std::vector<uint32_t>& pixels, int width, int height, int newWidth,
                                       int newHeight);

// Writers used by the built-in image table and tests.
bool GR_EncodePng(const uint32_t* pixels, int width, int height, int level, std::vector<uint8_t>* out);
bool GR_WritePngFile(const char* path, const uint32_t* pixels, int width, int height, int level);
// A DDS file with DXT5 blocks (simple block fit) of a 0xAARRGGBB image.
std::vector<uint8_t> GR_EncodeDdsDxt5(const uint32_t* pixels, int width, int height);

}  // namespace kv
