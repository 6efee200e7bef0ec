// The default font over the debug-font sheet.
#include "engine/resources/fonts/default_font.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_embedded_images.h"
#include "engine/graphics/gr_font_sheet.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"

namespace kv {
namespace {

constexpr int kSheetImage = 15;
constexpr int kSheetWidth = 256, kSheetHeight = 128;

struct DefaultFontState {
  std::unique_ptr<CFontKV> font;
  DeviceTexture* record = nullptr;  // the sheet the font was made over (none: no device then)
  int texture = -1;                 // texture-table slot wrapping it
};
DefaultFontState& D() {
  static DefaultFontState state;
  return state;
}

uint8_t Byte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Still usable: made over the sheet the overlay holds now, and its texture
// slot still wraps that sheet.
bool Current(const DefaultFontState& d) {
  if (!d.font || d.record != DebugOverlay().fontTexture) return false;
  return d.record == nullptr || (GR_Texture_Exists(d.texture) && GR_Texture_GetDeviceTexture(d.texture) == d.record);
}

}  // namespace

const uint8_t* DefaultFont_GlyphTable() {
  static const std::array<uint8_t, kDefaultFontGlyphs * 4> table = [] {
    std::array<uint8_t, kDefaultFontGlyphs * 4> t{};
    for (int c = kDefaultFontFirst; c <= kDefaultFontLast; ++c) {
      const OverlayGlyph g = GR_FontSheetGlyph(c);
      uint8_t* e = &t[static_cast<size_t>(c - kDefaultFontFirst) * 4];
      e[0] = Byte(g.x);
      e[1] = Byte(g.y);
      e[2] = Byte(g.width);
      e[3] = Byte(g.height);
    }
    return t;
  }();
  return table.data();
}

void Font_BuildDefault(CFontKV& font, const uint8_t* table, int first, int last, int texture) {
  font = CFontKV{};
  font.face = "debug";
  font.size = 10;
  font.antialias = 3;
  font.first = static_cast<uint32_t>(first);
  font.last = static_cast<uint32_t>(last);
  font.inset = 0.5f;
  for (int c = first; c <= last; ++c) {
    const uint8_t* e = table + static_cast<size_t>(c - first) * 4;
    FontGlyph g;
    g.character = static_cast<uint16_t>(c);
    g.x = e[0];
    g.y = e[1];
    g.width = e[2];
    g.height = e[3];
    g.shift = e[2];
    font.height = std::max(font.height, static_cast<int>(g.height));
    font.glyphs.push_back(std::move(g));
  }
  // The page entry is the font's own; the sheet texture is not.
  auto own = std::make_shared<FontOwnTexture>();
  own->entry = new TexturePageEntry();
  own->entry->sourceWidth = own->entry->targetWidth = own->entry->boundingWidth = kSheetWidth;
  own->entry->sourceHeight = own->entry->targetHeight = own->entry->boundingHeight = kSheetHeight;
  own->entry->page = static_cast<int16_t>(texture);
  font.page = own->entry;
  font.textureWidth = kSheetWidth;
  font.textureHeight = kSheetHeight;
  font.own = std::move(own);
}

CFontKV* GR_Text_CreateDefaultFont() {
  DefaultFontState& d = D();
  DebugOverlayTiming& o = DebugOverlay();
  if (o.fontTexture == nullptr && GR_Device() != nullptr) o.fontTexture = GR_Texture_CreateEmbedded(kSheetImage);
  if (Current(d)) return d.font.get();
  // First use, or the sheet went away with the device: made again.
  d.font = std::make_unique<CFontKV>();
  d.record = o.fontTexture;
  d.texture = d.record != nullptr ? GR_Texture_Register(d.record, d.record->width, d.record->height) : -1;
  Font_BuildDefault(*d.font, DefaultFont_GlyphTable(), kDefaultFontFirst, kDefaultFontLast, d.texture);
  return d.font.get();
}

void DefaultFont_Free() {
  DefaultFontState& d = D();
  if (Current(d) && d.record != nullptr) {
    GR_Texture_Free(d.texture);
    DebugOverlay().fontTexture = nullptr;
  }
  d = DefaultFontState{};
}

}  // namespace kv
