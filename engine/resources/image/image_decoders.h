// The image decoders the resource layer uses for images added at run time
// (sprites, backgrounds, textures from files): JPEG (libjpeg) and GIF
// (giflib, first frame) here, PNG from the graphics module. All deliver
// 0xAARRGGBB words, rows top to bottom, and refuse hostile input with a
// false result: no read outside the data, bounded sizes, and library errors
// never end the process.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/graphics/gr_image_decode.h"

namespace kv {

// Grey, RGB and four-component (fourth byte as alpha) JPEG.
bool JPEG_Decode(const void* data, size_t size, DecodedImage* out);
// The first frame over the logical screen, coloured from the global colour
// table (the frame's own table when the file has none). The transparent
// index of the graphic control block gives alpha 0; indices past the table
// and screen pixels outside the frame are 0 (transparent black).
bool GIF_Decode(const void* data, size_t size, DecodedImage* out);

// The file kind by its first bytes, in the order the loaders test them:
// FF D8 FF is JPEG, "GIF8" GIF, the PNG signature PNG.
enum class ImageFileKind { Unknown, Jpeg, Gif, Png };
ImageFileKind Image_Kind(const void* data, size_t size);

// Runs the decoder of the file's kind; PNG with `scale` halves by the
// texture global scale. False when no decoder reads the data.
bool Image_DecodeFile(const void* data, size_t size, bool scale, DecodedImage* out);

// Lets the texture code read JPEG and GIF files too (GR_DecodeImage).
void ImageDecoders_Install();

}  // namespace kv
