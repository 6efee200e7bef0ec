#include "engine/core/builtin_function.h"
#include "engine/resources/fonts/font_builtins.h"

#include "engine/resources/font_registry.h"
#include "engine/resources/fonts/font_file.h"
#include "engine/resources/fonts/sprite_font.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/sprite_registry.h"
#include <filesystem>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/matrix_array.h"
#include "tests/engine/graphics/gr_fixture.h"
#include "tests/engine/resources/particles/particle_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv::test {
namespace {

class FontBuiltins : public ParticleTest {
 protected:
  void SetUp() override {
    ParticleTest::SetUp();
    InitFontFunctions();
    sprite = Sprite_AddNew();
    CSprite* s = Sprite_Get(sprite);
    s->frameCount = 10;
    s->width = 12;
    s->height = 14;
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

namespace kv::test {
namespace {

TEST_F(FontBuiltins, AFreshFontHasTheClearedDefaults) {
  const int f = Font_Add();
  const CFontKV* font = Font_Get(f);
  EXPECT_EQ(CallBuiltin("font_get_size", {f}), 12);
  EXPECT_EQ(CallBuiltin("font_get_first", {f}), 32);
  EXPECT_EQ(CallBuiltin("font_get_last", {f}), 128);
  EXPECT_EQ(font->sprite, -1);
  EXPECT_EQ(font->xscale, 1);
  EXPECT_EQ(font->inset, 0);
  EXPECT_EQ(font->GetLineHeight(), 0);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// A built-in's result as it is: kind, number, pointer or array of numbers.
struct Value {
  int kind = -1;
  double real = 0;
  int64_t pointer = 0;
  std::vector<double> array;
};
Value CallValue(const char* name, std::initializer_list<double> args) {
  RValue result = test_support::CallBuiltinNamed(name, test_support::NumberArgs(args));
  Value out;
  out.kind = KindOf(&result);
  if (out.kind == KIND_NUMBER) out.real = result.real;
  if (out.kind == KIND_PTR) out.pointer = static_cast<int64_t>(reinterpret_cast<intptr_t>(result.ptr));
  if (out.kind == KIND_ARRAY)
    for (int k = 0; k < Array_Length(&result); ++k) out.array.push_back(Array_RealAt(&result, k));
  FreeValue(&result);
  return out;
}

TEST_F(FontFileTest, TextureAndUvsOfAFont) {
  std::vector<uint8_t> alpha(64 * 64, 255);
  TexturePageEntry entry;
  entry.sourceX = 16, entry.sourceY = 8;
  entry.sourceWidth = entry.targetWidth = 32;
  entry.sourceHeight = entry.targetHeight = 16;
  entry.page = static_cast<int16_t>(GR_Texture_CreateAlpha(64, 64, alpha.data()));
  const int paged = Font_Add();
  Font_Get(paged)->page = &entry;

  const Value t = CallValue("font_get_texture", {double(paged)});
  ASSERT_EQ(t.kind, KIND_PTR);
  const TextureArg arg = GR_ResolveTextureArg(t.pointer);
  EXPECT_EQ(arg.kind, TextureArgKind::Entry);
  EXPECT_EQ(arg.entry, &entry);
  EXPECT_EQ(CallValue("font_get_uvs", {double(paged), 0}).array, (std::vector<double>{0.25, 0.125, 0.75, 0.375}));

  ParticleConsoleText().clear();
  EXPECT_EQ(CallValue("font_get_texture", {99}).real, -1);
  EXPECT_EQ(CallValue("font_get_uvs", {99, 0}).array, (std::vector<double>{0, 0, 1, 1}));
  EXPECT_EQ(CountOf(Console(), "trying to get texture from non-existing font"), 2);

  if (std::filesystem::exists(kDejaVu)) {  // a font file draws from a texture of its own
    const int file = static_cast<int>(CallBuiltin("font_add", {kDejaVu, 10, 0, 0, 65, 70}));
    const TextureArg own = GR_ResolveTextureArg(CallValue("font_get_texture", {double(file)}).pointer);
    EXPECT_EQ(own.kind, TextureArgKind::Index);
    EXPECT_EQ(own.index, Font_Get(file)->own->texture);
    EXPECT_EQ(CallValue("font_get_uvs", {double(file), 0}).array, (std::vector<double>{0, 0, 1, 1}));
  }
  Font_FreeAll();
  GR_PageEntry_ClearHandles();
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST_F(FontBuiltins, SpriteWithoutFrameLimitMakesABoundedFont) {
  Sprite_Get(sprite)->frameCount = 0x7FFFFFFF;  // what a skeleton sprite reports
  const double f = CallBuiltin("font_add_sprite", {sprite, 32, 0, 0});
  ASSERT_GE(f, 0);
  const CFontKV* font = Font_Get(static_cast<int>(f));
  EXPECT_LE(font->glyphs.size(), static_cast<size_t>(kFontMaxConsecutive) + 1);
  EXPECT_NE(font->FindGlyph(0x4E00), nullptr);
  EXPECT_EQ(CallBuiltin("font_replace_sprite", {f, sprite, 48, 0, 0}), 1);
}

}  // namespace
}  // namespace kv::test
