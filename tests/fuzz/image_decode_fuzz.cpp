// libFuzzer target: any bytes through every image decoder (PNG with and
// without halving, JPEG, GIF, DDS through the texture decoder) and the PNG
// header reader. Besides the sanitizers' checks it holds that a decoded
// image has exactly width x height pixels within the size limit.
#include <cstddef>
#include <cstdint>

#include "engine/graphics/gr_device.h"
#include "engine/resources/image/image_decoders.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckImage(const kv::DecodedImage& image) {
  Check(image.width > 0 && image.height > 0);
  Check(image.width <= kv::kMaxDecodedSide && image.height <= kv::kMaxDecodedSide);
  Check(image.pixels.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = [] {
    kv::ImageDecoders_Install();
    return true;
  }();
  (void)installed;
  kv::GR_State().textureGlobalScale = 1 + (size & 3);  // 1..4: halving runs too
  kv::DecodedImage image;
  if (kv::Image_DecodeFile(data, size, true, &image)) CheckImage(image);
  if (kv::JPEG_Decode(data, size, &image)) CheckImage(image);
  if (kv::GIF_Decode(data, size, &image)) CheckImage(image);
  if (kv::GR_DecodeImage(data, size, &image)) CheckImage(image);
  int w = 0, h = 0;
  if (kv::PNG_GetSize(data, size, &w, &h, 1)) Check(w >= 0 && h >= 0);
  return 0;
}
