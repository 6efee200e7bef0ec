#include "engine/resources/fonts/sprite_font.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/archive_records.h"
#include "engine/resources/sprite_record.h"

namespace kv {
namespace {

CSprite Sprite(int frames, uint32_t w = 16, uint32_t h = 20) {
  CSprite s;
  s.frameCount = frames;
  s.width = w;
  s.height = h;
  return s;
}

TEST(SpriteFont, ConsecutiveRangeFromFirst) {
  CSprite s = Sprite(10);
  CFontKV f;
  Font_BuildFromSprite(f, 3, s, Font_ConsecutiveMap(32, 10), false, 2);
  ASSERT_EQ(f.glyphs.size(), 10u);  // the map has a space: nothing appended
  EXPECT_EQ(f.first, 32u);
  EXPECT_EQ(f.last, 42u);
  EXPECT_EQ(f.sprite, 3);
  EXPECT_EQ(f.GetLineHeight(), 20);
  for (int c = 32; c < 42; ++c) {
    const FontGlyph* g = f.FindGlyph(c);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->width, c - 32);  // the frame
    EXPECT_EQ(g->shift, 18);
  }
}

TEST(SpriteFont, MapTruncatedAndSpaceAppended) {
  CSprite s = Sprite(5);
  struct Case {
    const char* map;
    size_t glyphs;
    int spaceShift;
  } cases[] = {{"ABC", 4, 17}, {"ABCDEFGH", 6, 17}, {"", 1, -999}};
  for (const Case& c : cases) {
    CFontKV f;
    Font_BuildFromSprite(f, 0, s, c.map, false, 1);
    ASSERT_EQ(f.glyphs.size(), c.glyphs) << c.map;
    EXPECT_EQ(f.FindGlyph(' ')->shift, c.spaceShift) << c.map;
    EXPECT_EQ(f.FindGlyph('F'), nullptr);
  }
  CFontKV f;
  Font_BuildFromSprite(f, 0, s, "CBA", false, 1);
  EXPECT_EQ(f.FindGlyph('A')->width, 2);  // sorted, frame kept
  EXPECT_EQ(f.first, 32u);                // the appended space is smallest
}

TEST(SpriteFont, ProportionalUsesFrameEntries) {
  CSprite s = Sprite(2);
  TexturePageEntry e0, e1;
  e0.targetX = 3, e0.targetWidth = 5;
  e1.targetX = 0, e1.targetWidth = 12;
  s.frames = {&e0, &e1};
  CFontKV f;
  Font_BuildFromSprite(f, 0, s, "ab", true, 1);
  EXPECT_EQ(f.FindGlyph('a')->shift, 6);
  EXPECT_EQ(f.FindGlyph('a')->offset, -3);
  EXPECT_EQ(f.FindGlyph('b')->shift, 13);
  EXPECT_EQ(f.FindGlyph(' ')->shift, 13);  // the widest of the others
}

}  // namespace
}  // namespace kv
