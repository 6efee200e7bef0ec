// CFontKV: a font resource from the archive: face and size, character
// range, character set and anti-aliasing level, its glyph page and the
// glyphs with their kerning pairs (copied into native records).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {

struct TexturePageEntry;
struct FontFileFace;  // fonts/font_file.h: the FreeType face and glyph cache

// The texture and page entry a font made for itself (font files); the
// texture is freed with the last font sharing it.
struct FontOwnTexture {
  int texture = -1;
  TexturePageEntry* entry = nullptr;
  FontOwnTexture() = default;
  FontOwnTexture(const FontOwnTexture&) = delete;
  FontOwnTexture& operator=(const FontOwnTexture&) = delete;
  ~FontOwnTexture();
};

struct FontGlyph {
  uint16_t character = 0;
  int16_t x = 0, y = 0;  // on the font's page; -1, -1 for a font-file glyph not in the cache
  uint16_t width = 0, height = 0;
  int16_t shift = 0;    // advance
  int16_t offset = 0;   // left bearing
  std::vector<std::pair<int16_t, int16_t>> kerning;  // {other character, amount}
};

class CFontKV {
 public:
  void CopyFrom(const CFontKV& source) { *this = source; }
  // The glyph of a character (glyphs sorted by character); a missing one
  // is stood in for by the font's U+25AF box glyph, else null. A font-file
  // glyph is brought into the glyph cache (rendered when not cached) and
  // its slot marked as used this frame.
  const FontGlyph* FindGlyph(uint32_t character) const;
  // The glyph's advance; 0 without a glyph.
  int GetShift(uint32_t character) const;
  // The sum of the advances of the units.
  int TextWidth(std::u16string_view units) const;
  int GetLineHeight() const { return height; }
  // The font's texture as a script texture value: its own texture index
  // when it made one (font files), else the handle of its page entry; -1
  // without either.
  int64_t GetTextureEntry() const;
  bool IsSpriteFont() const { return sprite >= 0; }

  std::string face;
  uint32_t size = 12;
  bool bold = false, italic = false;
  uint32_t first = 32, last = 128;
  uint32_t charset = 0;         // 0: the default set
  int antialias = 3;            // anti-aliasing level
  TexturePageEntry* page = nullptr;
  int textureWidth = 0, textureHeight = 0;  // the page entry's source size
  float xscale = 1, yscale = 1;
  int height = 0;               // the greatest glyph height
  std::vector<FontGlyph> glyphs;
  int sprite = -1;              // sprite of a sprite font (width = frame)
  float inset = 0;              // margin around every glyph quad
  std::shared_ptr<FontOwnTexture> own;  // font files and the default font: page points into it
  std::shared_ptr<FontFileFace> file;   // font files: face, file data and glyph cache
};

}  // namespace kv
