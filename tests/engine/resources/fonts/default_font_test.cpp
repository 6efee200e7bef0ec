// The built-in default font and the "Text" timing bar, on the recording
// device.
#include "engine/resources/fonts/default_font.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_embedded_images.h"
#include "engine/graphics/gr_font_sheet.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/fonts/sprite_font.h"
#include "engine/resources/fonts/text_draw.h"
#include "engine/resources/fonts/text_layout.h"
#include "engine/resources/sprite_registry.h"
#include "tests/engine/resources/resources_fixture.h"

namespace kv::test {
namespace {

class DefaultFontTest : public ResourcesTest {
 protected:
  static std::vector<TexturedVertex> Drawn() { return RecordedTexturedVertices(true); }
};

TEST_F(DefaultFontTest, GlyphTableCoversTheSheet) {
  const uint8_t* t = DefaultFont_GlyphTable();
  int tallest = 0;
  for (int c = kDefaultFontFirst; c <= kDefaultFontLast; ++c) {
    const uint8_t* e = t + (c - kDefaultFontFirst) * 4;
    EXPECT_GT(e[2], 0) << c;
    EXPECT_GE(e[3], 13) << c;
    EXPECT_LE(e[3], 15) << c;
    if (c != ' ') {
      EXPECT_LE(e[0] + e[2], 256) << c;  // the space starts in the last column and draws nothing
    }
    EXPECT_LE(e[1] + e[3], 128) << c;
    const OverlayGlyph g = GR_FontSheetGlyph(c);  // where the sheet's art is drawn
    EXPECT_EQ(e[0], g.x) << c;
    EXPECT_EQ(e[1], g.y) << c;
    EXPECT_EQ(e[2], g.width) << c;
    EXPECT_EQ(e[3], g.height) << c;
    tallest = std::max(tallest, static_cast<int>(e[3]));
  }
  EXPECT_EQ(tallest, 15);
}

TEST_F(DefaultFontTest, FixedRowsOfTheGlyphTableAndTheLineHeight) {
  struct Row {
    int c, x, y, w, h;
  } rows[] = {{32, 255, 2, 7, 13}, {33, 7, 2, 7, 13}, {136, 134, 103, 13, 13}};
  const uint8_t* t = DefaultFont_GlyphTable();
  GR_Text_SetFont(-1);
  const CFontKV* font = GR_Text_Font();
  ASSERT_NE(font, nullptr);
  for (const Row& r : rows) {
    const uint8_t* e = t + (r.c - kDefaultFontFirst) * 4;
    EXPECT_EQ(e[0], r.x) << r.c;
    EXPECT_EQ(e[1], r.y) << r.c;
    EXPECT_EQ(e[2], r.w) << r.c;
    EXPECT_EQ(e[3], r.h) << r.c;
    const FontGlyph* g = font->FindGlyph(static_cast<uint16_t>(r.c));
    ASSERT_NE(g, nullptr) << r.c;
    EXPECT_EQ(g->shift, r.w) << r.c;
  }
  EXPECT_EQ(font->GetLineHeight(), 15);
  EXPECT_EQ(GR_Text_Width("!!", -1, -1), 14);
}

TEST_F(DefaultFontTest, UsedWhenNoValidFontIsSelected) {
  const uint8_t* a = DefaultFont_GlyphTable() + ('A' - kDefaultFontFirst) * 4;
  GR_Text_SetFont(-1);
  EXPECT_EQ(GR_Text_Width("A", -1, -1), a[2]);
  EXPECT_EQ(GR_Text_Width("AA", -1, -1), 2 * a[2]);
  const CFontKV* font = GR_Text_Font();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->face, "debug");
  EXPECT_EQ(font->glyphs.size(), 105u);
  EXPECT_EQ(GR_Text_Height("A", -1, -1), font->GetLineHeight());
  EXPECT_EQ(GR_Text_Font(), font);  // made once

  // A selected font that is deleted falls back to the default font.
  const int s = Sprite_AddNew();
  Sprite_Get(s)->frameCount = 3;
  Sprite_Get(s)->width = Sprite_Get(s)->height = 30;
  const int f = Font_Add();
  Font_BuildFromSprite(*Font_Get(f), s, *Sprite_Get(s), "ABC", false, 0);
  GR_Text_SetFont(f);
  EXPECT_EQ(GR_Text_Width("A", -1, -1), 30);
  Font_Delete(f);
  Text_ClearLayoutCache();
  EXPECT_EQ(GR_Text_Width("A", -1, -1), a[2]);
}

TEST_F(DefaultFontTest, QuadsCarryTheHalfPixelInset) {
  GR_Text_SetFont(-1);
  // The inset is not scaled, and glyphs on the sheet's edge ('0' and '@'
  // sit in its first column) keep it too.
  struct Case {
    char c;
    float xs, ys;
    bool transformed;
  } cases[] = {{'A', 1, 1, false}, {'0', 1, 1, false}, {'@', 1, 1, false}, {'A', 2, 3, true}, {'0', 2, 1, true}};
  for (const Case& k : cases) {
    const std::string text(1, k.c);
    if (k.transformed) {
      GR_Text_DrawTransformed(10, 20, text, -1, -1, k.xs, k.ys, 0);
    } else {
      GR_Text_Draw(10, 20, text, -1, -1);
    }
    const std::vector<TexturedVertex> v = Drawn();
    ASSERT_EQ(v.size(), 6u) << k.c;
    const uint8_t* a = DefaultFont_GlyphTable() + (k.c - kDefaultFontFirst) * 4;
    EXPECT_FLOAT_EQ(v[0].x, 9.5f) << k.c;
    EXPECT_FLOAT_EQ(v[0].y, 19.5f) << k.c;
    EXPECT_FLOAT_EQ(v[2].x, 10.5f + a[2] * k.xs) << k.c;  // bottom-right
    EXPECT_FLOAT_EQ(v[2].y, 20.5f + a[3] * k.ys) << k.c;
    EXPECT_FLOAT_EQ(v[0].u, (a[0] - 0.5f) / 256) << k.c;
    EXPECT_FLOAT_EQ(v[0].v, (a[1] - 0.5f) / 128) << k.c;
    EXPECT_FLOAT_EQ(v[2].u, (a[0] + a[2] + 0.5f) / 256) << k.c;
    EXPECT_FLOAT_EQ(v[2].v, (a[1] + a[3] + 0.5f) / 128) << k.c;
  }
}

TEST_F(DefaultFontTest, RotatedAndGradientQuadsUseTheInsetTheirOwnWay) {
  GR_Text_SetFont(-1);
  const uint8_t* a = DefaultFont_GlyphTable() + ('A' - kDefaultFontFirst) * 4;
  const float w = a[2], h = a[3];
  // Rotated: the box follows the rotated axes; the top corners move up-left
  // and the bottom ones down-right by the inset.
  GR_Text_DrawTransformed(10, 20, "A", -1, -1, 1, 1, 90);
  std::vector<TexturedVertex> v = Drawn();
  ASSERT_EQ(v.size(), 6u);
  const float want[4][2] = {{9.5f, 19.5f}, {9.5f, 19.5f - w}, {10.5f + h, 20.5f - w}, {10.5f + h, 20.5f}};
  const int vertex[4] = {0, 1, 2, 4};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(v[vertex[i]].x, want[i][0], 1e-4) << "corner " << i;
    EXPECT_NEAR(v[vertex[i]].y, want[i][1], 1e-4) << "corner " << i;
  }
  EXPECT_FLOAT_EQ(v[0].u, (a[0] - 0.5f) / 256);
  // The gradient forms draw the glyph's own rectangle, without inset.
  GR_Text_DrawColour(10, 20, "A", -1, -1, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1);
  v = Drawn();
  ASSERT_EQ(v.size(), 6u);
  EXPECT_FLOAT_EQ(v[0].x, 10);
  EXPECT_FLOAT_EQ(v[2].x, 10 + w);
  EXPECT_FLOAT_EQ(v[0].u, a[0] / 256.0f);
  EXPECT_FLOAT_EQ(v[2].v, (a[1] + h) / 128.0f);
}

TEST_F(DefaultFontTest, ShutdownReleasesTheSheetAndAllowsANewFont) {
  GR_Text_CreateDefaultFont();
  ASSERT_NE(DebugOverlay().fontTexture, nullptr);
  const int texture = GR_Text_Font()->page->page;
  ASSERT_TRUE(GR_Texture_Exists(texture));
  GR_Text_Shutdown();
  EXPECT_EQ(DebugOverlay().fontTexture, nullptr);
  EXPECT_FALSE(GR_Texture_Exists(texture));
  GR_Text_Draw(0, 0, "A", -1, -1);  // made again on next need
  EXPECT_EQ(Drawn().size(), 6u);
}

struct TimingLog {
  std::vector<std::string> events;
};
TimingLog& Log() {
  static TimingLog log;
  return log;
}

TEST_F(DefaultFontTest, DrawCallsOpenAndCloseOneTextBar) {
  TextTimingHooks hooks;
  hooks.begin = [](uint32_t colour, const char* label) {
    char line[64];
    std::snprintf(line, sizeof line, "begin %06X %s", colour, label);
    Log().events.push_back(line);
  };
  hooks.end = [] { Log().events.push_back("end"); };
  GR_Text_SetTimingHooks(hooks);
  Log().events.clear();
  GR_Text_Draw(0, 0, "AB\nC", -1, -1);
  const std::vector<std::string> one = {"begin FFFF00 Text", "end"};
  EXPECT_EQ(Log().events, one);
  Log().events.clear();
  GR_Text_DrawTransformed(0, 0, "AB", -1, -1, 2, 2, 30);
  EXPECT_EQ(Log().events, one);
  Log().events.clear();
  GR_Text_DrawColour(0, 0, "AB", -1, -1, 0, 0, 0, 0, 1);  // the gradient calls have no bar
  GR_Text_DrawTransformedColour(0, 0, "AB", -1, -1, 1, 1, 0, 0, 0, 0, 0, 1);
  EXPECT_TRUE(Log().events.empty());
}

}  // namespace
}  // namespace kv::test
