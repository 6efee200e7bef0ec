// Image files, PNG writing and grabs for sprites and backgrounds.
#include "engine/resources/sprites/sprite_io.h"

#include "engine/graphics/gr_png.h"
#include "engine/graphics/surface.h"
#include "engine/resources/image/screen_bitmap.h"
#include "engine/base/file_io.h"

namespace kv {

std::optional<std::vector<uint8_t>> Sprite_ReadImageFile(const char* name) {
  if (name == nullptr || *name == '\0') return std::nullopt;
  if (LoadSave_SaveFileExists(name)) return LoadSave_ReadSaveFile(name);
  if (LoadSave_BundleFileExists(name)) return LoadSave_ReadBundleFile(name);
  return std::nullopt;
}

bool Sprite_WritePng(const char* name, const CBitmap32& bitmap) {
  if (!bitmap.IsValid() || name == nullptr) return false;
  const int n = bitmap.GetWidth() * bitmap.GetHeight();
  std::vector<uint8_t> rgba(static_cast<size_t>(n) * 4);
  const uint32_t* p = bitmap.GetPixelData();
  for (int i = 0; i < n; ++i) {
    rgba[i * 4 + 0] = static_cast<uint8_t>(p[i] >> 16);
    rgba[i * 4 + 1] = static_cast<uint8_t>(p[i] >> 8);
    rgba[i * 4 + 2] = static_cast<uint8_t>(p[i]);
    rgba[i * 4 + 3] = static_cast<uint8_t>(p[i] >> 24);
  }
  return write_png_file(name, rgba.data(), bitmap.GetWidth(), bitmap.GetHeight());
}

CBitmap32 Sprite_BuildStrip(const CSprite& s) {
  if (s.frameCount <= 0 || static_cast<int>(s.frameBitmaps.size()) < s.frameCount) return CBitmap32();
  const int w = static_cast<int>(s.width), h = static_cast<int>(s.height);
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * s.frameCount * h, 0xFF000000u);
  const int stride = w * s.frameCount;
  for (int f = 0; f < s.frameCount; ++f) {
    const CBitmap32& b = s.frameBitmaps[static_cast<size_t>(f)];
    if (!b.IsValid()) return CBitmap32();
    for (int y = 0; y < std::min(h, b.GetHeight()); ++y) {
      for (int x = 0; x < std::min(w, b.GetWidth()); ++x) {
        pixels[static_cast<size_t>(y) * stride + f * w + x] = b.Pixel(x, y);
      }
    }
  }
  return CBitmap32(pixels.data(), stride, h);
}

CBitmap32 Sprite_SurfaceBitmap(int surface, int x, int y, int w, int h) {
  if (!Surface_Exists(surface) || w <= 0 || h <= 0) return CBitmap32();
  const std::vector<uint32_t> pixels = Surface_ReadPixels(surface, x, y, w, h);
  if (pixels.size() != static_cast<size_t>(w) * h) return CBitmap32();
  return CBitmap32(pixels.data(), w, h);
}

CBitmap32 Sprite_ScreenBitmap(int x, int y, int w, int h) {
  std::unique_ptr<TBitmap> grab = Screen_CreateBitmap(x, y, w, h);
  if (grab == nullptr) return CBitmap32();
  return CBitmap32::FromBitmapKeepAlpha(grab.get(), false, false);
}

}  // namespace kv
