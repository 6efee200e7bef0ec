// Sprite fonts.
#include "engine/resources/fonts/sprite_font.h"

#include <algorithm>
#include <string>

#include "engine/core/utf8.h"
#include "engine/graphics/archive_records.h"
#include "engine/resources/sprite_record.h"

namespace kv {

std::string Font_ConsecutiveMap(int first, int count) {
  // Beyond one of each UTF-16 unit the characters only repeat; a skeleton
  // sprite's frame count (the largest int) must not build gigabytes.
  count = std::clamp(count, 0, kFontMaxConsecutive);
  std::string out;
  for (int i = 0; i < count; ++i) {
    char buf[4] = {};
    char* p = buf;
    Utf8_EncodeChar(&p, static_cast<uint32_t>(first + i) & 0xFFFF);
    out.append(buf, p - buf);
  }
  return out;
}

void Font_BuildFromSprite(CFontKV& font, int spriteIndex, const CSprite& sprite, std::string_view map, bool proportional,
                          int separation) {
  font = CFontKV();
  font.sprite = spriteIndex;
  std::string text(map);
  std::vector<uint16_t> chars;
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (p < end && *p) chars.push_back(Utf8_DecodeChar(&p));
  int frames = std::max(0, static_cast<int>(sprite.frameCount));
  if (static_cast<int>(chars.size()) > frames) chars.resize(frames);
  bool hasSpace = std::find(chars.begin(), chars.end(), uint16_t{' '}) != chars.end();
  if (!hasSpace) chars.push_back(' ');
  int largest = -999;
  for (size_t j = 0; j < chars.size(); ++j) {
    FontGlyph g;
    g.character = chars[j];
    g.width = static_cast<uint16_t>(j);
    g.height = static_cast<uint16_t>(sprite.height);
    int shift = separation + static_cast<int>(sprite.width), offset = 0;
    if (static_cast<int>(j) < frames && proportional) {
      // Each frame's own extent: its page entry's target rectangle, else the
      // frame's bounds (vector frames, frames kept as bitmaps).
      int left, right;
      if (!sprite.frames.empty() && sprite.spriteType != kSpriteVector && j < sprite.frames.size() &&
          sprite.frames[j] != nullptr) {
        left = sprite.frames[j]->targetX;
        right = left + sprite.frames[j]->targetWidth;
      } else {
        const CBitmap32::Rect bounds = sprite.GetFrameBounds(static_cast<int>(j));
        left = bounds.left;
        right = bounds.right;
      }
      shift = separation + right - left;
      offset = -left;
    }
    g.shift = static_cast<int16_t>(shift);
    g.offset = static_cast<int16_t>(offset);
    if (g.character != ' ') largest = std::max(largest, shift);
    font.glyphs.push_back(std::move(g));
  }
  if (!hasSpace) font.glyphs.back().shift = static_cast<int16_t>(largest);
  std::stable_sort(font.glyphs.begin(), font.glyphs.end(),
                   [](const FontGlyph& a, const FontGlyph& b) { return a.character < b.character; });
  font.first = font.glyphs.front().character;
  font.last = font.first + static_cast<uint32_t>(font.glyphs.size());
  font.height = static_cast<int>(sprite.height);
  font.size = 12;
}

}  // namespace kv
