#include "tools/archive/png_codec.h"

#include <png.h>

#include <fstream>
#include <iterator>

#include "tools/archive/archive_error.h"

namespace kv::archive {

std::vector<uint8_t> EncodePng(const RgbaImage& image) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = image.width;
  img.height = image.height;
  img.format = PNG_FORMAT_RGBA;
  img.flags = PNG_IMAGE_FLAG_FAST;  // archives are built often (every game test): speed over size
  // One pass into a buffer large enough for any encoding of the image.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(img);
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
    throw ArchiveBuildError(std::string("PNG encoding failed: ") + img.message);
  }
  out.resize(size);
  return out;
}

bool DecodePng(const uint8_t* data, size_t size, RgbaImage* out, std::string* error) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, data, size)) {
    if (error) *error = img.message;
    return false;
  }
  img.format = PNG_FORMAT_RGBA;
  if (uint64_t{img.width} * img.height > (uint64_t{1} << 28)) {
    png_image_free(&img);
    if (error) *error = "image too large";
    return false;
  }
  out->width = img.width;
  out->height = img.height;
  out->rgba.assign(PNG_IMAGE_SIZE(img), 0);
  if (!png_image_finish_read(&img, nullptr, out->rgba.data(), 0, nullptr)) {
    if (error) *error = img.message;
    png_image_free(&img);
    return false;
  }
  return true;
}

RgbaImage LoadPngFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw ArchiveBuildError("cannot open image file " + path);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  RgbaImage img;
  std::string err;
  if (!DecodePng(bytes.data(), bytes.size(), &img, &err)) {
    throw ArchiveBuildError("cannot decode PNG " + path + ": " + err);
  }
  return img;
}

}  // namespace kv::archive
