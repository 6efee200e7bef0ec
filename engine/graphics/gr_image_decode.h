// The image decoders of the engine. Every decoder delivers 0xAARRGGBB words
// (bytes blue, green, red, alpha), rows top to bottom, no padding.
//
// This module reads PNG (libpng, with the engine's conversion rules and the
// texture-global-scale halving) and DDS (uncompressed 32-bit, DXT1/3/5).
// JPEG and GIF live with the resource layer (engine/resources/image), which
// plugs them in through GR_SetExtraImageDecoder so the texture code reads
// them too. All decoders refuse hostile input with a false result: sizes
// are bounded, reads are range-checked, and library errors never leave the
// decoder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

struct DecodedImage {
  int width = 0;
  int height = 0;
  int mipLevels = 1;
  int fileFormat = 0;  // 3 PNG, 4 DDS, 1 JPEG, 2 GIF
  std::vector<uint32_t> pixels;
};

// The largest width or height any decoder accepts.
constexpr int kMaxDecodedSide = 16384;

// PNG, DDS, then the installed extra decoder (JPEG, GIF).
bool GR_DecodeImage(const void* data, size_t size, DecodedImage* out);
// Size only (false when the data is not an image we read).
bool GR_ReadImageSize(const void* data, size_t size, int* width, int* height);

// Extra decoders (JPEG, GIF ...) are installed by the resource layer.
using GR_ImageDecoder = bool (*)(const void* data, size_t size, DecodedImage* out);
void GR_SetExtraImageDecoder(GR_ImageDecoder decoder);

// ---- PNG ----------------------------------------------------------------

bool GR_IsPng(const void* data, size_t size);
// Decodes a PNG. Palette images take their alpha from the transparency
// chunk; grey and RGB images are opaque even with one. 16-bit channels are
// reduced to 8 bits and 1/2/4-bit grey is widened. With `scale` the image is
// halved (2 x 2 box filter) while the texture global scale, halved each
// time, is at least 2 and both sides are at least 2.
bool GR_DecodePng(const void* data, size_t size, bool scale, DecodedImage* out);

// The engine's entry points. PNG_DecodeFromMemory keeps the decoded image
// until PNG_ReleaseReader (or the next decode) and returns its pixels, or
// null with -1 in both sizes (after "Not a PNG" and/or "ReadPNG :: a PNG
// error occured" on the debug console). The scale flag's low byte selects
// the halving.
const uint32_t* PNG_DecodeFromMemory(const void* data, size_t size, int* width, int* height, int scaleFlag);
void PNG_ReleaseReader();
// Header only; with the scale flag the sizes are divided by the texture
// global scale. Also ends a kept image.
bool PNG_GetSize(const void* data, size_t size, int* width, int* height, int scaleFlag);

// 2 x 2 box filter in 16.16 steps; dst may equal src (in place).
void Pixels_Downsample2x2(int dstWidth, int dstHeight, uint32_t* dst, int srcWidth, int srcHeight,
                          const uint32_t* src);

// ---- Resampling and writers --------------------------------------------

// Resamples to a new size with a bilinear filter.
std::vector<uint32_t> GR_ResampleImage(const std::vector<uint32_t>& pixels, int width, int height, int newWidth,
                                       int newHeight);

// PNG encoding of 0xAARRGGBB words (RGBA file, 8 bits per channel).
bool GR_EncodePng(const uint32_t* pixels, int width, int height, int level, std::vector<uint8_t>* out);
// PNG encoding of bytes as they lie: R, G, B, A per pixel.
bool GR_EncodePngRgbaBytes(const uint8_t* bytes, int width, int height, int level, std::vector<uint8_t>* out);
bool GR_WritePngFile(const char* path, const uint32_t* pixels, int width, int height, int level);
// A DDS file with DXT5 blocks (simple block fit) of a 0xAARRGGBB image.
std::vector<uint8_t> GR_EncodeDdsDxt5(const uint32_t* pixels, int width, int height);

}  // namespace kv
