// Vector sprites as sprites: reading the data, masks, box, cull radius and
// the textures of gradients and bitmaps.
#include "engine/resources/vector/vector_sprite.h"

#include <zlib.h>

#include <cmath>
#include <memory>

#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/sprite_record.h"
#include "engine/resources/sprites/sprite_io.h"
#include "engine/resources/vector/vector_data.h"

namespace kv {
namespace {

constexpr int kMaxBitmapSide = 16384;

int MakeTexture(int w, int h, const std::vector<uint32_t>& pixels) {
  return GR_Texture_Create(w, h, pixels.data(), pixels.size() * 4);
}

void MakeGradientTexture(VectorFillStyle& f) {
  if (f.texture >= 0) return;
  if (f.gradientType == 0) {
    std::vector<uint32_t> px(256);
    for (int i = 0; i < 256; ++i) px[static_cast<size_t>(i)] = VectorGradient_ColourAt(f, i);
    f.texture = MakeTexture(256, 1, px);
  } else if (f.gradientType == 1) {
    std::vector<uint32_t> px(64 * 64);
    for (int i = 0; i < 64; ++i) {
      for (int j = 0; j < 64; ++j) {
        const float dx = static_cast<float>(j - 31), dy = static_cast<float>(i - 31);
        const int position = static_cast<int>(std::sqrt(dx * dx + dy * dy) / 31.0f * 255.0f);
        px[static_cast<size_t>(i * 64 + j)] = VectorGradient_ColourAt(f, position);
      }
    }
    f.texture = MakeTexture(64, 64, px);
  }
}

uint32_t Rgba(const uint8_t* p) {
  return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
}

// Decodes a bitmap item of the older formats (its image travels in the data).
bool DecodeBitmap(const VectorSpriteData& data, const VectorItem& item, DecodedImage* out) {
  const int w = item.width, h = item.height;
  switch (item.format) {
    case 0: {
      std::vector<uint8_t> joined(data.jpegTables);
      joined.insert(joined.end(), item.data.begin(), item.data.end());
      return GR_DecodeImage(joined.data(), joined.size(), out);
    }
    case 1:
    case 3:
    case 4:
      return GR_DecodeImage(item.data.data(), item.data.size(), out);
    case 2: {
      if (!GR_DecodeImage(item.data.data(), item.data.size(), out)) return false;
      const size_t n = static_cast<size_t>(out->width) * static_cast<size_t>(out->height);
      std::vector<uint8_t> alpha(n, 255);  // pixels the alpha data does not reach stay opaque
      uLongf length = static_cast<uLongf>(n);
      if (n > 0 && !item.alpha.empty())
        uncompress(alpha.data(), &length, item.alpha.data(), static_cast<uLong>(item.alpha.size()));
      for (size_t i = 0; i < n; ++i) out->pixels[i] = (out->pixels[i] & 0xFFFFFFu) | static_cast<uint32_t>(alpha[i]) << 24;
      return true;
    }
    case 5:
    case 8: {
      if (w <= 0 || h <= 0 || w > kMaxBitmapSide || h > kMaxBitmapSide) return false;
      const size_t stride = (static_cast<size_t>(w) + 3) & ~size_t{3};
      if (item.data.size() < stride * static_cast<size_t>(h)) return false;
      out->width = w;
      out->height = h;
      out->pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const size_t index = item.data[static_cast<size_t>(y) * stride + static_cast<size_t>(x)];
          if (index * 4 + 4 <= item.palette.size())
            out->pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                Rgba(&item.palette[index * 4]);
        }
      }
      return true;
    }
    case 6:
    case 7:
    case 9: {
      if (w <= 0 || h <= 0 || w > kMaxBitmapSide || h > kMaxBitmapSide) return false;
      const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
      if (item.data.size() < n * 4) return false;
      out->width = w;
      out->height = h;
      out->pixels.resize(n);
      for (size_t i = 0; i < n; ++i) out->pixels[i] = Rgba(&item.data[i * 4]);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

float Sprite_Wrap(float value, float period) {
  if (!(period > 0)) return value;
  return value - std::floor(value / period) * period;
}

void Sprite_SetMasksFromRuns(CSprite* s, const VectorSpriteData& data) {
  const auto& runs = data.timeline.maskRuns;
  s->FreeMasks();
  if (!s->precise || runs.empty()) return;
  const size_t size = static_cast<size_t>(s->width) * s->height;
  s->byteMasks.assign(runs.size(), std::vector<uint8_t>(size, 0));
  for (size_t m = 0; m < runs.size(); ++m) {
    std::vector<uint8_t>& mask = s->byteMasks[m];
    size_t at = 0;
    for (uint8_t b : runs[m]) {
      const size_t n = std::min<size_t>((b & 0x7F) + 1u, size - at);
      std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(at), n, static_cast<uint8_t>(b >> 7));
      at += n;
      if (at >= size) break;
    }
  }
  s->separateMasks = static_cast<int32_t>(runs.size()) == s->frameCount;
  s->masksReady = true;
}

bool Sprite_LoadVectorData(CSprite* s, const uint8_t* bytes, size_t size, int xOrigin, int yOrigin, bool fromFile,
                           std::string* error) {
  // The textures made on first draw go with the data.
  std::shared_ptr<VectorSpriteData> data(new VectorSpriteData(), [](VectorSpriteData* d) {
    auto free = [](int t) {
      if (t >= 0 && GR_Texture_Exists(t)) GR_Texture_Free(t);
    };
    for (VectorItem& item : d->items) {
      free(item.texture);
      for (VectorGroup& g : item.groups)
        for (VectorFillStyle& f : g.fills) free(f.texture);
    }
    delete d;
  });
  if (!VectorData_Read(bytes, size, data.get(), error)) return false;
  const VectorTimeline& t = data->timeline;
  s->spriteType = kSpriteVector;
  s->vector = data;
  s->frameCount = static_cast<int32_t>(t.frames.size());
  if (!t.maskRuns.empty()) {
    s->width = static_cast<uint32_t>(t.width);
    s->height = static_cast<uint32_t>(t.height);
    if (fromFile) s->precise = true;
  } else {
    s->width = static_cast<uint32_t>(std::max(0.0f, std::trunc(t.right)));
    s->height = static_cast<uint32_t>(std::max(0.0f, std::trunc(t.bottom)));
    if (fromFile) s->precise = false;
  }
  Sprite_SetMasksFromRuns(s, *data);
  if (fromFile) {
    s->bboxMode = 0;
    s->preload = true;
  }
  if (fromFile || s->precise) {
    auto trunc = [](float v) { return std::isfinite(v) && std::fabs(v) < 1e9f ? static_cast<int32_t>(v) : 0; };
    s->bboxLeft = trunc(t.left);
    s->bboxRight = trunc(t.right);
    s->bboxTop = trunc(t.top);
    s->bboxBottom = trunc(t.bottom);
    s->xOrigin = xOrigin;
    s->yOrigin = yOrigin;
  }
  s->transparent = true;
  float best = 0;
  for (int32_t cx : {s->bboxLeft, s->bboxRight}) {
    for (int32_t cy : {s->bboxTop, s->bboxBottom}) {
      const float dx = static_cast<float>(cx - s->xOrigin), dy = static_cast<float>(cy - s->yOrigin);
      best = std::max(best, std::sqrt(dx * dx + dy * dy));
    }
  }
  s->boundingRadius = best < 2e9f ? static_cast<int>(best) : 2000000000;
  return true;
}

bool Sprite_LoadVectorFile(CSprite* s, const char* fileName, int xOrigin, int yOrigin) {
  const auto bytes = Sprite_ReadImageFile(fileName);
  if (!bytes) return false;
  std::string error;
  return Sprite_LoadVectorData(s, bytes->data(), bytes->size(), xOrigin, yOrigin, true, &error);
}

void VectorSprite_MakeTextures(CSprite* s) {
  VectorSpriteData* data = s->vector.get();
  if (data == nullptr || data->texturesMade) return;
  data->texturesMade = true;
  for (VectorItem& item : data->items) {
    if (item.kind == kVectorItemShape) {
      for (VectorGroup& g : item.groups)
        for (VectorFillStyle& f : g.fills)
          if (f.kind == kVectorFillGradient) MakeGradientTexture(f);
    } else if (item.kind == kVectorItemBitmap && item.pageEntry < 0) {
      DecodedImage image;
      if (DecodeBitmap(*data, item, &image) && image.width > 0 && image.height > 0) {
        item.texture = MakeTexture(image.width, image.height, image.pixels);
        item.textureWidth = image.width;
        item.textureHeight = image.height;
      }
    }
  }
}

}  // namespace kv
