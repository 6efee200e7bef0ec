#include "engine/resources/fonts/text_layout.h"

#include <gtest/gtest.h>

#include "engine/world/world_state.h"

namespace kv {
namespace {

// Every printable ASCII character advances 10; line height 15.
CFontKV MonoFont(bool withBox) {
  CFontKV f;
  for (uint16_t c = 32; c < 127; ++c) f.glyphs.push_back({c, 0, 0, 8, 15, 10, 0, {}});
  if (withBox) f.glyphs.push_back({0x25AF, 0, 0, 8, 15, 7, 0, {}});
  f.height = 15;
  return f;
}

std::vector<std::string> Lines(const CFontKV& f, std::string_view text, int wrap) {
  TextLines lines;
  Text_BreakLines(f, text, wrap, lines);
  std::vector<std::string> out;
  for (const auto& l : lines) out.emplace_back(l.begin(), l.end());
  return out;
}

TEST(TextLayout, BreaksLines) {
  CFontKV f = MonoFont(false);
  struct Case {
    const char* text;
    int wrap;
    std::vector<std::string> lines;
  } cases[] = {
      {"A\r\nB", -1, {"A", "B"}},
      {"A\n\rB", -1, {"A", "B"}},
      {"A\n\nB", -1, {"A", "", "B"}},
      {"A\n", -1, {"A"}},
      {"A#B", -1, {"A", "B"}},              // legacy archives: '#' breaks
      {"A\\#B", -1, {"A#B"}},
      {"abcd efgh ijkl", 100, {"abcd efgh", "ijkl"}},
      {"abcdefghijklmno xy", 100, {"abcdefghijklmno", "xy"}},  // long word whole
      {"ab\ncd", 100, {"ab\ncd"}},          // LF does not break while wrapping
      {"ab\rcd", 100, {"ab", "cd"}},
      {"abc", 0, {}},                        // nothing fits: nothing drawn
      {"abcd   efgh", 60, {"abcd", "  efgh"}},  // trailing dropped, leading kept
      {"", -1, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(f, c.text, c.wrap), c.lines) << c.text << " @" << c.wrap;
}

TEST(TextLayout, HashIsTextInLayerEraArchives) {
  CFontKV f = MonoFont(false);
  World_Modes().layerEra = true;
  const std::vector<std::string> lines = Lines(f, "A#B", -1);
  World_Modes() = WorldModes{};
  EXPECT_EQ(lines, std::vector<std::string>{"A#B"});
}

TEST(TextLayout, MeasuresWidthAndHeight) {
  CFontKV f = MonoFont(false);
  EXPECT_EQ(Text_Height(f, "a\nb\nc", 20, -1), 55);
  EXPECT_EQ(Text_Height(f, "a\nb\nc", -1, -1), 45);
  EXPECT_EQ(Text_Height(f, "A\n", 20, -1), Text_Height(f, "A", 20, -1));
  EXPECT_EQ(Text_Height(f, "", 20, -1), 0);
  EXPECT_EQ(Text_Width(f, "ab\nabcd\nc", -1), 40);
  EXPECT_EQ(Text_Width(f, "abcd efgh ijkl", 100), 90);
  EXPECT_EQ(Text_Width(f, "", -1), 0);
}

TEST(TextLayout, MissingGlyphUsesBoxOrNothing) {
  CFontKV plain = MonoFont(false), boxed = MonoFont(true);
  std::u16string text = u"a\u00e9b";
  EXPECT_EQ(plain.TextWidth(text), 20);
  EXPECT_EQ(boxed.TextWidth(text), 27);
  EXPECT_EQ(boxed.FindGlyph(0xE9), boxed.FindGlyph(0x25AF));
  EXPECT_EQ(plain.FindGlyph(0xE9), nullptr);
}

TEST(TextLayout, CacheReturnsSameLines) {
  CFontKV f = MonoFont(false);
  const TextLines& a = Text_LinesCached(f, "abcd efgh ijkl", 100);
  EXPECT_EQ(a.size(), 2u);
  const TextLines& b = Text_LinesCached(f, "abcd efgh ijkl", 100);
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(Text_LinesCached(f, "abcd efgh ijkl", -1).size(), 1u);
  Text_ClearLayoutCache();
}

}  // namespace
}  // namespace kv
