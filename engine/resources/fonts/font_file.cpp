// Font files through FreeType.
#include "engine/resources/fonts/font_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <vector>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/font_registry.h"

namespace kv {

FontOwnTexture::~FontOwnTexture() {
  if (texture >= 0 && GR_Texture_Exists(texture)) GR_Texture_Free(texture);
  delete entry;
}

void Font_FreeOwnTextures() {
  for (int i = 0; i < Font_Count(); ++i) {
    CFontKV* f = Font_Exists(i) ? Font_Get(i) : nullptr;
    if (!f || !f->own) continue;
    if (f->own->texture >= 0 && GR_Texture_Exists(f->own->texture)) GR_Texture_Free(f->own->texture);
    f->own->texture = -1;
    f->page = nullptr;
  }
}

namespace {
struct Library {
  FT_Library lib = nullptr;
  Library() {
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
  }
  ~Library() {
    if (lib) FT_Done_FreeType(lib);
  }
};
FT_Library Lib() {
  static Library library;
  return library.lib;
}
struct Face {
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};
}  // namespace

bool Font_LoadFile(CFontKV& font, const std::string& path, int size, bool bold, bool italic, int first, int last,
                   bool smooth, int textureSize) {
  FT_Library lib = Lib();
  if (!lib || size <= 0 || size > 1000) return false;
  Face face;
  if (FT_New_Face(lib, path.c_str(), 0, &face.face) != 0) return false;
  if (FT_Set_Char_Size(face.face, 0, static_cast<FT_F26Dot6>(size) * 64, 96, 96) != 0) return false;
  if (FT_Select_Charmap(face.face, FT_ENCODING_UNICODE) != 0) return false;
  first = std::clamp(first, 0, 65535);
  last = std::clamp(last, first, 65535);
  const int side = std::clamp(textureSize, 16, 4096);
  const int ascender = static_cast<int>(face.face->size->metrics.ascender >> 6);
  const int lineHeight = static_cast<int>(face.face->size->metrics.height >> 6);

  CFontKV out;
  out.face = face.face->family_name ? face.face->family_name : "";
  out.size = static_cast<uint32_t>(size);
  out.bold = bold;
  out.italic = italic;
  out.first = static_cast<uint32_t>(first);
  out.last = static_cast<uint32_t>(last);
  out.antialias = smooth ? 1 : 0;
  out.height = lineHeight;
  std::vector<uint8_t> atlas(static_cast<size_t>(side) * side, 0);
  int penX = 1, penY = 1, rowHeight = 0;
  const FT_Int32 loadFlags = FT_LOAD_DEFAULT | (smooth ? 0 : FT_LOAD_TARGET_MONO);
  for (int c = first; c <= last; ++c) {
    const FT_UInt index = FT_Get_Char_Index(face.face, static_cast<FT_ULong>(c));
    if (index == 0 && c != 0x25AF) continue;
    if (FT_Load_Glyph(face.face, index, loadFlags) != 0) continue;
    FT_GlyphSlot slot = face.face->glyph;
    if (bold) FT_GlyphSlot_Embolden(slot);
    if (italic) FT_GlyphSlot_Oblique(slot);
    if (FT_Render_Glyph(slot, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) continue;
    const FT_Bitmap& bm = slot->bitmap;
    const int top = std::max(0, ascender - slot->bitmap_top);
    const int w = static_cast<int>(bm.width);
    const int h = std::max(lineHeight, top + static_cast<int>(bm.rows));
    if (penX + w + 1 > side) {
      penX = 1;
      penY += rowHeight + 1;
      rowHeight = 0;
    }
    if (penY + h + 1 > side || w + 2 > side) break;  // the texture is full
    for (int y = 0; y < static_cast<int>(bm.rows); ++y) {
      const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
      for (int x = 0; x < w; ++x) {
        uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
        atlas[static_cast<size_t>(penY + top + y) * side + penX + x] = v;
      }
    }
    FontGlyph g;
    g.character = static_cast<uint16_t>(c);
    g.x = static_cast<uint16_t>(penX);
    g.y = static_cast<uint16_t>(penY);
    g.width = static_cast<uint16_t>(w);
    g.height = static_cast<uint16_t>(h);
    g.shift = static_cast<int16_t>(slot->advance.x >> 6);
    g.offset = static_cast<int16_t>(slot->bitmap_left);
    out.glyphs.push_back(std::move(g));
    penX += w + 1;
    rowHeight = std::max(rowHeight, h);
  }
  auto own = std::make_shared<FontOwnTexture>();
  own->texture = GR_Texture_CreateAlpha(side, side, atlas.data());
  if (own->texture >= 0) {
    own->entry = new TexturePageEntry();
    own->entry->sourceWidth = own->entry->targetWidth = own->entry->boundingWidth = static_cast<uint16_t>(side);
    own->entry->sourceHeight = own->entry->targetHeight = own->entry->boundingHeight = static_cast<uint16_t>(side);
    own->entry->page = static_cast<int16_t>(own->texture);
    out.page = own->entry;
    out.textureWidth = out.textureHeight = side;
  }
  out.own = std::move(own);
  font = std::move(out);
  return true;
}

}  // namespace kv
