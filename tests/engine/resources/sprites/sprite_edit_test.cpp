// Sprites and backgrounds made and edited at run time, their built-ins and
// PNG saving, on the recording device; surface grabs on headless OpenGL.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/error_report.h"
#include "engine/core/value.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_primitive.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/image/bitmap_texture.h"
#include "engine/resources/image/image_decoders.h"
#include "engine/resources/sprite_registry.h"
#include "engine/resources/sprites/sprite_builtins.h"
#include "engine/resources/sprites/sprite_draw.h"
#include "engine/resources/sprites/sprite_io.h"
#include "engine/base/save_area.h"
#include "tests/engine/resources/resources_fixture.h"
#include "tests/engine/resources/sprites/sprite_device_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv::test {
namespace {

// Each test starts from a table holding only these families: other suites
// free the table between their tests.
void RegisterFamilies(bool currentForms = true) {
  Builtin_FreeTable();
  InitSpriteFunctions(currentForms, true);
  InitBackgroundFunctions();
}

// The number a call gives; -999 for any other result.
double CallReal(const char* name, std::vector<RValue> args) {
  RValue result = test_support::CallBuiltinTaking(name, std::move(args));
  const double out = KindOf(&result) == KIND_NUMBER ? result.real : -999;
  FreeValue(&result);
  return out;
}
RValue N(double d) {
  RValue v{};
  MakeReal(&v, d);
  return v;
}
RValue T(const std::string& s) {
  RValue v{};
  MakeString(&v, s.c_str());
  return v;
}

// Pixels of a w x h strip whose column x has colour 0xFF000000 | x.
std::vector<uint32_t> Strip(int w, int h) {
  std::vector<uint32_t> p(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p[static_cast<size_t>(y) * w + x] = 0xFF000000u | static_cast<uint32_t>(x);
  return p;
}

class SpriteEditTest : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    RegisterFamilies();
    testing::internal::CaptureStderr();
  }
  void TearDown() override {
    testing::internal::GetCapturedStderr();
    ResourcesTest::TearDown();
  }
  // A run-time sprite from a strip.
  int MakeSprite(int w, int h, int frames) {
    const int n = Sprite_AddNew();
    const std::vector<uint32_t> px = Strip(w, h);
    Sprite_Get(n)->LoadFromPixels(px.data(), w, h, frames, true, false, false, 0, 0, true);
    return n;
  }
};

TEST_F(SpriteEditTest, StripsSplitIntoEqualFramesAndDropTheRemainder) {
  struct Case {
    int frames, expectedFrames, frameWidth;
  };
  for (const Case& c : {Case{3, 3, 33}, Case{0, 1, 100}, Case{1, 1, 100}}) {
    CSprite* s = Sprite_Get(MakeSprite(100, 20, c.frames));
    EXPECT_EQ(s->frameCount, c.expectedFrames);
    EXPECT_EQ(static_cast<int>(s->width), c.frameWidth);
    EXPECT_EQ(s->height, 20u);
    ASSERT_EQ(static_cast<int>(s->frameBitmaps.size()), c.expectedFrames);
    ASSERT_EQ(static_cast<int>(s->frames.size()), c.expectedFrames);
    EXPECT_EQ(s->frames.back()->sourceWidth, c.frameWidth);
    // The last frame starts at its column of the strip.
    EXPECT_EQ(s->frameBitmaps.back().Pixel(0, 0) & 0xFF, static_cast<uint32_t>((c.expectedFrames - 1) * c.frameWidth));
    EXPECT_EQ(s->bboxRight, c.frameWidth - 1);
  }
}

TEST_F(SpriteEditTest, MergeNeedsBitmapsOnBothSides) {
  const int made = MakeSprite(32, 16, 2);  // two 16 x 16 frames
  const int other = MakeSprite(8, 8, 1);
  TexturePageEntry entry;
  CSprite* archive = Sprite_SetSlot(Sprite_AddNew(), "spr_archive");
  archive->width = archive->height = 16, archive->frameCount = 1, archive->frames = {&entry};

  CallReal("sprite_merge", {N(archive->index), N(made)});
  EXPECT_NE(LastErrorText().find("sprite_merge() requires the destination sprite to have been duplicated"),
            std::string::npos);
  EXPECT_EQ(archive->frameCount, 1);
  ResetErrorState();
  CallReal("sprite_merge", {N(made), N(archive->index)});
  EXPECT_NE(LastErrorText().find("sprite_merge() requires the source sprite to have been duplicated"), std::string::npos);

  CallReal("sprite_merge", {N(made), N(other)});
  const CSprite* m = Sprite_Get(made);
  EXPECT_EQ(m->frameCount, 3);
  EXPECT_EQ(m->frameBitmaps[2].GetWidth(), 16);  // stretched to the sprite's size
  EXPECT_EQ(CallReal("sprite_get_number", {N(made)}), 3);
  EXPECT_EQ(CallReal("sprite_get_width", {N(-5)}), -1);
}

TEST_F(SpriteEditTest, SaveStripWritesTheFramesSideBySide) {
  char pattern[] = "/tmp/kv_sprite_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  SaveArea_SetSaveFolder(folder);
  const int n = MakeSprite(48, 16, 3);
  const std::string file = folder + "/strip.png";
  CallReal("sprite_save_strip", {N(n), T(file)});
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DecodedImage image;
  ASSERT_TRUE(Image_DecodeFile(bytes.data(), bytes.size(), false, &image));
  EXPECT_EQ(image.width, 48);
  EXPECT_EQ(image.height, 16);
  EXPECT_EQ(image.pixels[47], 0xFF00002Fu);  // column 47 of the strip, frame 2
  SaveArea_SetSaveFolder("");
  std::remove(file.c_str());
  ::rmdir(folder.c_str());
}

TEST_F(SpriteEditTest, ColourBackgroundIsOpaqueInTheScriptColour) {
  const int n = static_cast<int>(CallReal("background_create_colour", {N(4), N(2), N(0x0000FF)}));
  const CBackground* b = Background_Get(n);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->bitmap.Pixel(3, 1), 0xFFFF0000u);
  EXPECT_TRUE(b->preload);
  ASSERT_NE(b->page, nullptr);
  EXPECT_EQ(b->page->boundingWidth, 4);
  EXPECT_EQ(CallReal("background_get_width", {N(n)}), 4);
  EXPECT_EQ(CallReal("background_get_transparent", {N(n + 1)}), -1);
  const int copy = static_cast<int>(CallReal("background_duplicate", {N(n)}));
  ASSERT_NE(Background_Get(copy)->page, nullptr);
  EXPECT_NE(Background_Get(copy)->page, b->page);  // its own entry
}

TEST_F(SpriteEditTest, DuplicateOfARunTimeSpriteOwnsItsFrames) {
  const int n = MakeSprite(16, 8, 2);
  const int d = static_cast<int>(CallReal("sprite_duplicate", {N(n)}));
  ASSERT_GE(d, 0);
  const CSprite* a = Sprite_Get(n);
  const CSprite* b = Sprite_Get(d);
  ASSERT_EQ(b->frames.size(), 2u);
  EXPECT_NE(a->frames[0], b->frames[0]);
  EXPECT_NE(a->GetTextureId(0), b->GetTextureId(0));
  CallReal("sprite_delete", {N(n)});
  EXPECT_EQ(b->frames[1]->sourceWidth, 8);
}

TEST_F(SpriteEditTest, CollisionMaskKindsBoxesAndSharing) {
  // Three 10 x 10 frames, each with one opaque pixel in its own place.
  const int n = Sprite_AddNew();
  std::vector<uint32_t> px(30 * 10, 0);
  px[0] = 0x01000000u;              // frame 0 (0, 0), alpha 1
  px[5 * 30 + 10 + 5] = 0xFF000000u;  // frame 1 (5, 5)
  px[9 * 30 + 20 + 9] = 0xFF000000u;  // frame 2 (9, 9)
  CSprite* s = Sprite_Get(n);
  s->LoadFromPixels(px.data(), 30, 10, 3, true, false, false, 0, 0, true);
  auto at = [&](int f, int x, int y) { return s->byteMasks[static_cast<size_t>(f)][static_cast<size_t>(y) * 10 + x]; };

  CallReal("sprite_collision_mask", {N(n), N(1), N(0), N(0), N(0), N(0), N(0), N(0), N(128)});
  EXPECT_EQ(at(0, 0, 0), 1);  // alpha 1 counts: 0x01000000 > 128
  EXPECT_EQ(at(1, 0, 0), 0);  // separate: frame 1 alone
  EXPECT_EQ(s->bboxRight, 9);
  EXPECT_EQ(s->frames[1]->targetX, 5);  // trimmed to its opaque pixel
  EXPECT_EQ(s->frames[1]->sourceWidth, 1);

  CallReal("sprite_collision_mask", {N(n), N(0), N(1), N(0), N(0), N(0), N(0), N(0), N(0)});
  EXPECT_EQ(at(1, 0, 0), 1);  // shared: frame 0 is ORed in
  EXPECT_EQ(at(2, 5, 5), 0);
  EXPECT_EQ(at(0, 5, 5), 0);  // frame 0 keeps its own

  CallReal("sprite_collision_mask", {N(n), N(1), N(1), N(0), N(0), N(0), N(0), N(2), N(0)});
  EXPECT_EQ(at(0, 0, 4), 1);  // (4 / 4.5)^2 < 1
  EXPECT_EQ(at(0, 0, 0), 0);

  CallReal("sprite_collision_mask", {N(n), N(1), N(2), N(-5), N(-5), N(100), N(100), N(1), N(0)});
  EXPECT_EQ(s->bboxLeft, 0);
  EXPECT_EQ(s->bboxBottom, 9);
  EXPECT_EQ(at(2, 9, 0), 1);
}

TEST_F(SpriteEditTest, BoxSettersFollowTheMode) {
  const int n = MakeSprite(64, 32, 1);
  CSprite* s = Sprite_Get(n);
  CallReal("sprite_set_offset", {N(n), N(32), N(16)});
  EXPECT_EQ(s->boundingRadius, 36);
  CallReal("sprite_set_bbox", {N(n), N(1), N(2), N(3), N(4)});  // automatic mode: ignored
  EXPECT_EQ(CallReal("sprite_get_bbox_right", {N(n)}), 63);
  CallReal("sprite_set_bbox_mode", {N(n), N(2)});
  CallReal("sprite_set_bbox", {N(n), N(1), N(2), N(3), N(4)});
  EXPECT_EQ(CallReal("sprite_get_bbox_right", {N(n)}), 3);
  CallReal("sprite_set_bbox_mode", {N(n), N(3)});  // out of range: ignored
  EXPECT_EQ(CallReal("sprite_get_bbox_mode", {N(n)}), 2);
  CallReal("sprite_set_precise", {N(n), N(0)});
  EXPECT_EQ(CallReal("sprite_get_precise", {N(n)}), 0);
  EXPECT_FALSE(s->masksReady);
}

TEST_F(SpriteEditTest, DrawCullsByTheScaledRadius) {
  GR_SetViewArea(0, 0, 640, 480, 0);
  GR_InvalidateCullRect();
  CSprite* s = Sprite_Get(MakeSprite(24, 32, 1));  // corner (24, 32): radius 40
  ASSERT_EQ(s->boundingRadius, 40);
  auto drawn = [&](float xscale, int subimage) {
    GraphicsFlush();
    Dev().lastVertices.clear();
    SpriteDraw(s, subimage, -45, 100, xscale, 1, 0, 0xFFFFFF, 1);
    GraphicsFlush();
    return Dev().lastVertices.size() / sizeof(TexturedVertex);
  };
  EXPECT_EQ(drawn(1, 0), 0u);
  EXPECT_EQ(drawn(2, 0), 6u);
  EXPECT_EQ(drawn(-2, -1), 6u);  // absolute scale; subimage -1 wraps
}

TEST_F(SpriteEditTest, SpriteAddReadsAPngFromTheSaveArea) {
  char pattern[] = "/tmp/kv_sprite_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  SaveArea_SetSaveFolder(folder);
  const std::vector<uint32_t> px = Strip(20, 4);
  const std::string file = folder + "/in.png";
  ASSERT_TRUE(Sprite_WritePng(file.c_str(), CBitmap32(px.data(), 20, 4)));
  const int n = static_cast<int>(CallReal("sprite_add", {T(file), N(2), N(0), N(0), N(3), N(1)}));
  ASSERT_GE(n, 0);
  EXPECT_EQ(Sprite_Get(n)->frameCount, 2);
  EXPECT_EQ(Sprite_Get(n)->width, 10u);
  EXPECT_EQ(Sprite_Get(n)->xOrigin, 3);
  EXPECT_EQ(CallReal("sprite_add", {T(folder + "/missing.png"), N(1), N(0), N(0), N(0), N(0)}), -1);
  EXPECT_EQ(CallReal("sprite_replace", {N(n), T(file), N(4), N(0), N(0), N(0), N(0)}), 1);
  EXPECT_EQ(Sprite_Get(n)->width, 5u);
  SaveArea_SetSaveFolder("");
  std::remove(file.c_str());
  ::rmdir(folder.c_str());
}

// The header forms: a GEN8 archive's sprite_add and sprite_replace take
// remove back and smooth (precise off for adding, on for replacing; preload
// likewise), a GEN7 or GENL archive's take every flag itself.
TEST_F(SpriteEditTest, BothHeaderFormsAddAndReplaceFromFiles) {
  char pattern[] = "/tmp/kv_sprite_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  SaveArea_SetSaveFolder(folder);
  const std::vector<uint32_t> px = Strip(20, 4);
  const std::string file = folder + "/in.png";
  ASSERT_TRUE(Sprite_WritePng(file.c_str(), CBitmap32(px.data(), 20, 4)));
  struct Flags {
    bool precise, transparent, smooth, preload;
  };
  struct Case {
    const char* what;
    bool currentForms;
    std::vector<double> add;      // after the file name
    std::vector<double> replace;  // after the sprite and the file name
    Flags added, replaced;
    int xOrigin;
  } cases[] = {
      {"current", true, {2, 1, 1, 3, 1}, {4, 0, 0, 0, 0}, {false, true, true, false}, {true, false, false, true}, 3},
      {"current, no flags", true, {2, 0, 0, 3, 1}, {4, 1, 1, 0, 0}, {false, false, false, false}, {true, true, true, true}, 3},
      {"earlier", false, {2, 1, 0, 1, 1, 5, 1}, {4, 0, 1, 0, 0, 0, 0}, {true, false, true, true}, {false, true, false, false}, 5},
      {"earlier, no flags", false, {2, 0, 1, 0, 0, 5, 1}, {4, 1, 0, 1, 1, 0, 0}, {false, true, false, false}, {true, false, true, true}, 5},
  };
  auto expectFlags = [](const CSprite* s, const Flags& f) {
    EXPECT_EQ(s->precise, f.precise);
    EXPECT_EQ(s->transparent, f.transparent);
    EXPECT_EQ(s->smooth, f.smooth);
    EXPECT_EQ(s->preload, f.preload);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegisterFamilies(c.currentForms);
    std::vector<RValue> add = {T(file)};
    for (double d : c.add) add.push_back(N(d));
    const int n = static_cast<int>(CallReal("sprite_add", std::move(add)));
    ASSERT_GE(n, 0);
    EXPECT_EQ(Sprite_Get(n)->frameCount, 2);
    EXPECT_EQ(Sprite_Get(n)->xOrigin, c.xOrigin);
    expectFlags(Sprite_Get(n), c.added);
    std::vector<RValue> replace = {N(n), T(file)};
    for (double d : c.replace) replace.push_back(N(d));
    EXPECT_EQ(CallReal("sprite_replace", std::move(replace)), 1);
    EXPECT_EQ(Sprite_Get(n)->width, 5u);
    expectFlags(Sprite_Get(n), c.replaced);
  }
  SaveArea_SetSaveFolder("");
  std::remove(file.c_str());
  ::rmdir(folder.c_str());
}

// Surfaces need a real device to read back.
class SpriteSurfaceTest : public SpriteDeviceTest {
 protected:
  void RegisterBuiltins() override { RegisterFamilies(); }
};

TEST_F(SpriteSurfaceTest, SpriteFromSurfaceIsUpright) {
  const int32_t id = Surface_Create(8, 8, -1);
  ASSERT_GE(id, 0);
  ASSERT_TRUE(Surface_SetTarget(id));
  Draw_Clear(0xFFFF0000u);  // opaque blue
  Draw_SetColour(0x0000FF);  // script red
  Draw_Rectangle(0, 0, 7, 3, false);
  ASSERT_TRUE(Surface_ResetTarget());
  const int n = static_cast<int>(CallReal("sprite_create_from_surface", {N(id), N(0), N(0), N(8), N(8), N(0), N(0), N(1), N(2)}));
  const CSprite* s = Sprite_Get(n);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->frameCount, 1);
  EXPECT_EQ(s->xOrigin, 1);
  EXPECT_EQ(s->frameBitmaps[0].Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(s->frameBitmaps[0].Pixel(7, 3), 0xFFFF0000u);
  EXPECT_EQ(s->frameBitmaps[0].Pixel(0, 4), 0xFF0000FFu);
}

TEST_F(SpriteSurfaceTest, DuplicateOfAHalfSizeArchiveSpriteCanBeMerged) {
  std::vector<uint32_t> px(16, 0xFF00FF00u);
  const CBitmap32 page(px.data(), 4, 4);
  TexturePageEntry entry;
  entry.sourceWidth = entry.sourceHeight = 4;
  entry.targetWidth = entry.targetHeight = entry.boundingWidth = entry.boundingHeight = 8;
  entry.page = static_cast<int16_t>(GR_Texture_CreateFromBitmap(&page));
  ASSERT_GE(entry.page, 0);
  CSprite* archive = Sprite_SetSlot(Sprite_AddNew(), "spr_half");
  archive->width = archive->height = 8, archive->frameCount = 1, archive->frames = {&entry};

  const int d = Sprite_Duplicate(archive->index);
  CSprite* copy = Sprite_Get(d);
  ASSERT_EQ(copy->frameBitmaps.size(), 1u);
  EXPECT_EQ(copy->frameBitmaps[0].GetWidth(), 4);
  EXPECT_EQ(copy->frameBitmaps[0].Pixel(3, 3), 0xFF00FF00u);
  ASSERT_NE(copy->frames[0], &entry);
  EXPECT_EQ(copy->frames[0]->targetWidth, 8);  // draws at the size of the original
  ResetErrorState();
  CallReal("sprite_merge", {N(d), N(d)});
  EXPECT_EQ(copy->frameCount, 2);
  GR_Texture_Free(entry.page);
}

}  // namespace
}  // namespace kv::test
