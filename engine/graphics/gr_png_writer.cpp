// PNG encoding (libpng) and the file writers built on it.
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_png.h"
#include "engine/graphics/gr_services.h"
#include "engine/base/atomic_write.h"
#include "engine/base/file_system.h"
#include "engine/base/save_area.h"

namespace kv {
namespace {

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void FlushNothing(png_structp) {}

// Plain data shared with the jump-armed encoder.
struct PngWriteJob {
  png_structp png;
  png_infop info;
  const uint8_t* bytes;
  int width;
  int height;
  int level;
  bool bgra;
  std::vector<uint8_t>* out;
};

// libpng reports errors by longjmp: only plain data lives in this frame.
bool Encode(PngWriteJob* job) {
  if (setjmp(png_jmpbuf(job->png))) return false;
  png_structp png = job->png;
  png_set_write_fn(png, job->out, WriteToVector, FlushNothing);
  png_set_compression_level(png, job->level);
  if (job->level <= 3) png_set_filter(png, 0, PNG_FILTER_SUB);  // fast writes: one cheap filter
  png_set_IHDR(png, job->info, static_cast<png_uint_32>(job->width), static_cast<png_uint_32>(job->height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, job->info);
  if (job->bgra) png_set_bgr(png);
  const size_t rowBytes = static_cast<size_t>(job->width) * 4;
  for (int y = 0; y < job->height; ++y) png_write_row(png, job->bytes + rowBytes * static_cast<size_t>(y));
  png_write_end(png, nullptr);
  return true;
}

bool EncodeBytes(const uint8_t* bytes, int width, int height, int level, bool bgra, std::vector<uint8_t>* out) {
  if (!bytes || !out || width <= 0 || height <= 0) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) {
    GR_Log("[write_png_file] png_create_write_struct failed\n");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    GR_Log("[write_png_file] png_create_info_struct failed\n");
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  out->clear();
  PngWriteJob job{png, info, bytes, width, height, level, bgra, out};
  const bool ok = Encode(&job);
  png_destroy_write_struct(&png, &info);
  return ok;
}

}  // namespace

bool GR_EncodePng(const uint32_t* pixels, int width, int height, int level, std::vector<uint8_t>* out) {
  return EncodeBytes(reinterpret_cast<const uint8_t*>(pixels), width, height, level, true, out);
}

bool GR_EncodePngRgbaBytes(const uint8_t* bytes, int width, int height, int level, std::vector<uint8_t>* out) {
  return EncodeBytes(bytes, width, height, level, false, out);
}

bool GR_WritePngFile(const char* path, const uint32_t* pixels, int width, int height, int level) {
  std::vector<uint8_t> bytes;
  if (!path || !GR_EncodePng(pixels, width, height, level, &bytes)) return false;
  return AtomicWriteFile(path, bytes.data(), bytes.size());
}

bool write_png_file(const char* fileName, const void* rgbaBytes, int width, int height) {
  const std::string path = LoadSave_MapSavePath(fileName);
  if (path.empty()) return false;
  File_CreatePathDirectories(path);
  std::vector<uint8_t> png;
  if (!EncodeBytes(static_cast<const uint8_t*>(rgbaBytes), width, height, kPngDumpLevel, false, &png)) {
    GR_Log("[write_png_file] Error during writing bytes\n");
    return false;
  }
  std::string error;
  if (!AtomicWriteFile(path, png.data(), png.size(), &error)) {
    GR_Log("[write_png_file] Error during end of write\n");
    return false;
  }
  return true;
}

}  // namespace kv
