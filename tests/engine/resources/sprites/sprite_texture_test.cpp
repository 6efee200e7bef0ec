// Texture values and coordinates of sprites and backgrounds, their alpha
// forms, playback speed and texture residency of index arrays.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/core/value.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_primitive.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/matrix_array.h"
#include "engine/graphics/surface.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/image/bitmap_texture.h"
#include "engine/resources/sprite_registry.h"
#include "engine/resources/sprites/sprite_builtins.h"
#include "engine/resources/sprites/sprite_io.h"
#include "engine/base/save_area.h"
#include "engine/world/instance.h"
#include "tests/engine/resources/resources_fixture.h"
#include "tests/engine/resources/sprites/sprite_device_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv::test {
namespace {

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
// A one-row array of the values (taken over), or two rows when `rows` is 2.
RValue Arr(std::vector<RValue> items, int rows = 1) {
  RValue v{};
  v.arr = CreateArrayRecord(&v);
  v.flags = 0;
  v.kind = KIND_ARRAY;
  for (size_t i = 0; i < items.size(); ++i) {
    ArraySetElement(&v, &items[i], static_cast<int>(i));
    FreeValue(&items[i]);
  }
  if (rows == 2) {
    RValue one = N(1);
    ArraySetElement(&v, &one, ArrayIndex(1, 0));
  }
  return v;
}

// Calls a built-in; the result is the caller's to free.
RValue Call(const char* name, std::vector<RValue> args, CInstance* self = nullptr) {
  return test_support::CallBuiltinTaking(name, std::move(args), self);
}
double Real(const char* name, std::vector<RValue> args) {
  RValue r = Call(name, std::move(args));
  const double out = KindOf(&r) == KIND_NUMBER ? r.real : -999;
  FreeValue(&r);
  return out;
}
std::vector<double> Reals(RValue r) {
  std::vector<double> out;
  const int n = ArrayRowLength(&r, 0);
  for (int i = 0; i < n; ++i) out.push_back(ArrayElementIfPresent(&r, i)->real);
  FreeValue(&r);
  return out;
}
// The texture value as the 64-bit number the texture built-ins decode.
int64_t TextureOf(const RValue& v) { return KindOf(&v) == KIND_PTR ? reinterpret_cast<intptr_t>(v.ptr) : -999; }
RValue Ptr(int64_t value) {
  RValue v{};
  MakePointer(&v, reinterpret_cast<void*>(static_cast<intptr_t>(value)));
  return v;
}

void RegisterFamilies(bool currentForms = true, bool speedFunctions = true) {
  Builtin_FreeTable();
  InitSpriteFunctions(currentForms, speedFunctions);
  InitBackgroundFunctions();
  InitSurfaceFunctions();
  InitDrawPrimitiveFunctions();
}

// Two 4 x 4 frames side by side on one 8 x 4 page (frame 0 red, frame 1
// green), the second drawn 1 pixel in within a 6 x 5 box.
struct PageSprite {
  TexturePageEntry entries[2];
  int page = -1;
  int index = -1;
  void Make() {
    std::vector<uint32_t> px(32);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) px[static_cast<size_t>(y) * 8 + x] = x < 4 ? 0xFFFF0000u : 0xFF00FF00u;
    const CBitmap32 bitmap(px.data(), 8, 4);
    page = GR_Texture_CreateFromBitmap(&bitmap);
    for (int i = 0; i < 2; ++i) {
      TexturePageEntry& e = entries[i];
      e.sourceX = static_cast<uint16_t>(4 * i);
      e.sourceWidth = e.sourceHeight = e.targetWidth = e.targetHeight = 4;
      e.boundingWidth = e.boundingHeight = 4;
      e.page = static_cast<int16_t>(page);
    }
    entries[1].targetX = 1;
    entries[1].boundingWidth = 6, entries[1].boundingHeight = 5;
    CSprite* s = Sprite_SetSlot(Sprite_AddNew(), "spr_page");
    s->width = s->height = 4, s->frameCount = 2, s->frames = {&entries[0], &entries[1]};
    index = s->index;
  }
};

class SpriteTextureTest : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    RegisterFamilies();
    testing::internal::CaptureStderr();  // the error reports
  }
  void TearDown() override {
    testing::internal::GetCapturedStderr();
    ResourcesTest::TearDown();
  }
  int MakeSprite(int w, int h, int frames) {
    const int n = Sprite_AddNew();
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0xFF808080u);
    Sprite_Get(n)->LoadFromPixels(px.data(), w, h, frames, true, false, false, 0, 0, true);
    return n;
  }
  // The console lines a call prints.
  template <typename Fn>
  std::string ConsoleOf(Fn fn) {
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(SpriteTextureTest, ArchiveFrameTextureValuesStandForTheirPageEntries) {
  PageSprite p;
  p.Make();
  RValue tex = Call("sprite_get_texture", {N(p.index), N(1)});
  ASSERT_EQ(KindOf(&tex), static_cast<uint32_t>(KIND_PTR));
  const int64_t value = TextureOf(tex);
  FreeValue(&tex);
  const TextureArg decoded = GR_ResolveTextureArg(value);
  ASSERT_EQ(decoded.kind, TextureArgKind::Entry);
  EXPECT_EQ(decoded.entry, &p.entries[1]);
  EXPECT_TRUE(value > kPageHandleMin && value <= INT32_MAX) << "a handle: no texture index, no address";

  // The sprite's coordinates and the texture's agree: right half of the page.
  const std::vector<double> uvs = Reals(Call("sprite_get_uvs", {N(p.index), N(1)}));
  const std::vector<double> expected = {0.5, 0, 1, 1, 1, 0, 4.0 / 6, 4.0 / 5};
  ASSERT_EQ(uvs.size(), 8u);
  for (size_t i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(uvs[i], expected[i]) << i;
  EXPECT_EQ(Reals(Call("texture_get_uvs", {Ptr(value)})), uvs);
  EXPECT_EQ(Real("texture_exists", {Ptr(value)}), 1);

  // Subimages wrap; a negative one is the instance's floored frame.
  RValue wrapped = Call("sprite_get_texture", {N(p.index), N(3)});
  EXPECT_EQ(TextureOf(wrapped), value);
  CInstance self(0, 0, 100001, -1, false);
  self.image_index = 2.7f;
  RValue own = Call("sprite_get_texture", {N(p.index), N(-1)}, &self);
  EXPECT_EQ(GR_ResolveTextureArg(TextureOf(own)).entry, &p.entries[0]);
  FreeValue(&wrapped);
  FreeValue(&own);

  // A user primitive textured with it maps its coordinates into the entry.
  RValue none = Call("draw_primitive_begin_texture", {N(kPrimTriangleList), Ptr(value)});
  EXPECT_EQ(Draw().primitiveEntry, &p.entries[1]);
  RValue v = Call("draw_vertex_texture", {N(0), N(0), N(0.5), N(1)});
  EXPECT_FLOAT_EQ(Draw().primitive[0].u, 0.75f);
  EXPECT_FLOAT_EQ(Draw().primitive[0].v, 1.0f);
  FreeValue(&none);
  FreeValue(&v);
  GR_Texture_Free(p.page);
}

TEST_F(SpriteTextureTest, RunTimeResourcesHandOutTheirOwnEntries) {
  const int spr = MakeSprite(12, 3, 2);  // two 6 x 3 frames, each on a texture of its own
  const int bg = static_cast<int>(Real("background_create_colour", {N(6), N(3), N(0xFF)}));
  struct Case {
    const char* texture;
    const char* uvs;
    std::vector<RValue> (*args)(int);
    int index;
    const TexturePageEntry* entry;
  } const cases[] = {
      {"sprite_get_texture", "sprite_get_uvs", [](int i) { return std::vector<RValue>{N(i), N(1)}; }, spr,
       Sprite_Get(spr)->frames[1]},
      {"background_get_texture", "background_get_uvs", [](int i) { return std::vector<RValue>{N(i)}; }, bg,
       Background_Get(bg)->page},
  };
  for (const Case& c : cases) {
    RValue tex = Call(c.texture, c.args(c.index));
    const TextureArg t = GR_ResolveTextureArg(TextureOf(tex));
    FreeValue(&tex);
    ASSERT_EQ(t.kind, TextureArgKind::Entry) << c.texture;
    EXPECT_EQ(t.entry, c.entry);
    const std::vector<double> uvs = Reals(Call(c.uvs, c.args(c.index)));
    ASSERT_EQ(uvs.size(), 8u);
    // 6 of 8 texels across (the texture is rounded up), 3 of 4 down, whole box.
    EXPECT_DOUBLE_EQ(uvs[2], 0.75) << c.uvs;
    EXPECT_DOUBLE_EQ(uvs[3], 0.75);
    EXPECT_DOUBLE_EQ(uvs[6], 1);
    const TextureSlot* slot = GR_Texture_GetSlot(t.index);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->width, 6);
  }
}

TEST_F(SpriteTextureTest, MissingAndUnsupportedResourcesReport) {
  const int vector = Sprite_AddNew();
  Sprite_Get(vector)->spriteType = kSpriteVector;
  const int skeleton = Sprite_AddNew();
  Sprite_Get(skeleton)->spriteType = kSpriteSkeleton;
  struct Case {
    const char* name;
    int index;
    const char* message;
    double result;  // -2: undefined, -3: the whole-texture coordinates
  } const cases[] = {
      {"sprite_get_texture", 99, "Trying to get texture from non-existing sprite.", -2},
      {"sprite_get_texture", vector, "sprite_get_texture: not supported for vector sprites", -1},
      {"sprite_get_texture", skeleton, "sprite_get_texture: not supported for skeleton based sprites", -1},
      {"sprite_get_uvs", 99, "Trying to get texture from non-existing sprite.", -3},
      {"sprite_get_uvs", skeleton, "sprite_get_uvs: not supported for vector sprites", -3},
      {"background_get_uvs", 99, "Trying to get texture from non-existing background.", -3},
  };
  for (const Case& c : cases) {
    ResetErrorState();
    RValue r = Call(c.name, {N(c.index), N(0)});
    EXPECT_NE(LastErrorText().find(c.message), std::string::npos) << c.name << " " << c.index;
    if (c.result == -2) {
      EXPECT_EQ(KindOf(&r), static_cast<uint32_t>(KIND_UNDEFINED));
    } else if (c.result == -3) {
      EXPECT_EQ(Reals(r), (std::vector<double>{0, 0, 1, 1, 0, 0, 1, 1})) << c.name;
      continue;
    } else {
      EXPECT_EQ(KindOf(&r), static_cast<uint32_t>(KIND_NUMBER));
      EXPECT_EQ(r.real, c.result);
    }
    FreeValue(&r);
  }
  ResetErrorState();
  RValue bg = Call("background_get_texture", {N(5)});
  EXPECT_NE(LastErrorText().find("Trying to get texture from non-existing background."), std::string::npos);
  EXPECT_EQ(GR_ResolveTextureArg(TextureOf(bg)).kind, TextureArgKind::None);
  FreeValue(&bg);
}

// Which sprite built-ins exist, and with how many arguments, by the
// archive's header form and major version.
TEST_F(SpriteTextureTest, TheHeaderDecidesWhichSpriteBuiltinsExist) {
  struct Case {
    bool currentForms, speedFunctions;
    std::vector<std::pair<const char*, int>> present;  // name, argument count
    std::vector<const char*> absent;
  } cases[] = {
      {true, false,
       {{"sprite_add", 6}, {"sprite_replace", 7}, {"sprite_create_from_screen", 8}, {"sprite_create_from_surface", 9},
        {"sprite_add_from_screen", 7}, {"sprite_add_from_surface", 8}, {"sprite_add_sprite", 1},
        {"sprite_replace_sprite", 2}, {"sprite_save_strip", 2}},
       {"sprite_add_alpha", "sprite_replace_alpha", "sprite_get_speed", "sprite_get_speed_type", "sprite_set_speed"}},
      {true, true, {{"sprite_save_strip", 2}, {"sprite_get_speed", 1}, {"sprite_set_speed", 3}}, {"sprite_add_alpha"}},
      {false, false,
       {{"sprite_add", 8}, {"sprite_replace", 9}, {"sprite_create_from_screen", 10}, {"sprite_create_from_surface", 11},
        {"sprite_add_from_screen", 5}, {"sprite_add_from_surface", 6}, {"sprite_add_alpha", 6},
        {"sprite_replace_alpha", 7}},
       {"sprite_add_sprite", "sprite_replace_sprite", "sprite_save_strip", "sprite_get_speed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "current " << c.currentForms << ", speed " << c.speedFunctions);
    RegisterFamilies(c.currentForms, c.speedFunctions);
    for (const auto& [name, count] : c.present) {
      int argc = -99;
      ASSERT_TRUE(Builtin_GetInfo(Builtin_FindIndex(name), nullptr, nullptr, &argc, nullptr)) << name;
      EXPECT_EQ(argc, count) << name;
    }
    for (const char* name : c.absent) EXPECT_EQ(Builtin_FindIndex(name), -1) << name;
    // The names both forms share keep their places up to the creation rows.
    EXPECT_EQ(Builtin_FindIndex("sprite_add"), Builtin_FindIndex("sprite_collision_mask") + 1);
  }
  RegisterFamilies();
}

TEST_F(SpriteTextureTest, AlphaFormsKeepTheFilesAlpha) {
  RegisterFamilies(false);  // the alpha forms come with the earlier header forms
  char pattern[] = "/tmp/kv_alpha_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  SaveArea_SetSaveFolder(folder);
  // An 8 x 2 grey ramp whose alpha is its brightness; the bottom-left
  // colour also appears top-left, which a colour key would clear.
  std::vector<uint32_t> px(16);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) {
      const uint32_t g = static_cast<uint32_t>(x * 32);
      px[static_cast<size_t>(y) * 8 + x] = g << 24 | g << 16 | g << 8 | g;
    }
  px[8] = px[0] = 0x80102030u;
  const std::string file = folder + "/ramp.png";
  ASSERT_TRUE(Sprite_WritePng(file.c_str(), CBitmap32(px.data(), 8, 2)));

  const int n = static_cast<int>(Real("sprite_add_alpha", {T(file), N(2), N(1), N(0), N(3), N(1)}));
  const CSprite* s = Sprite_Get(n);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->frameCount, 2);
  EXPECT_EQ(s->xOrigin, 3);
  EXPECT_TRUE(s->transparent);
  EXPECT_FALSE(s->preload);
  EXPECT_EQ(s->frameBitmaps[0].Pixel(0, 0), 0x80102030u);
  EXPECT_EQ(s->frameBitmaps[1].Pixel(3, 1), 0xE0E0E0E0u);  // x = 7 of the file
  // The colour-keyed form clears that colour and makes the rest opaque.
  const int keyed = static_cast<int>(Real("sprite_add", {T(file), N(2), N(0), N(1), N(0), N(0), N(0), N(0)}));
  EXPECT_EQ(Sprite_Get(keyed)->frameBitmaps[1].Pixel(3, 1) >> 24, 0xFFu);
  EXPECT_EQ(Sprite_Get(keyed)->frameBitmaps[0].Pixel(0, 0) >> 24, 0u);

  EXPECT_EQ(Real("sprite_replace_alpha", {N(keyed), T(file), N(1), N(0), N(1), N(0), N(0)}), -1);
  EXPECT_EQ(Sprite_Get(keyed)->frameCount, 1);
  EXPECT_EQ(Sprite_Get(keyed)->frameBitmaps[0].Pixel(7, 1), 0xE0E0E0E0u);
  const int count = Sprite_Count();
  EXPECT_EQ(Real("sprite_add_alpha", {T(folder + "/none.png"), N(1), N(0), N(0), N(0), N(0)}), -1);
  EXPECT_FALSE(Sprite_Exists(count)) << "the slot it made is given back";

  const int b = static_cast<int>(Real("background_add_alpha", {T(file), N(0)}));
  ASSERT_NE(Background_Get(b), nullptr);
  EXPECT_EQ(Background_Get(b)->bitmap.Pixel(0, 1), 0x80102030u);
  EXPECT_EQ(Real("background_get_transparent", {N(b)}), 1);
  EXPECT_EQ(Real("background_get_preload", {N(b)}), 0);
  EXPECT_EQ(Real("background_add_alpha", {T(folder + "/none.png"), N(1)}), -1);
  const int plain = static_cast<int>(Real("background_create_colour", {N(2), N(2), N(0)}));
  EXPECT_EQ(Real("background_replace_alpha", {N(plain), T(file), N(1)}), 1);
  EXPECT_EQ(Background_Get(plain)->width, 8);
  EXPECT_EQ(Background_Get(plain)->bitmap.Pixel(7, 0), 0xE0E0E0E0u);
  ResetErrorState();
  EXPECT_EQ(Real("background_replace_alpha", {N(77), T(file), N(1)}), 0);
  EXPECT_NE(LastErrorText().find("Trying to replace non-existing background."), std::string::npos);

  SaveArea_SetSaveFolder("");
  std::remove(file.c_str());
  ::rmdir(folder.c_str());
}

TEST_F(SpriteTextureTest, PlaybackSpeedRoundTripsAndMissingSpritesSayWhich) {
  const int n = MakeSprite(4, 4, 1);
  Real("sprite_set_speed", {N(n), N(12.5), N(1)});
  EXPECT_EQ(Real("sprite_get_speed", {N(n)}), 12.5);
  EXPECT_EQ(Real("sprite_get_speed_type", {N(n)}), 1);
  double missing = 0;
  const std::string out = ConsoleOf([&] {
    missing = Real("sprite_get_speed", {N(42)});
    Real("sprite_set_speed", {N(43), N(1), N(0)});
  });
  EXPECT_EQ(missing, -1);
  EXPECT_EQ(out, "Sprite id 42 not found\nSprite id 43 not found\n");
}

TEST_F(SpriteTextureTest, MultiFormsWalkTheArrayAndMoveTextures) {
  GR_State().createTexturesOnDemand = true;
  const int a = MakeSprite(4, 4, 2);
  const int b = MakeSprite(4, 4, 1);
  const int vector = Sprite_AddNew();
  Sprite_Get(vector)->spriteType = kSpriteVector;
  const int bg = static_cast<int>(Real("background_create_colour", {N(4), N(4), N(0)}));
  auto resident = [](int64_t textureValue) {
    const TextureArg t = GR_ResolveTextureArg(textureValue);
    const DeviceTexture* d = GR_Texture_GetDeviceTexture(t.index);
    return d != nullptr && d->texture != nullptr;
  };
  auto spriteResident = [&](int s, int f) { return resident(Sprite_Get(s)->GetTextureId(f)); };

  std::string out = ConsoleOf([&] {
    EXPECT_EQ(Real("sprite_flush_multi", {Arr({N(a), T("x"), N(99999)})}), 0);
  });
  EXPECT_EQ(out, "sprite_flush_multi: array entry 1 has wrong type\nsprite_flush_multi: Sprite id 99999 not found\n");
  EXPECT_FALSE(spriteResident(a, 0));
  EXPECT_FALSE(spriteResident(a, 1));
  EXPECT_EQ(Real("sprite_prefetch_multi", {Arr({N(a)})}), 0);
  EXPECT_TRUE(spriteResident(a, 1));

  // A vector sprite stops the walk: what follows it is left alone.
  EXPECT_EQ(Real("sprite_prefetch", {N(b)}), 0);
  ASSERT_TRUE(spriteResident(b, 0));
  out = ConsoleOf([&] { EXPECT_EQ(Real("sprite_flush_multi", {Arr({N(vector), N(b)})}), -1); });
  EXPECT_EQ(out, "sprite_flush_multi: not supported for vector sprites (sprite id " + std::to_string(vector) + ")\n");
  EXPECT_TRUE(spriteResident(b, 0));

  Real("background_flush_multi", {Arr({N(bg)})});
  EXPECT_FALSE(resident(Background_Get(bg)->GetTextureId()));
  out = ConsoleOf([&] { EXPECT_EQ(Real("background_prefetch_multi", {Arr({N(bg), N(50)})}), 0); });
  EXPECT_EQ(out, "background_prefetch_multi: Background id 50 not found\n");
  EXPECT_TRUE(resident(Background_Get(bg)->GetTextureId()));

  struct Bad {
    const char* name;
    RValue argument;
    const char* line;
  };
  Bad bad[] = {
      {"sprite_prefetch_multi", N(a), "sprite_prefetch_multi: parameter should be array of sprite indices\n"},
      {"background_flush_multi", N(bg), "background_flush_multi: parameter should be array of sprite indices\n"},
      {"background_flush_multi", Arr({N(bg)}, 2), "background_flush_multi: array parameter invalid\n"},
      {"sprite_flush_multi", Arr({}, 2), "sprite_flush_multi: array parameter invalid\n"},
  };
  for (Bad& c : bad) {
    double result = 0;
    out = ConsoleOf([&] { result = Real(c.name, {c.argument}); });
    EXPECT_EQ(result, -1) << c.name;
    EXPECT_EQ(out, c.line);
  }
  EXPECT_TRUE(resident(Background_Get(bg)->GetTextureId())) << "an invalid array moves nothing";
}

// Drawing with a sprite's texture value on headless OpenGL.
class SpriteTexturePixelsTest : public SpriteDeviceTest {
 protected:
  void RegisterBuiltins() override { RegisterFamilies(); }
};

TEST_F(SpriteTexturePixelsTest, PrimitiveTexturedWithAFrameShowsThatFrame) {
  PageSprite p;
  p.Make();
  const int32_t surface = Surface_Create(8, 8, -1);
  ASSERT_GE(surface, 0);
  for (int frame : {1, 0}) {
    RValue tex = Call("sprite_get_texture", {N(p.index), N(frame)});
    const int64_t value = TextureOf(tex);
    FreeValue(&tex);
    ASSERT_TRUE(Surface_SetTarget(surface));
    Draw_Clear(0xFF000000u);
    Draw_SetColour(0xFFFFFF);
    RValue r = Call("draw_primitive_begin_texture", {N(kPrimTriangleStrip), Ptr(value)});
    const double quad[4][4] = {{0, 0, 0, 0}, {8, 0, 1, 0}, {0, 8, 0, 1}, {8, 8, 1, 1}};
    for (const auto& q : quad) {
      FreeValue(&r);
      r = Call("draw_vertex_texture", {N(q[0]), N(q[1]), N(q[2]), N(q[3])});
    }
    FreeValue(&r);
    r = Call("draw_primitive_end", {});
    FreeValue(&r);
    ASSERT_TRUE(Surface_ResetTarget());
    const std::vector<uint32_t> px = Surface_ReadPixels(surface, 4, 4, 1, 1);
    ASSERT_EQ(px.size(), 1u);
    EXPECT_EQ(px[0], frame == 1 ? 0xFF00FF00u : 0xFFFF0000u) << "frame " << frame;
  }
  GR_Texture_Free(p.page);
}

}  // namespace
}  // namespace kv::test
