// The built-in default font: glyphs cut from the debug-font sheet (built-in
// image 15, 256 x 128), used whenever no valid font is selected.
#pragma once
#include <cstdint>

#include "engine/resources/font_record.h"

namespace kv {

constexpr int kDefaultFontFirst = 32;
constexpr int kDefaultFontLast = 136;
constexpr int kDefaultFontGlyphs = kDefaultFontLast - kDefaultFontFirst + 1;

// Four bytes {x, y, width, height} per character 32..136: the sheet's
// rectangles (GR_FontSheetGlyph): the space {255, 2, 7, 13}, '!' {7, 2, 7,
// 13}, 136 {134, 103, 13, 13}, heights 13 to 15 (so the line height is 15).
const uint8_t* DefaultFont_GlyphTable();

// Fills `font` as the default font over texture `texture` (a 256 x 128
// sheet): face "debug", size 10, anti-alias 3, one glyph per character
// first..last from the table (shift = width), its own page entry over the
// whole sheet and an inset of 0.5.
void Font_BuildDefault(CFontKV& font, const uint8_t* table, int first, int last, int texture);

// The default font, made on first need over the sheet texture the debug
// overlay holds (made here when the overlay has none yet). Without a
// graphics device it measures but draws nothing.
CFontKV* GR_Text_CreateDefaultFont();
// Deletes it and releases the sheet texture it wrapped.
void DefaultFont_Free();

}  // namespace kv
