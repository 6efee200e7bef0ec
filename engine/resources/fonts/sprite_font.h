// Fonts whose glyphs are the frames of a sprite.
#pragma once
#include <string_view>

#include "engine/resources/font_record.h"

namespace kv {

class CSprite;

// Fills `font` from sprite `spriteIndex` (the glyph's width field is the
// frame): one character of the UTF-8 `map` per frame (extra ones dropped),
// a space appended when the map has none (its advance is the largest of
// the others, -999 when there are none). Proportional glyphs advance by
// their frame's drawn width + separation, others by the sprite width +
// separation. first = the smallest character, last = first + glyph count.
void Font_BuildFromSprite(CFontKV& font, int spriteIndex, const CSprite& sprite, std::string_view map, bool proportional,
                          int separation);

// The map of `count` consecutive characters from `first` (wrapping at
// 0xFFFF), as UTF-8; at most kFontMaxConsecutive characters.
constexpr int kFontMaxConsecutive = 0x10000;
std::string Font_ConsecutiveMap(int first, int count);

}  // namespace kv
