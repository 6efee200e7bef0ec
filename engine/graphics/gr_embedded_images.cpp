#include "engine/graphics/gr_embedded_images.h"

#include <cstring>

#include "engine/graphics/gr_font_sheet.h"
#include "engine/graphics/gr_texture.h"

namespace kv {
namespace {

const uint8_t* g_table = nullptr;
size_t g_total = 0;

int32_t Read32(const uint8_t* p) {
  return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

const uint8_t* Table() {
  if (!g_table) GR_EmbeddedImages_Init(GR_BuiltinImageTable().data());
  return g_table;
}

}  // namespace

void GR_EmbeddedImages_Init(const uint8_t* table) {
  g_table = table;
  g_total = 0;
  if (!table) return;
  int count = Read32(table);
  for (int i = 0; i < count; ++i) g_total += static_cast<size_t>(Read32(table + 4 + i * 8));
}

const uint8_t* GR_EmbeddedImages_Table() { return Table(); }
size_t GR_EmbeddedImages_TotalSize() {
  Table();
  return g_total;
}

const uint8_t* GR_EmbeddedImage(int index, size_t* size) {
  const uint8_t* t = Table();
  if (!t || index < 0 || index >= Read32(t)) {
    if (size) *size = 0;
    return nullptr;
  }
  if (size) *size = static_cast<size_t>(Read32(t + 4 + index * 8));
  return t + Read32(t + 8 + index * 8);
}

DeviceTexture* GR_Texture_CreateEmbedded(int index) {
  size_t size = 0;
  const uint8_t* data = GR_EmbeddedImage(index, &size);
  if (!data) return nullptr;
  TextureInfo info;
  return GR_D3D_CreateTexture(data, size, &info, 0);
}

bool GR_EmbeddedImages_Contains(const void* pointer) {
  const uint8_t* t = Table();
  if (!t) return false;
  int count = Read32(t);
  if (count <= 0) return false;
  const uint8_t* end = t + Read32(t + 8 + (count - 1) * 8) + Read32(t + 4 + (count - 1) * 8);
  const auto* p = static_cast<const uint8_t*>(pointer);
  return p >= t && p < end;
}

OverlayGlyph GR_OverlayGlyph(int code) { return GR_FontSheetGlyph(code); }

}  // namespace kv
