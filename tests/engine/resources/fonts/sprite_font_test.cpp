#include "engine/resources/fonts/sprite_font.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/archive_records.h"
#include "engine/resources/sprite_record.h"
#include "engine/resources/vector/vector_data.h"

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

// Without page entries each frame's own bounds decide, not the sprite's
// box: the opaque pixels of a frame bitmap (right inclusive), or a vector
// frame's bounds (page entries of a vector sprite are not used).
TEST(SpriteFont, ProportionalWithoutEntriesUsesEachFrameBounds) {
  CSprite bitmaps = Sprite(2, 16, 4);
  bitmaps.bboxLeft = 0, bitmaps.bboxRight = 15;  // the box covers both frames: not what counts
  std::vector<uint32_t> narrow(16 * 4, 0), wide(16 * 4, 0);
  for (int x = 4; x <= 6; ++x) narrow[16 + x] = 0xFF000000u;  // columns 4..6
  for (int x = 1; x <= 12; ++x) wide[32 + x] = 0x80FFFFFFu;   // columns 1..12
  bitmaps.frameBitmaps = {CBitmap32(narrow.data(), 16, 4), CBitmap32(wide.data(), 16, 4)};

  CSprite vector = Sprite(2, 40, 10);
  vector.spriteType = kSpriteVector;
  auto data = std::make_shared<VectorSpriteData>();
  data->timeline.frames.resize(2);
  data->timeline.frames[0].left = 2.7f, data->timeline.frames[0].right = 9.9f;
  data->timeline.frames[1].left = -3.5f, data->timeline.frames[1].right = 20.2f;
  vector.vector = data;
  TexturePageEntry whole;
  whole.targetWidth = 40;
  vector.frames = {&whole, &whole};

  struct Case {
    const char* what;
    const CSprite* sprite;
    int shiftA, offsetA, shiftB, offsetB;
  } cases[] = {
      {"frame bitmaps", &bitmaps, 1 + 6 - 4, -4, 1 + 12 - 1, -1},
      {"vector frames", &vector, 1 + 9 - 2, -2, 1 + 20 + 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFontKV f;
    Font_BuildFromSprite(f, 0, *c.sprite, "ab", true, 1);
    EXPECT_EQ(f.FindGlyph('a')->shift, c.shiftA);
    EXPECT_EQ(f.FindGlyph('a')->offset, c.offsetA);
    EXPECT_EQ(f.FindGlyph('b')->shift, c.shiftB);
    EXPECT_EQ(f.FindGlyph('b')->offset, c.offsetB);
    EXPECT_EQ(f.FindGlyph(' ')->shift, std::max(c.shiftA, c.shiftB));
  }
}

TEST(SpriteFont, FrameBoundsAreEmptyOutsideTheFrames) {
  CSprite s = Sprite(2);
  TexturePageEntry e;
  e.targetX = 2, e.targetY = 3, e.sourceWidth = 5, e.sourceHeight = 6, e.targetWidth = 9;
  s.frames = {&e, &e};
  for (int sub : {-1, 2}) {
    const CBitmap32::Rect r = s.GetFrameBounds(sub);
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0) << sub;
  }
  const CBitmap32::Rect r = s.GetFrameBounds(1);
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.top, 3);
  EXPECT_EQ(r.right, 7);  // one past, the source width
  EXPECT_EQ(r.bottom, 9);
}

}  // namespace
}  // namespace kv
