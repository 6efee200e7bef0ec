// Turns an ImageDesc into pixels: generated patterns, given pixels or a PNG
// file; and the 1-bit collision masks of sprites.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/archive/archive_desc.h"
#include "tools/archive/png_codec.h"

namespace kv::archive {

// Generated kinds take the size width x height (both must be above 0);
// Pixels and PngFile bring their own size. `what` names the owner in errors.
RgbaImage RenderImage(const ImageDesc& desc, uint32_t width, uint32_t height, const std::string& what);

// The natural size of an image that brings its own (Pixels, PngFile), else 0x0.
void NaturalImageSize(const ImageDesc& desc, uint32_t* width, uint32_t* height);

// A collision mask: `height` rows of ceil(width / 8) bytes, leftmost pixel in
// the most significant bit, set where the pixel's alpha is not 0.
std::vector<uint8_t> MakeMask(const RgbaImage& image);

}  // namespace kv::archive
