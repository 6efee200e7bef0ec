// PNG reading through libpng's low-level interface, from memory.
//
// libpng reports errors by longjmp. The two functions that arm the jump
// point (ReadHeader, ReadRows) keep only plain data in their frames and call
// nothing that owns C++ objects, so a jump never skips a destructor; every
// buffer the jump could orphan is owned by the caller's frame.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_services.h"

namespace kv {
namespace {

// Deflate cannot expand more than about 1032:1, so a file can never hold
// more raw image bytes than this many per byte of its own (with room to
// spare). Used to refuse tiny files that claim huge images before any
// allocation.
constexpr uint64_t kMaxInflateRatio = 1100;

struct PngSource {
  const uint8_t* data;
  size_t size;
  size_t position;
};

// Plain data shared with the jump-armed functions.
struct PngJob {
  png_structp png;
  png_infop info;
  PngSource source;
  bool infoOnly;
  png_uint_32 width;
  png_uint_32 height;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* s = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > s->size - s->position) png_error(png, "read past the end of the data");
  std::memcpy(out, s->data + s->position, count);
  s->position += count;
}

[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// Reads the header and requests the conversions that give four bytes
// (blue, green, red, alpha) per pixel. Plain data only in this frame.
bool ReadHeader(PngJob* job) {
  if (setjmp(png_jmpbuf(job->png))) return false;
  png_structp png = job->png;
  png_infop info = job->info;
  png_set_read_fn(png, &job->source, ReadFromMemory);
  png_set_sig_bytes(png, 8);
  png_set_user_limits(png, kMaxDecodedSide, kMaxDecodedSide);
  png_read_info(png, info);
  job->width = png_get_image_width(png, info);
  job->height = png_get_image_height(png, info);
  if (job->width == 0 || job->height == 0) return false;
  if (job->infoOnly) return true;

  const uint64_t rawBytes = static_cast<uint64_t>(job->height) * (1 + png_get_rowbytes(png, info));
  if (rawBytes > kMaxInflateRatio * job->source.size + 4096) return false;

  const int depth = png_get_bit_depth(png, info);
  const int type = png_get_color_type(png, info);
  bool paletteAlpha = false;
  if (type == PNG_COLOR_TYPE_PALETTE && png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_bytep alpha = nullptr;
    int count = 0;
    png_color_16p colour = nullptr;
    png_get_tRNS(png, info, &alpha, &count, &colour);
    paletteAlpha = count > 0;
  }
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
    if (depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
  }
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_RGB || (type == PNG_COLOR_TYPE_PALETTE && !paletteAlpha))
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return png_get_rowbytes(png, info) == static_cast<size_t>(job->width) * 4;
}

// Reads every row (interlacing handled by libpng). Plain data only.
bool ReadRows(PngJob* job, png_bytepp rows) {
  if (setjmp(png_jmpbuf(job->png))) return false;
  png_read_image(job->png, rows);
  return true;
}

bool Decode(const uint8_t* data, size_t size, bool infoOnly, DecodedImage* out) {
  if (!GR_IsPng(data, size)) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngJob job{png, info, {data, size, 8}, infoOnly, 0, 0};
  bool ok = ReadHeader(&job);
  if (ok) {
    out->width = static_cast<int>(job.width);
    out->height = static_cast<int>(job.height);
    out->mipLevels = 1;
    out->fileFormat = 3;
  }
  if (ok && !infoOnly) {
    out->pixels.assign(static_cast<size_t>(job.width) * job.height, 0);
    std::vector<png_bytep> rows(job.height);
    for (png_uint_32 y = 0; y < job.height; ++y)
      rows[y] = reinterpret_cast<png_bytep>(out->pixels.data() + static_cast<size_t>(y) * job.width);
    ok = ReadRows(&job, rows.data());
    if (!ok) out->pixels.clear();
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

int GlobalScale() { return std::max(1, GR_State().textureGlobalScale); }

// The kept image of PNG_DecodeFromMemory.
struct KeptPng {
  bool present = false;
  DecodedImage image;
};
KeptPng& Kept() {
  static KeptPng kept;
  return kept;
}

}  // namespace

bool GR_IsPng(const void* data, size_t size) {
  return data != nullptr && size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0;
}

void Pixels_Downsample2x2(int dw, int dh, uint32_t* dst, int sw, int sh, const uint32_t* src) {
  if (dh <= 0 || dw <= 0 || sw <= 0 || sh <= 0) return;
  const int64_t stepX = (static_cast<int64_t>(sw) << 16) / dw;
  const int64_t stepY = (static_cast<int64_t>(sh) << 16) / dh;
  for (int y = 0; y < dh; ++y) {
    const int sy = static_cast<int>((y * stepY) >> 16);
    const int sy1 = std::min(sy + 1, sh - 1);
    for (int x = 0; x < dw; ++x) {
      const int sx = static_cast<int>((x * stepX) >> 16);
      const int sx1 = std::min(sx + 1, sw - 1);
      const uint32_t a = src[static_cast<size_t>(sy) * sw + sx], b = src[static_cast<size_t>(sy) * sw + sx1];
      const uint32_t c = src[static_cast<size_t>(sy1) * sw + sx], d = src[static_cast<size_t>(sy1) * sw + sx1];
      uint32_t v = 0;
      for (int s = 0; s < 32; s += 8)
        v |= ((((a >> s) & 255) + ((b >> s) & 255) + ((c >> s) & 255) + ((d >> s) & 255)) >> 2) << s;
      dst[static_cast<size_t>(y) * dw + x] = v;
    }
  }
}

bool GR_DecodePng(const void* data, size_t size, bool scale, DecodedImage* out) {
  if (!out || !Decode(static_cast<const uint8_t*>(data), size, false, out)) return false;
  if (scale) {
    int s = GlobalScale();
    while (s >= 2 && out->width >= 2 && out->height >= 2) {
      const int w = out->width / 2, h = out->height / 2;
      Pixels_Downsample2x2(w, h, out->pixels.data(), out->width, out->height, out->pixels.data());
      out->width = w;
      out->height = h;
      s >>= 1;
    }
    out->pixels.resize(static_cast<size_t>(out->width) * out->height);
  }
  return true;
}

const uint32_t* PNG_DecodeFromMemory(const void* data, size_t size, int* width, int* height, int scaleFlag) {
  PNG_ReleaseReader();
  KeptPng& kept = Kept();
  if (!GR_IsPng(data, size)) GR_Log("Not a PNG\n");
  if (!GR_DecodePng(data, size, (scaleFlag & 0xFF) != 0, &kept.image)) {
    GR_Log("ReadPNG :: a PNG error occured\n");
    kept = KeptPng{};
    if (width) *width = -1;
    if (height) *height = -1;
    return nullptr;
  }
  kept.present = true;
  if (width) *width = kept.image.width;
  if (height) *height = kept.image.height;
  return kept.image.pixels.data();
}

void PNG_ReleaseReader() { Kept() = KeptPng{}; }

bool PNG_GetSize(const void* data, size_t size, int* width, int* height, int scaleFlag) {
  DecodedImage header;
  const bool ok = Decode(static_cast<const uint8_t*>(data), size, true, &header);
  PNG_ReleaseReader();
  int w = -1, h = -1;
  if (ok) {
    w = header.width;
    h = header.height;
    if (scaleFlag & 0xFF) {
      w /= GlobalScale();
      h /= GlobalScale();
    }
  }
  if (width) *width = w;
  if (height) *height = h;
  return ok;
}

}  // namespace kv
