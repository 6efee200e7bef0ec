#include "engine/resources/image/image_decoders.h"

#include <cstring>

namespace kv {
namespace {

bool DecodeJpegOrGif(const void* data, size_t size, DecodedImage* out) {
  switch (Image_Kind(data, size)) {
    case ImageFileKind::Jpeg: return JPEG_Decode(data, size, out);
    case ImageFileKind::Gif: return GIF_Decode(data, size, out);
    default: return false;
  }
}

}  // namespace

ImageFileKind Image_Kind(const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  if (!p) return ImageFileKind::Unknown;
  if (size >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return ImageFileKind::Jpeg;
  if (size >= 4 && std::memcmp(p, "GIF8", 4) == 0) return ImageFileKind::Gif;
  if (size >= 4 && std::memcmp(p, "\x89PNG", 4) == 0) return ImageFileKind::Png;
  return ImageFileKind::Unknown;
}

bool Image_DecodeFile(const void* data, size_t size, bool scale, DecodedImage* out) {
  if (!out) return false;
  *out = DecodedImage{};
  switch (Image_Kind(data, size)) {
    case ImageFileKind::Jpeg: return JPEG_Decode(data, size, out);
    case ImageFileKind::Gif: return GIF_Decode(data, size, out);
    case ImageFileKind::Png: return GR_DecodePng(data, size, scale, out);
    default: return false;
  }
}

void ImageDecoders_Install() { GR_SetExtraImageDecoder(DecodeJpegOrGif); }

}  // namespace kv
