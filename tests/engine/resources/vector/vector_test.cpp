// Vector sprites: reading the data (versions, counts, corrupt input),
// gradients, masks and box, the vertices drawn and their cache, tiling,
// the shape built-ins, and a golden frame at two scales on headless OpenGL.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_transform.h"
#include "engine/base/save_area.h"
#include "engine/resources/skeleton/skeleton_services.h"
#include "engine/resources/skeleton/skeleton_sprite.h"
#include "engine/resources/sprite_registry.h"
#include "engine/resources/sprites/sprite_builtins.h"
#include "engine/resources/sprites/sprite_draw.h"
#include "engine/resources/vector/vector_builtins.h"
#include "engine/resources/vector/vector_data.h"
#include "engine/resources/vector/vector_sprite.h"
#include "tests/engine/graphics/pixel_frame.h"
#include "tests/engine/resources/resources_fixture.h"
#include "tests/engine/resources/skeleton/skeleton_samples.h"
#include "tests/engine/resources/vector/vector_samples.h"
#include "tests/support/builtin_call.h"

namespace kv::test {
namespace {

TEST(VectorData, HeaderVersionsAndTables) {
  VectorSpriteData d;
  std::string error;
  // A header word of 0: version 4, no tables, the item count next.
  VectorWriter v4;
  v4.W(0).W(0).W(0).W(0).Fs({0, 10, 0, 10}).Ws({0, 0, 0});
  ASSERT_TRUE(VectorData_Read(v4.bytes.data(), v4.bytes.size(), &d, &error)) << error;
  EXPECT_EQ(d.version, 4u);
  EXPECT_TRUE(d.jpegTables.empty());
  // Top bit and 16: sixteen bytes of tables, then version 8 with page-entry bitmaps.
  VectorWriter v8;
  v8.W(0x80000010u).W(8).Ws({1, 2, 3, 4}).W(1).Ws({2, 7, 3, 4, 5, 5}).W(0).W(0).Fs({0, 0, 0, 0}).Ws({0, 0, 0});
  ASSERT_TRUE(VectorData_Read(v8.bytes.data(), v8.bytes.size(), &d, &error)) << error;
  EXPECT_EQ(d.jpegTables.size(), 16u);
  ASSERT_EQ(d.items.size(), 1u);
  EXPECT_EQ(d.items[0].kind, kVectorItemBitmap);
  EXPECT_EQ(d.items[0].pageEntry, 5);
  EXPECT_EQ(d.FindItem(7), 0);
}

TEST(VectorData, SubshapeCountsFollowTheVersion) {
  // One shape, one group, no styles, one subshape with one point; version 5
  // has the anti-alias counts, not the line ones.
  for (uint32_t version : {4u, 5u, 6u}) {
    VectorWriter v;
    v.W(0x80000000u).W(version).W(1).Ws({1, 9, 0, 0, 0, 0, 1, 0, 0, 1});
    v.Ws({0, 0xFFFFFFFFu, 0xFFFFFFFFu, 1, 0, 0, 0, 0});
    if (version >= 5) v.Ws({0, 1});
    if (version >= 6) v.Ws({0, 0});
    v.Fs({3, 4});
    if (version >= 5) v.Fs({0.5f, 0.5f});
    v.Ws({0, 0}).Fs({0, 0, 0, 0}).Ws({0, 0, 0});
    VectorSpriteData d;
    std::string error;
    ASSERT_TRUE(VectorData_Read(v.bytes.data(), v.bytes.size(), &d, &error)) << version << ": " << error;
    const VectorSubshape& s = d.items[0].groups[0].subshapes[0];
    EXPECT_EQ(s.points, (std::vector<float>{3, 4}));
    EXPECT_EQ(s.aaOffsets.size(), version >= 5 ? 2u : 0u);
  }
}

TEST(VectorData, CorruptDataIsRefusedWithAMessage) {
  const std::vector<uint8_t> good = SampleVectorSprite(2);
  VectorSpriteData d;
  std::string error;
  ASSERT_TRUE(VectorData_Read(good.data(), good.size(), &d, &error)) << error;
  // Every cut of the data is refused (the format has no optional tail).
  for (size_t n = 0; n + 4 <= good.size(); n += 4) {
    EXPECT_FALSE(VectorData_Read(good.data(), n, &d, &error)) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
  struct Case {
    size_t word;
    uint32_t value;
    const char* message;
  } cases[] = {
      {2, 0x7FFFFFFF, "item count exceeds the data"},
      {9, 0xFFFFFF, "group count exceeds the data"},
      {60, 9, "triangles index out of range"},
      {87, 0x10000000, "points run past the end"},
      {26, 0xFFFFF, "gradient stop count exceeds the data"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    std::memcpy(&bad[c.word * 4], &c.value, 4);
    EXPECT_FALSE(VectorData_Read(bad.data(), bad.size(), &d, &error)) << c.message;
    EXPECT_NE(error.find("vector data:"), std::string::npos) << error;
  }
}

TEST(VectorData, GradientColoursBetweenStops) {
  VectorFillStyle g;
  g.stops = {{0, 0xFFFF0000u}, {255, 0xFF0000FFu}};
  const uint32_t mid = VectorGradient_ColourAt(g, 128);
  EXPECT_EQ((mid >> 16) & 0xFF, 127u);
  EXPECT_EQ(mid & 0xFF, 127u);
  EXPECT_EQ(VectorGradient_ColourAt(g, -5), 0xFFFF0000u);
  EXPECT_EQ(VectorGradient_ColourAt(g, 400), 0xFF0000FFu);
  g.stops = {{100, 0xFF00FF00u}, {200, 0xFF000000u}};
  EXPECT_EQ(VectorGradient_ColourAt(g, 50), 0xFF00FF00u) << "before the first stop";
}

class VectorSpriteTest : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    StartBackEnd(recording_, 128, 128);
    if (!GR_Device()) GTEST_SKIP() << "no graphics device";
    Sprite_ResetSlots(1);
    sprite = Sprite_SetSlot(0, "spr_vector");
    const std::vector<uint8_t> data = SampleVectorSprite();
    std::string error;
    ASSERT_TRUE(Sprite_LoadVectorData(sprite, data.data(), data.size(), 0, 0, true, &error)) << error;
  }
  size_t DrawnVertices() {
    GraphicsFlush();
    size_t n = 0;  // triangle lists: three vertices per primitive
    for (const auto& call : Dev().calls) {
      if (call.name == "DrawPrimitive") n += static_cast<size_t>(call.c) * 3;
      if (call.name == "DrawPrimitiveUP") n += static_cast<size_t>(call.b) * 3;
    }
    Dev().ClearLog();
    return n;
  }
  bool recording_ = true;
  CSprite* sprite = nullptr;
};

TEST_F(VectorSpriteTest, LoadingSetsTheSpriteFromTheTimeline) {
  EXPECT_EQ(sprite->spriteType, kSpriteVector);
  EXPECT_EQ(sprite->frameCount, 1);
  EXPECT_EQ(sprite->width, 90u);
  EXPECT_EQ(sprite->height, 52u);
  EXPECT_FALSE(sprite->precise) << "a file without masks is not precise";
  EXPECT_EQ(sprite->bboxRight, 90);
  EXPECT_EQ(sprite->boundingRadius, static_cast<int>(std::sqrt(90.0f * 90 + 52 * 52)));
  // With masks: precise, and the runs fill the mask (0xFF adds 128 solid bytes).
  const std::vector<uint8_t> masked = SampleVectorSprite(3);
  std::string error;
  ASSERT_TRUE(Sprite_LoadVectorData(sprite, masked.data(), masked.size(), 0, 0, true, &error)) << error;
  EXPECT_TRUE(sprite->precise);
  ASSERT_TRUE(sprite->masksReady);
  const uint8_t* mask = sprite->ByteMask(0);
  EXPECT_EQ(mask[0], 1);
  EXPECT_EQ(mask[383], 1);
  EXPECT_EQ(mask[384], 0) << "three runs of 128";
}

TEST_F(VectorSpriteTest, DrawsTheTrianglesOfEveryFillAndLineAndCachesThem) {
  SpriteDraw(sprite, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
  // Ring 8 triangles, gradient 2, line 2.
  EXPECT_EQ(DrawnVertices(), 36u);
  EXPECT_EQ(sprite->vector->drawCache.size(), 1u);
  SpriteDraw(sprite, 0, 60, 10, 1, 1, 30, 0xFFFFFF, 1);
  EXPECT_EQ(DrawnVertices(), 36u);
  EXPECT_EQ(sprite->vector->drawCache.size(), 1u) << "position and angle reuse the runs";
  SpriteDraw(sprite, 0, 10, 10, 2, 2, 0, 0xFFFFFF, 1);
  EXPECT_EQ(DrawnVertices(), 36u);
  EXPECT_EQ(sprite->vector->drawCache.size(), 2u) << "a new scale builds new runs";
  // Anti-aliasing off: no fringe; on with fringe data it would add edges.
  Draw().swfAntialias = true;
  SpriteDraw(sprite, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
  EXPECT_EQ(DrawnVertices(), 36u) << "the sample has no anti-alias edges";
}

TEST_F(VectorSpriteTest, ClipLayersMaskTheObjectsUpToTheirClipDepth) {
  // A clip layer at depth 2 reaching depth 5, objects at depths 3 and 6.
  const std::vector<uint8_t> data = SampleVectorSprite(0, {{2, 5}, {3, 0}, {6, 0}});
  std::string error;
  ASSERT_TRUE(Sprite_LoadVectorData(sprite, data.data(), data.size(), 0, 0, true, &error)) << error;
  GraphicsFlush();
  Dev().ClearLog();
  Sprite_DrawVector(sprite, 0, 0, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
  // The stencil state and colour writes in force at each draw.
  struct Seen {
    int64_t enable = 0, func = 0, pass = 0, ref = 0, colourWrite = 0xF;
  } now;
  std::vector<Seen> draws;
  for (const auto& call : Dev().calls) {
    if (call.name == "SetRenderState") {
      switch (static_cast<gfx::RenderState>(call.a)) {
        case gfx::RenderState::StencilEnable: now.enable = call.b; break;
        case gfx::RenderState::StencilFunc: now.func = call.b; break;
        case gfx::RenderState::StencilPass: now.pass = call.b; break;
        case gfx::RenderState::StencilRef: now.ref = call.b; break;
        case gfx::RenderState::ColorWriteEnable: now.colourWrite = call.b; break;
        default: break;
      }
    } else if (call.name == "DrawPrimitive" || call.name == "DrawPrimitiveUP") {
      draws.push_back(now);
    }
  }
  // Three draws per object (ring, gradient, line): the layer, depth 3, the
  // layer undrawn, depth 6.
  ASSERT_EQ(draws.size(), 12u);
  for (size_t i = 0; i < 4; ++i) draws[i] = draws[i * 3];
  EXPECT_EQ(draws[0].enable, 1);
  EXPECT_EQ(draws[0].pass, 7) << "the layer counts itself into the stencil";
  EXPECT_EQ(draws[0].colourWrite, 0);
  EXPECT_EQ(draws[1].func, 3) << "depth 3 draws where the stencil equals 1";
  EXPECT_EQ(draws[1].ref, 1);
  EXPECT_NE(draws[1].colourWrite, 0);
  EXPECT_EQ(draws[2].pass, 8) << "the layer is taken out again before depth 6";
  EXPECT_EQ(draws[3].enable, 0) << "depth 6 is not masked";
}

TEST_F(VectorSpriteTest, OversizedSubshapesAreSkippedAndTheRestDraws) {
  VectorWriter v;
  v.W(0x80000000u).W(7).W(1).Ws({1, 1, 0, 0, 0, 0, 1}).Ws({1, 0, 2}).W(1).Rgba(255, 255, 255, 255);
  v.Ws({0, 0, 0xFFFFFFFFu, 65537, 0, 1, 0, 0, 0, 0, 0, 0});
  for (int i = 0; i < 65537; ++i) v.Fs({static_cast<float>(i % 100), static_cast<float>(i / 100)});
  v.Ws({0, 1, 2});
  v.Ws({0, 0, 0xFFFFFFFFu, 4, 0, 2, 0, 0, 0, 0, 0, 0}).Fs({0, 0, 200, 0, 200, 200, 0, 200}).Ws({0, 1, 2, 0, 2, 3});
  v.W(0).W(1).Fs({0, 10, 0, 10}).Ws({0, 0, 0}).W(1).Fs({0, 10, 0, 10});
  v.Ws({1, 0, 1, 0, 256, 256, 256, 256, 0, 0, 0, 0}).Fs({0, 0, 0, 0}).Fs({1, 0, 0, 0, 1, 0}).Ws({0, 0, 0});
  std::string error;
  ASSERT_TRUE(Sprite_LoadVectorData(sprite, v.bytes.data(), v.bytes.size(), 0, 0, true, &error)) << error;
  static std::vector<std::string> lines;
  lines.clear();
  GetConsoleSettings().debuggerSink = [](const char* text) { lines.push_back(text); };
  GetConsoleSettings().headless = true;
  Sprite_DrawVector(sprite, 0, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
  GetConsoleSettings() = ConsoleSettings{};
  EXPECT_EQ(lines, std::vector<std::string>{"SWF subshape has too many verts!!\n"});
  EXPECT_EQ(DrawnVertices(), 6u) << "the second subshape still draws";
}

TEST_F(VectorSpriteTest, TilingCoversTheAreaPlusOne) {
  // A 90-wide tile over an area 100 wide: ceil(100 / 90) + 1 = 3 columns.
  Sprite_DrawTiled(sprite, 0, 0, 0, 1, 1, true, false, 0, 0, 100, 100, 0xFFFFFF, 1);
  EXPECT_EQ(DrawnVertices(), 3u * 36u);
  Sprite_DrawTiled(sprite, 0, 0, 0, 1.0f / 3, 1, true, false, 0, 0, 100, 100, 0xFFFFFF, 1);
  EXPECT_EQ(DrawnVertices(), 5u * 36u) << "a 30-wide tile: five columns";
}

TEST_F(VectorSpriteTest, ShapeBuiltins) {
  InitVectorShapeFunctions();
  auto call = [](const char* name, std::vector<double> args) {
    return test_support::CallBuiltinNamed(name, test_support::NumberArgs(args));
  };
  // sprite, shape, x, y, angle, xscale, yscale, px, py
  EXPECT_EQ(call("collision_shape", {0, 1, 100, 100, 0, 1, 1, 105, 120}).real, 1) << "on the ring";
  EXPECT_EQ(call("collision_shape", {0, 1, 100, 100, 0, 1, 1, 120, 120}).real, 0) << "in the hole";
  EXPECT_EQ(call("collision_shape", {0, 1, 100, 100, 0, 2, 2, 170, 120}).real, 1) << "scaled: in the gradient";
  EXPECT_EQ(call("collision_shape", {0, 1, 100, 100, 90, 1, 1, 120, 95}).real, 1) << "turned up: the ring above";
  EXPECT_EQ(call("collision_shape", {0, 5, 100, 100, 0, 1, 1, 105, 120}).real, 0) << "no shape 5";
  call("draw_shape", {0, -1});
  call("draw_shape", {0, 1, 1, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 0, 1});
  call("draw_shape", {0, -2});
  EXPECT_EQ(DrawnVertices(), 36u);
}

TEST_F(VectorSpriteTest, SpriteAddReadsSkeletonAndVectorFiles) {
  InitSpriteFunctions(true, true);
  char pattern[] = "/tmp/kv_vector_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  SaveArea_SetSaveFolder(folder);
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
  };
  const std::vector<uint8_t> tws = SampleVectorSprite();
  write("shapes.tws", std::string(tws.begin(), tws.end()));
  write("man.json", SampleSkeletonJson());
  write("man.atlas", SampleSkeletonAtlas());
  write("broken.json", "{\"bones\": [");
  write("broken.atlas", SampleSkeletonAtlas());
  auto add = [&](const std::string& file) {
    std::vector<RValue> v(6 + kBuiltinSpareArgs);
    MakeString(&v[0], (folder + "/" + file).c_str());
    for (size_t i = 1; i < v.size(); ++i) MakeReal(&v[i], i == 4 ? 3 : 0);
    BuiltinRoutine routine = nullptr;
    Builtin_GetInfo(Builtin_FindIndex("sprite_add"), nullptr, &routine, nullptr, nullptr);
    RValue r{};
    routine(r, nullptr, nullptr, 6, v.data());
    ReleaseValue(&v[0]);
    return static_cast<int>(r.real);
  };
  const int vector = add("shapes.tws");
  ASSERT_GE(vector, 0);
  EXPECT_EQ(Sprite_Get(vector)->spriteType, kSpriteVector);
  EXPECT_EQ(Sprite_Get(vector)->xOrigin, 3);
  const int skeleton = add("man.json");
  ASSERT_GE(skeleton, 0);
  EXPECT_EQ(Sprite_Get(skeleton)->spriteType, kSpriteSkeleton);
  ASSERT_NE(Sprite_GetSkeleton(Sprite_Get(skeleton)), nullptr);
  EXPECT_EQ(add("broken.json"), -1);
  EXPECT_EQ(add("missing.tws"), -1);
  SaveArea_SetSaveFolder("");
  for (const char* f : {"shapes.tws", "man.json", "man.atlas", "broken.json", "broken.atlas"})
    std::remove((folder + "/" + f).c_str());
  ::rmdir(folder.c_str());
}

// --- golden frame on headless OpenGL ------------------------------------------------------

class VectorGolden : public VectorSpriteTest {
 protected:
  void SetUp() override {
    recording_ = false;
    VectorSpriteTest::SetUp();
  }
};

TEST_F(VectorGolden, RingGradientAndLineAtTwoScales) {
  TargetFrame frame;
  frame.width = frame.height = 128;
  frame.halfPixelShift = false;
  frame.png = "golden_vector_shapes.png";
  const std::vector<uint32_t> px = DrawInTarget(frame, [&] {
    GR_SetTextureInterpolation(false);
    Sprite_DrawVector(sprite, 0, 0, 0, 4, 4, 1, 1, 0, 0xFFFFFF, 1);
    Sprite_DrawVector(sprite, 0, 0, 0, 4, 70, 0.5f, 0.5f, 0, 0xFFFFFF, 1);
  });
  // The gradient's texel under a pixel, as the 256-texel texture holds it.
  const VectorFillStyle& gradient = sprite->vector->items[0].groups[0].fills[1];
  auto along = [&](float left, float width, int x) {
    const int texel = static_cast<int>((static_cast<float>(x) + 0.5f - left) / width * 256);
    return VectorGradient_ColourAt(gradient, texel) | 0xFF000000u;
  };
  const PixelProbe probes[] = {
      // Scale 1 at (4, 4): ring 4..44 with its hole 14..34, gradient 54..94, line at rows 54..55.
      {8, 24, 0xFFFE0000}, {40, 24, 0xFFFE0000}, {24, 8, 0xFFFE0000}, {24, 24, 0xFF000000},
      {56, 24, along(54, 40, 56)}, {74, 24, along(54, 40, 74)}, {92, 30, along(54, 40, 92)},
      {50, 55, 0xFFFEFEFE}, {97, 55, 0xFF000000}, {50, 50, 0xFF000000},
      // Scale 0.5 at (4, 70): ring 4..24 with its hole 9..19, gradient 29..49, line at row 95.
      {6, 80, 0xFFFE0000}, {14, 80, 0xFF000000}, {22, 72, 0xFFFE0000},
      {30, 80, along(29, 20, 30)}, {47, 80, along(29, 20, 47)},
      {20, 95, 0xFFFEFEFE}, {20, 97, 0xFF000000}, {110, 110, 0xFF000000},
  };
  ExpectPixels(px, 128, probes, 4, false);
}

}  // namespace
}  // namespace kv::test
