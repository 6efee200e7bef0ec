// Text drawn in a sprite font: a golden frame on headless OpenGL.
#include "engine/resources/fonts/text_draw.h"

#include <vector>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_transform.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/fonts/sprite_font.h"
#include "engine/resources/fonts/text_layout.h"
#include "engine/resources/sprite_registry.h"
#include "tests/engine/graphics/pixel_frame.h"
#include "tests/engine/resources/resources_fixture.h"

namespace kv::test {
namespace {

class TextGolden : public ResourcesTest {
 protected:
  void SetUp() override {
    if (!StartOnOpenGl(640, 480)) GTEST_SKIP() << "no graphics device";
  }
};

TEST_F(TextGolden, WrappedCentredSpriteText) {
  // Four 8 x 8 frames, each a white block 6 wide: glyphs A-D advance 8.
  std::vector<uint32_t> strip(32 * 8, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 32; ++x)
      if (x % 8 < 6) strip[y * 32 + x] = 0xFFFFFFFF;
  const int s = Sprite_AddNew();
  Sprite_Get(s)->LoadFromPixels(strip.data(), 32, 8, 4, false, false, false, 0, 0, true);
  ASSERT_EQ(Sprite_Get(s)->frameCount, 4);
  const int f = Font_Add();
  Font_BuildFromSprite(*Font_Get(f), s, *Sprite_Get(s), "ABCD", false, 0);
  GR_Text_SetFont(f);
  GR_Text_SetHAlign(1);
  Draw_SetColour(0x0000FF);  // red

  const std::vector<uint32_t> px = DrawInTarget({}, [] {
    GR_SetTextureInterpolation(false);
    // Wrapped at 40: "AB" (16 wide, from x 24) and "ABC A" (40 wide, from 12).
    GR_Text_Draw(32, 4, "AB ABC A", -1, 40);
  });
  const PixelProbe probes[] = {
      {26, 8, 0xFFFF0000},  {31, 8, 0xFF000000},  {35, 8, 0xFFFF0000},  {20, 8, 0xFF000000},
      {42, 8, 0xFF000000},  {14, 16, 0xFFFF0000}, {30, 16, 0xFFFF0000}, {40, 16, 0xFF000000},
      {46, 16, 0xFFFF0000}, {52, 16, 0xFF000000}, {26, 2, 0xFF000000},  {26, 22, 0xFF000000},
  };
  ExpectPixels(px, 64, probes);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// A textured font on the recording device: quads per drawn glyph.
class TextQuads : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    std::vector<uint8_t> alpha(64 * 64, 255);
    texture = GR_Texture_CreateAlpha(64, 64, alpha.data());
    entry.sourceWidth = entry.sourceHeight = entry.targetWidth = entry.targetHeight = 64;
    entry.boundingWidth = entry.boundingHeight = 64;
    entry.page = static_cast<int16_t>(texture);
    const int f = Font_Add();
    CFontKV& font = *Font_Get(f);
    font.page = &entry;
    font.height = 10;
    font.glyphs = {{'A', 0, 0, 6, 10, 7, 1, {}}, {'B', 8, 0, 6, 10, 7, 0, {}}};
    GR_Text_SetFont(f);
  }
  static std::vector<TexturedVertex> Drawn() { return RecordedTexturedVertices(true); }
  int texture = -1;
  TexturePageEntry entry;
};

TEST_F(TextQuads, GlyphsPlacedByAdvanceAndAlignment) {
  GR_Text_Draw(10, 20, "AB", -1, -1);
  std::vector<TexturedVertex> v = Drawn();
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].x, 11);  // pen + offset 1
  EXPECT_EQ(v[0].y, 20);
  EXPECT_EQ(v[6].x, 17);  // advance 7
  GR_Text_SetHAlign(2);
  GR_Text_SetVAlign(2);
  GR_Text_Draw(100, 50, "A\nB", -1, -1);
  v = Drawn();
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].x, 100 - 7 + 1);
  EXPECT_EQ(v[0].y, 50 - 20);
  EXPECT_EQ(v[6].y, 50 - 10);
  EXPECT_EQ(GR_Text_Height("A\nB\nA", 20, -1), 50);
}

TEST_F(TextQuads, TransformedAndColouredLines) {
  GR_Text_DrawTransformed(10, 20, "AB", -1, -1, 2, 3, 0);
  std::vector<TexturedVertex> v = Drawn();
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].x, 12);      // offset 1 x scale 2
  EXPECT_EQ(v[6].x, 10 + 14);  // advance 7 x scale 2
  EXPECT_EQ(v[4].y, 20 + 30);  // height 10 x scale 3
  GR_Text_DrawTransformed(10, 20, "AB", -1, -1, 1, 1, 90);  // the pen runs upwards
  v = Drawn();
  ASSERT_EQ(v.size(), 12u);
  EXPECT_NEAR(v[0].x, 10, 1e-3);
  EXPECT_NEAR(v[0].y, 19, 1e-3);
  EXPECT_NEAR(v[6].x, 10, 1e-3);
  EXPECT_NEAR(v[6].y, 13, 1e-3);
  GR_Text_DrawColour(0, 0, "AB", -1, -1, 0x0000FF, 0xFF0000, 0xFF0000, 0x0000FF, 1);
  v = Drawn();
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].colour, 0xFFFF0000u);  // top-left of A: colour1, red
  EXPECT_EQ(v[7].colour, 0xFF0000FFu);  // top-right of B: colour2, blue
  EXPECT_EQ(v[1].colour, 0xFF800080u);  // half way along the line
  GR_Text_DrawTransformedColour(10, 20, "AB", -1, -1, 2, 1, 0, 0x0000FF, 0xFF0000, 0xFF0000, 0x0000FF, 1);
  v = Drawn();
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[6].x, 24);
  EXPECT_EQ(v[7].colour, 0xFF0000FFu);
}

TEST_F(TextQuads, MissingGlyphDrawsBoxOrNothing) {
  GR_Text_Draw(0, 0, "A?B", -1, -1);
  std::vector<TexturedVertex> v = Drawn();
  ASSERT_EQ(v.size(), 12u);  // '?' neither draws nor advances
  EXPECT_EQ(v[6].x, 7);
  GR_Text_Font()->glyphs.push_back({0x25AF, 16, 0, 6, 10, 9, 0, {}});
  Text_ClearLayoutCache();
  GR_Text_Draw(0, 0, "A?B", -1, -1);
  v = Drawn();
  ASSERT_EQ(v.size(), 18u);
  EXPECT_EQ(v[12].x, 16);  // after A (7) and the box (9)
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST_F(TextQuads, CornerIdsMarkTheLowBitsOfEachGlyphCorner) {
  Draw_SetColour(0x3366CC);
  const uint32_t base = 0xFFCC6633u;  // the draw colour as a vertex colour
  const uint32_t ids[4] = {0x00000000u, 0x00000001u, 0x00010000u, 0x00010001u};  // TL, TR, BR, BL
  const int corner[4] = {0, 1, 2, 4};
  for (float angle : {0.0f, 30.0f}) {
    Draw().cornerIds = true;
    GR_Text_DrawTransformed(5, 5, "AB", -1, -1, 1, 1, angle);
    Draw().cornerIds = false;
    const std::vector<TexturedVertex> v = Drawn();
    ASSERT_EQ(v.size(), 12u) << angle;
    for (int q = 0; q < 2; ++q)
      for (int i = 0; i < 4; ++i) {
        const uint32_t c = v[q * 6 + corner[i]].colour;
        EXPECT_EQ(c & 0x00010001u, ids[i]) << "angle " << angle << " glyph " << q << " corner " << i;
        EXPECT_EQ(c & ~0x00010001u, base & ~0x00010001u) << "angle " << angle;
      }
  }
  Draw_SetColour(0xFFFFFF);
}

TEST_F(TextQuads, FontTableChangesDropCachedLayouts) {
  CFontKV& font = *GR_Text_Font();
  EXPECT_EQ(Text_LinesCached(font, "AB AB", 20).size(), 2u);  // 7 + 7 + 7 > 20
  // Another font at the same address (here: the same object changed) must
  // not be laid out from the old font's lines once the table changed.
  for (FontGlyph& g : font.glyphs) g.shift = 3;
  Font_Add();
  EXPECT_EQ(Text_LinesCached(font, "AB AB", 20).size(), 1u);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST_F(TextQuads, AlignmentRoundsLikeItsDrawForm) {
  // 'A' advances 7 and is offset 1; plain forms halve in integers, the
  // transformed forms in floating point.
  struct Case {
    int halign, valign;
    const char* text;
    int separation;
    bool transformed;
    float x, y;  // top-left of the first quad
  } cases[] = {
      {1, 0, "A", -1, false, 100 - 3 + 1, 50},
      {1, 0, "A", -1, true, 100 - 3.5f + 1, 50},
      {2, 0, "A", -1, false, 100 - 7 + 1, 50},
      {0, 1, "A\nA\nA", 5, false, 101, 50 - 7},
      {0, 1, "A\nA\nA", 5, true, 101, 50 - 7.5f},
      {0, 2, "A\nA\nA", 5, false, 101, 50 - 15},
  };
  for (const Case& c : cases) {
    GR_Text_SetHAlign(c.halign);
    GR_Text_SetVAlign(c.valign);
    if (c.transformed) {
      GR_Text_DrawTransformed(100, 50, c.text, c.separation, -1, 1, 1, 0);
    } else {
      GR_Text_Draw(100, 50, c.text, c.separation, -1);
    }
    const std::vector<TexturedVertex> v = Drawn();
    ASSERT_FALSE(v.empty()) << c.text;
    EXPECT_FLOAT_EQ(v[0].x, c.x) << "halign " << c.halign << " valign " << c.valign << " t " << c.transformed;
    EXPECT_FLOAT_EQ(v[0].y, c.y) << "halign " << c.halign << " valign " << c.valign << " t " << c.transformed;
  }
}

}  // namespace
}  // namespace kv::test
