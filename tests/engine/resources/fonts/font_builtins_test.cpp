#include "engine/core/builtin_function.h"
#include "engine/resources/fonts/font_builtins.h"

#include "engine/resources/font_registry.h"
#include "engine/resources/fonts/font_file.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/sprite_registry.h"
#include <filesystem>

#include "engine/graphics/gr_device.h"
#include "tests/engine/graphics/gr_fixture.h"
#include "tests/engine/resources/particles/particle_fixture.h"

namespace kv::test {
namespace {

class FontBuiltins : public ParticleTest {
 protected:
  void SetUp() override {
    ParticleTest::SetUp();
    // Other suites free the built-in table between their tests.
    if (Builtin_FindIndex("font_add") < 0) InitFontFunctions();
    Font_FreeAll();
    Sprite_FreeAll();
    sprite = Sprite_AddNew();
    CSprite* s = Sprite_Get(sprite);
    s->frameCount = 10;
    s->width = 12;
    s->height = 14;
  }
  void TearDown() override {
    Font_FreeAll();
    Sprite_FreeAll();
    ParticleTest::TearDown();
  }
  int sprite = -1;
};

TEST_F(FontBuiltins, SpriteFontsAndQueries) {
  const double f = CallBuiltin("font_add_sprite", {sprite, 32, 0, 1});
  ASSERT_GE(f, 0);
  EXPECT_EQ(CallBuiltin("font_exists", {f}), 1);
  EXPECT_EQ(CallBuiltin("font_get_first", {f}), 32);
  EXPECT_EQ(CallBuiltin("font_get_last", {f}), 42);
  EXPECT_EQ(Font_Get(static_cast<int>(f))->GetShift('!'), 13);
  const double g = CallBuiltin("font_add_sprite_ext", {sprite, "ABC", 0, 0});
  EXPECT_EQ(CallBuiltin("font_get_first", {g}), 32);  // the appended space
  EXPECT_EQ(CallBuiltin("font_replace_sprite_ext", {g, sprite, "xyz", 0, 0}), 1);
  EXPECT_EQ(CallBuiltin("font_get_first", {g}), 32);
  EXPECT_NE(Font_Get(static_cast<int>(g))->FindGlyph('x'), nullptr);
  EXPECT_EQ(CallBuiltin("font_get_first", {99}), -1);
  EXPECT_EQ(CallBuiltin("font_get_size", {99}), 0);
  EXPECT_EQ(CallBuiltin("font_set_cache_size", {1, 2}), 0);
}

TEST_F(FontBuiltins, MisuseReportsAndReturnsNeutral) {
  EXPECT_EQ(CallBuiltin("font_add_sprite", {sprite + 5, 32, 0, 0}), -1);
  EXPECT_EQ(CountOf(Console(), "Trying to create font from non-existing sprite."), 1);
  const double f = CallBuiltin("font_add_sprite", {sprite, 65, 1, 0});
  EXPECT_EQ(CallBuiltin("font_delete", {f}), 1);
  EXPECT_EQ(CallBuiltin("font_delete", {f}), 0);
  EXPECT_EQ(CountOf(Console(), "Trying to delete non-existing font."), 1);
  // A deleted slot inside the table is filled again.
  EXPECT_EQ(CallBuiltin("font_replace_sprite", {f, sprite, 48, 0, 0}), 1);
  EXPECT_EQ(CountOf(Console(), "Trying to replace non-existing font."), 1);
  EXPECT_EQ(CallBuiltin("font_exists", {f}), 1);
  EXPECT_NE(Font_Get(static_cast<int>(f))->FindGlyph('9'), nullptr);
  EXPECT_EQ(CallBuiltin("font_replace_sprite", {50, sprite, 48, 0, 0}), 0);
  EXPECT_EQ(CallBuiltin("font_replace_sprite", {f, sprite + 5, 48, 0, 0}), 0);
  EXPECT_EQ(CountOf(Console(), "Trying to replace font from non-existing sprite."), 1);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontFileTest : public FontBuiltins {
 protected:
  void SetUp() override {
    FontBuiltins::SetUp();
    GraphicsTest::StartBackEnd(true);
  }
  void TearDown() override {
    Font_FreeAll();
    GraphicsTest::StopBackEnd();
    FontBuiltins::TearDown();
  }
};

TEST_F(FontFileTest, FontFileGivesMeasuredGlyphs) {
  if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "no DejaVu Sans";
  const double f = CallBuiltin("font_add", {kDejaVu, 12, 0, 0, 32, 300});
  ASSERT_GE(f, 0);
  const CFontKV* font = Font_Get(static_cast<int>(f));
  EXPECT_EQ(CallBuiltin("font_get_last", {f}), 255);  // capped
  EXPECT_EQ(CallBuiltin("font_get_size", {f}), 12);
  ASSERT_NE(font->FindGlyph('W'), nullptr);
  EXPECT_GT(font->GetShift('W'), font->GetShift('i'));
  EXPECT_GT(font->GetLineHeight(), 12);
  EXPECT_NE(font->page, nullptr);
}

TEST_F(FontFileTest, MissingFileStillGivesAnEmptyFont) {
  const double f = CallBuiltin("font_add", {"/no/such/font.ttf", 12, 0, 0, 32, 127});
  ASSERT_GE(f, 0);
  EXPECT_TRUE(Font_Get(static_cast<int>(f))->glyphs.empty());
  EXPECT_EQ(CountOf(Console(), "FreeType :: unable to find font file /no/such/font.ttf"), 1);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST_F(FontFileTest, OwnTexturesFreedBeforeTheDevice) {
  if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "no DejaVu Sans";
  const int f = static_cast<int>(CallBuiltin("font_add", {kDejaVu, 10, 1, 1, 65, 70}));
  const int texture = Font_Get(f)->own->texture;
  ASSERT_TRUE(GR_Texture_Exists(texture));
  Font_FreeOwnTextures();
  EXPECT_FALSE(GR_Texture_Exists(texture));
  EXPECT_EQ(Font_Get(f)->page, nullptr);
}

}  // namespace
}  // namespace kv::test
