// Text layout: splitting a UTF-8 text into lines (at line breaks and, with a
// wrap width, between words) and measuring them with a font's advances.
// Pure logic; drawing is done elsewhere on the lines this produces.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/font_record.h"

namespace kv {

// The wrap width that disables wrapping (any negative width becomes it).
constexpr int kTextNoWrap = 10000000;

// The lines of one text, as UTF-16 units without their break characters.
using TextLines = std::vector<std::u16string>;

// Breaks `text` into lines with `font`'s advances. In the legacy archive
// mode '#' is a line break and "\#" a literal '#'. A line whose first
// character alone is wider than the wrap width ends the breaking.
void Text_BreakLines(const CFontKV& font, std::string_view text, int wrapWidth, TextLines& lines);
// The same from UTF-16 units already converted.
void Text_BreakUnits(const CFontKV& font, std::u16string units, int wrapWidth, TextLines& lines);

// The widest line's advance sum; 0 without lines.
int Text_Width(const CFontKV& font, std::string_view text, int wrapWidth);
// 0 without lines, else line height + separation x (lines - 1); a negative
// separation stands for the line height.
int Text_Height(const CFontKV& font, std::string_view text, int separation, int wrapWidth);

// Lines cached by text, font and wrap width (the same text is measured and
// drawn every frame). The result stays valid until the next call.
const TextLines& Text_LinesCached(const CFontKV& font, std::string_view text, int wrapWidth);
void Text_ClearLayoutCache();

}  // namespace kv
