// The font sheet (built-in image 15, 256 x 128): the program's own 5 x 7
// pixel font, doubled (13 pixels high), laid out proportionally, and the
// rectangle of every character 32..136 on it. The debug overlay and the
// default font both cut their glyphs from it.
//
// Fixed rows of the layout: the space is {255, 2, 7, 13} (nothing is drawn
// for it), '!' {7, 2, 7, 13}, 136 {134, 103, 13, 13}; each other glyph is
// its art's width plus 2, at least 7 (a full-width glyph is 12), and 13
// high (15 for the letters with descenders, so the tallest glyph is 15);
// 127..136 are boxes.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/graphics/gr_embedded_images.h"

namespace kv {

constexpr int kFontSheetWidth = 256, kFontSheetHeight = 128;
constexpr int kFontSheetFirst = 32, kFontSheetLast = 136;

// The rectangle of a character 32..136; other codes give '?'s.
OverlayGlyph GR_FontSheetGlyph(int code);
// The sheet's 0xAARRGGBB pixels: white art on transparent.
std::vector<uint32_t> GR_FontSheetPixels();

}  // namespace kv
