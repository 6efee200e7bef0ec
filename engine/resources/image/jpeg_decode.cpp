// JPEG decoding through libjpeg from memory.
//
// libjpeg's fatal errors end in error_exit, which here jumps back to the
// decoder (longjmp) instead of ending the process. The two functions that
// arm the jump point keep only plain data in their frames; the pixel
// buffers live in the caller's frame, which a jump never skips.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "engine/resources/image/image_decoders.h"

namespace kv {
namespace {

// A complete baseline JPEG spends at least one bit per 8 x 8 block, so no
// file holds more than 512 pixels per byte; twice that bounds the image
// before anything is allocated.
constexpr uint64_t kMaxPixelsPerByte = 1024;
// More end-of-data refills than this means the library is not getting
// anywhere: the decode fails instead of looping.
constexpr int kMaxRefills = 64;

struct JpegError {
  jpeg_error_mgr base;
  jmp_buf jump;
};

struct JpegSource {
  jpeg_source_mgr base;
  int refills;
};

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

[[noreturn]] void OnError(j_common_ptr info) { longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void OnMessage(j_common_ptr) {}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// At the end of the data the source supplies an end-of-image marker, so a
// truncated file ends instead of reading past its bytes.
boolean FillInput(j_decompress_ptr info) {
  auto* src = reinterpret_cast<JpegSource*>(info->src);
  if (++src->refills > kMaxRefills) ERREXIT(info, JERR_INPUT_EMPTY);
  src->base.next_input_byte = kEndOfImage;
  src->base.bytes_in_buffer = 2;
  return TRUE;
}

void SkipInput(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* src = info->src;
  if (static_cast<unsigned long>(count) > src->bytes_in_buffer) {
    src->bytes_in_buffer = 0;
    FillInput(info);
    return;
  }
  src->next_input_byte += count;
  src->bytes_in_buffer -= static_cast<size_t>(count);
}

struct JpegJob {
  jpeg_decompress_struct info;
  JpegError error;
  JpegSource source;
  size_t size;
  bool suspended;
};

// Creation and the memory source. Plain data only in this frame.
bool Create(JpegJob* job, const void* data) {
  if (setjmp(job->error.jump)) return false;
  jpeg_create_decompress(&job->info);
  job->source.base.next_input_byte = static_cast<const JOCTET*>(data);
  job->source.base.bytes_in_buffer = job->size;
  job->source.base.init_source = InitSource;
  job->source.base.fill_input_buffer = FillInput;
  job->source.base.skip_input_data = SkipInput;
  job->source.base.resync_to_restart = jpeg_resync_to_restart;
  job->source.base.term_source = TermSource;
  job->info.src = &job->source.base;
  return true;
}

// Header and start of decompression. Plain data only in this frame.
bool Start(JpegJob* job) {
  if (setjmp(job->error.jump)) return false;
  jpeg_decompress_struct* info = &job->info;
  int header = JPEG_HEADER_TABLES_ONLY;
  for (int tries = 0; tries < 16 && header == JPEG_HEADER_TABLES_ONLY; ++tries) header = jpeg_read_header(info, FALSE);
  if (header == JPEG_SUSPENDED) {
    job->suspended = true;
    return false;
  }
  if (header != JPEG_HEADER_OK) return false;
  const uint64_t w = info->image_width, h = info->image_height;
  if (w == 0 || h == 0 || w > kMaxDecodedSide || h > kMaxDecodedSide) return false;
  if (w * h > kMaxPixelsPerByte * job->size + 65536) return false;
  return jpeg_start_decompress(info) != FALSE;
}

// Scan lines into pixel words. Plain data only in this frame.
bool ReadLines(JpegJob* job, uint32_t* out, JSAMPLE* row) {
  if (setjmp(job->error.jump)) return false;
  jpeg_decompress_struct* info = &job->info;
  const int components = info->output_components;
  const JDIMENSION width = info->output_width;
  while (info->output_scanline < info->output_height) {
    uint32_t* dst = out + static_cast<size_t>(info->output_scanline) * width;
    JSAMPROW rows[1] = {row};
    if (jpeg_read_scanlines(info, rows, 1) != 1) return false;
    for (JDIMENSION x = 0; x < width; ++x) {
      const JSAMPLE* p = row + static_cast<size_t>(x) * components;
      switch (components) {
        case 1: dst[x] = 0xFF000000u | (p[0] << 16) | (p[0] << 8) | p[0]; break;
        case 3: dst[x] = 0xFF000000u | (p[0] << 16) | (p[1] << 8) | p[2]; break;
        case 4: dst[x] = (static_cast<uint32_t>(p[3]) << 24) | (p[0] << 16) | (p[1] << 8) | p[2]; break;
        default: dst[x] = 0; break;
      }
    }
  }
  jpeg_finish_decompress(info);
  return true;
}

}  // namespace

bool JPEG_Decode(const void* data, size_t size, DecodedImage* out) {
  if (!data || size == 0 || !out) return false;
  JpegJob job{};
  job.size = size;
  job.info.err = jpeg_std_error(&job.error.base);
  job.error.base.error_exit = OnError;
  job.error.base.output_message = OnMessage;
  if (!Create(&job, data)) {
    jpeg_destroy_decompress(&job.info);
    return false;
  }
  bool ok = Start(&job);
  if (ok) {
    const int w = static_cast<int>(job.info.output_width), h = static_cast<int>(job.info.output_height);
    std::vector<JSAMPLE> row(static_cast<size_t>(w) * std::max(1, job.info.output_components));
    out->pixels.assign(static_cast<size_t>(w) * h, 0);
    out->width = w;
    out->height = h;
    out->mipLevels = 1;
    out->fileFormat = 1;
    ok = ReadLines(&job, out->pixels.data(), row.data());
    if (!ok) *out = DecodedImage{};
  }
  jpeg_destroy_decompress(&job.info);
  return ok;
}

}  // namespace kv
