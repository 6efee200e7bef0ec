// Fonts made at run time from font files with FreeType: every character of
// the face's Unicode map gets a glyph record with its metrics; the images
// are rendered on first use into the font's glyph cache (glyph_cache.h).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/font_record.h"
#include "engine/resources/fonts/glyph_cache.h"

namespace kv {

// What a font-file font keeps besides its glyph records.
struct FontFileFace {
  FontFileFace() = default;
  FontFileFace(const FontFileFace&) = delete;
  FontFileFace& operator=(const FontFileFace&) = delete;
  ~FontFileFace();

  std::shared_ptr<void> library;  // keeps FreeType alive while the face lives
  std::vector<uint8_t> data;      // the font file; the face reads from it
  FT_FaceRec_* face = nullptr;
  GlyphCache cache;
  std::vector<uint32_t> ftIndex;  // FreeType glyph index per glyph record
  std::vector<int> slotOf;        // cache slot last holding each glyph record, -1 none
};

// The font_add font: `font` is reset; face name = the file name; first
// clamped to 0 and up, last to 255 and below; anti-alias level 3 when
// `antialias`, else 0. On a failure (file missing, unreadable face, size or
// character map) a message goes to the debug console and the font is left
// without glyphs and without a cache. `textureSize` is the start side of
// the cache texture.
void Font_MakeFromFile(CFontKV& font, const std::string& name, int size, bool bold, bool italic, int first,
                       int last, bool antialias, int textureSize);

// Slots a font wants: one per glyph record, but at most last - first + 1
// when that range is not empty.
int Font_SlotsWanted(int glyphCount, int first, int last);

// Called by CFontKV::FindGlyph for fonts with a face: renders the glyph into
// the cache when it is not there and stamps its slot with the frame number.
void Font_CacheGlyph(const CFontKV& font, const FontGlyph* glyph);

// The frame number slots are stamped with (the runner's frame counter;
// 0 while none is set).
void Font_SetFrameCounter(int64_t (*counter)());
int64_t Font_FrameNumber();

// Reads a whole font file by name; the default reads the path as given.
using FontFileReader = bool (*)(const char* name, std::vector<uint8_t>* out);
void Font_SetFileReader(FontFileReader reader);

// Frees the textures fonts made for themselves (before the graphics device
// goes); those fonts then draw nothing.
void Font_FreeOwnTextures();

}  // namespace kv
