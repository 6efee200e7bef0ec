// GIF decoding (first frame) through giflib from memory.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/resources/image/image_decoders.h"

namespace kv {
namespace {

// LZW codes are at least 3 bits and stand for at most 4096 pixels, which
// bounds the pixels a file can hold per byte; the screen is bounded the same
// way before anything is allocated.
constexpr uint64_t kMaxPixelsPerByte = 11000;

struct GifSource {
  const uint8_t* data;
  size_t size;
  size_t position;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
  auto* s = static_cast<GifSource*>(gif->UserData);
  if (count <= 0) return 0;
  const size_t n = std::min(static_cast<size_t>(count), s->size - s->position);
  std::memcpy(out, s->data + s->position, n);
  s->position += n;
  return static_cast<int>(n);
}

bool Plausible(uint64_t w, uint64_t h, size_t size) {
  return w > 0 && h > 0 && w <= kMaxDecodedSide && h <= kMaxDecodedSide && w * h <= kMaxPixelsPerByte * size + 65536;
}

// Reads the first frame's indices, de-interlaced, into `raster`.
bool ReadFrame(GifFileType* gif, std::vector<uint8_t>* raster) {
  const int w = gif->Image.Width, h = gif->Image.Height;
  raster->assign(static_cast<size_t>(w) * h, 0);
  if (gif->Image.Interlace) {
    static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = kStart[pass]; y < h; y += kStep[pass])
        if (DGifGetLine(gif, raster->data() + static_cast<size_t>(y) * w, w) == GIF_ERROR) return false;
    return true;
  }
  for (int y = 0; y < h; ++y)
    if (DGifGetLine(gif, raster->data() + static_cast<size_t>(y) * w, w) == GIF_ERROR) return false;
  return true;
}

bool Decode(GifFileType* gif, size_t size, DecodedImage* out) {
  if (!Plausible(static_cast<uint64_t>(std::max(0, gif->SWidth)), static_cast<uint64_t>(std::max(0, gif->SHeight)),
                 size))
    return false;
  int transparent = -1;
  std::vector<uint8_t> raster;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
    if (type == TERMINATE_RECORD_TYPE) return false;  // no image at all
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
      // The graphic control block: 4 bytes, bit 0 of the first marks the
      // transparent index in the fourth. The last one before the frame wins.
      if (block && code == GRAPHICS_EXT_FUNC_CODE && block[0] == 4 && (block[1] & 1)) transparent = block[4];
      while (block)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
      continue;
    }
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
      if (!Plausible(static_cast<uint64_t>(std::max(0, gif->Image.Width)),
                     static_cast<uint64_t>(std::max(0, gif->Image.Height)), size))
        return false;
      if (!ReadFrame(gif, &raster)) return false;
      break;
    }
  }
  const ColorMapObject* map = gif->SColorMap ? gif->SColorMap : gif->Image.ColorMap;
  const int colours = map && map->Colors ? map->ColorCount : 0;
  const int w = gif->SWidth, h = gif->SHeight, fw = gif->Image.Width, fh = gif->Image.Height;
  out->pixels.assign(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < std::min(h, fh); ++y)
    for (int x = 0; x < std::min(w, fw); ++x) {
      const int index = raster[static_cast<size_t>(y) * fw + x];
      if (index >= colours) continue;
      const GifColorType& c = map->Colors[index];
      const uint32_t alpha = index == transparent ? 0u : 255u;
      out->pixels[static_cast<size_t>(y) * w + x] = (alpha << 24) | (c.Red << 16) | (c.Green << 8) | c.Blue;
    }
  out->width = w;
  out->height = h;
  out->mipLevels = 1;
  out->fileFormat = 2;
  return true;
}

}  // namespace

bool GIF_Decode(const void* data, size_t size, DecodedImage* out) {
  if (!data || size == 0 || !out) return false;
  GifSource source{static_cast<const uint8_t*>(data), size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, ReadFromMemory, &error);
  if (!gif) return false;
  const bool ok = Decode(gif, size, out);
  if (!ok) *out = DecodedImage{};
  DGifCloseFile(gif, &error);
  return ok;
}

}  // namespace kv
