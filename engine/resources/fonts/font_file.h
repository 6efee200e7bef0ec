// Fonts read from font files with FreeType: the glyphs of a character range
// rendered once onto an alpha texture of the font's own.
#pragma once
#include <string>

#include "engine/resources/font_record.h"

namespace kv {

// Fills `font` from the font file at `path` at `size` points (96 dpi), with
// glyphs for first..last (clamped to 0..65535) packed onto a square texture
// of side `textureSize` (characters that do not fit are left out). Smooth
// (anti-aliased) or 1-bit rendering. False when the file cannot be read as
// a font.
bool Font_LoadFile(CFontKV& font, const std::string& path, int size, bool bold, bool italic, int first, int last,
                   bool smooth, int textureSize);

// Frees the textures fonts made for themselves (before the graphics device
// goes); those fonts then draw nothing.
void Font_FreeOwnTextures();

}  // namespace kv
