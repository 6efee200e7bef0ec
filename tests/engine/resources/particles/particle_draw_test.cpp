// Drawing particle systems: on the recording device (vertices, order,
// skipped particles, blend switches) and a golden frame on headless OpenGL.
#include <cmath>
#include <vector>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_transform.h"
#include "engine/resources/particles/particle_draw.h"
#include "engine/resources/particles/particle_emitter.h"
#include "engine/resources/particles/particle_math.h"
#include "engine/resources/particles/particle_update.h"
#include "engine/resources/sprite_registry.h"
#include "tests/engine/graphics/gr_fixture.h"
#include "tests/engine/graphics/pixel_frame.h"
#include "tests/engine/resources/particles/particle_fixture.h"
#include "tests/engine/resources/resources_fixture.h"

namespace kv::test {
namespace {

// The particle tables and the graphics back end together.
class ParticleDrawTest : public ParticleTest {
 protected:
  void SetUp() override {
    ParticleTest::SetUp();
    GraphicsTest::StartBackEnd(recording_);
    if (!GR_Device()) GTEST_SKIP() << "no graphics device";
    Particle_CreateShapeTextures();
    system = ParticleSystem_Create(-1, true);
  }
  gfx::RecordingDevice& Dev() { return *static_cast<gfx::RecordingDevice*>(GR_Device()); }

  // A type of a shape at a fixed place, with no randomness in what is drawn.
  int ShapeType(int shape, float size = 1) {
    const int t = ParticleType_Create();
    ParticleType_Shape(t, shape);
    ParticleType_Size(t, size, size, 0, 0);
    return t;
  }
  void Put(int type, float x, float y) { ParticleSystem_CreateParticles(system, x, y, type, 1); }

  bool recording_ = true;
  int system = -1;
};

TEST_F(ParticleDrawTest, ShapesDrawAsQuadsAboutTheTruncatedPositionWithTheirColour) {
  const int t = ShapeType(kShapeDisk, 0.5f);
  ParticleType_Colour1(t, 0x00FF80);
  ParticleType_Alpha1(t, 0.5f);
  ParticleSystem_Position(system, 100, 0);
  Put(t, 10.7f, 20.2f);
  Dev().ClearLog();
  ParticleSystem_DrawAt(system);
  const std::vector<TexturedVertex> v = RecordedTexturedVertices();
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0].x, 110 - 16.0f);  // 32 x size 0.5 about x = 110
  EXPECT_EQ(v[0].y, 20 - 16.0f);
  EXPECT_EQ(v[2].x, 110 + 16.0f);
  EXPECT_EQ(v[2].y, 20 + 16.0f);
  EXPECT_EQ(v[0].colour, 0x7F80FF00u);  // alpha 0.5 -> 127; red and blue exchanged
  EXPECT_EQ(v[0].u, 0.0f);
  EXPECT_EQ(v[2].v, 1.0f);
  EXPECT_EQ(Dev().DrawCalls(), 1);
}

TEST_F(ParticleDrawTest, DeadParticlesBadShapesAndFramelessSpritesAreSkippedAndDrawingGoesOn) {
  const int good = ShapeType(kShapeSquare);
  const int badShape = ShapeType(14);
  const int dead = ShapeType(kShapeSquare);
  ParticleType_Life(dead, 0, 0);
  Sprite_ResetSlots(1);
  Sprite_SetSlot(0, "spr_empty");
  const int frameless = ParticleType_Create();
  ParticleType_Sprite(frameless, 0, true, false, false);
  const int missingSprite = ShapeType(kShapeSquare);  // a sprite that does not exist: the shape is used
  ParticleType_Sprite(missingSprite, 9, true, false, false);
  const int gone = ShapeType(kShapeSquare);
  for (int t : {good, dead, badShape, frameless, gone, missingSprite}) Put(t, 50, 50);
  ParticleType_Destroy(gone);
  Put(good, 60, 60);
  Dev().ClearLog();
  ParticleSystem_DrawAt(system);
  const std::vector<TexturedVertex> v = RecordedTexturedVertices();
  ASSERT_EQ(v.size(), 18u) << "good, missing sprite drawn as its shape, good";
  EXPECT_EQ(v[12].x, 60 - 32.0f);
}

TEST_F(ParticleDrawTest, DrawOrderAndRelativeOrientation) {
  const int t = ShapeType(kShapePixel);
  ParticleType_Orientation(t, 45, 45, 0, 0, true);
  ParticleType_Direction(t, 90, 90, 0, 0);
  Put(t, 10, 10);
  Put(t, 100, 100);
  ParticleSystem_DrawOrder(system, false);
  ParticleSystem_DrawAt(system);
  const std::vector<TexturedVertex> v = RecordedTexturedVertices();
  ASSERT_EQ(v.size(), 12u);
  // Newest first; drawn at 135 degrees: the top-left corner turns to below the centre.
  EXPECT_NEAR(v[0].x, 100.0f, 1e-3f);
  EXPECT_NEAR(v[0].y, 100 + 32 * std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(v[6].x, 10.0f, 1e-3f);
}

TEST_F(ParticleDrawTest, BlendingSwitchesOnlyBetweenDifferingParticlesAndEndsNormal) {
  const int normal = ShapeType(kShapeDisk), additive = ShapeType(kShapeDisk);
  ParticleType_Blend(additive, true);
  for (int t : {normal, additive, additive, normal}) Put(t, 20, 20);
  GraphicsFlush();
  Dev().ClearLog();
  ParticleSystem_DrawAt(system);
  GraphicsFlush();
  EXPECT_EQ(Dev().DrawCalls(), 3);
  EXPECT_EQ(RenderStates().GetRenderState(kRS_DestBlend), 6u);  // normal: inverse source alpha
}

TEST_F(ParticleDrawTest, SpriteParticlesAnimateStretchAndUseTheirFrames) {
  // A 4-frame sprite on one texture: frame i is column i of a 4 x 1 strip.
  const uint32_t texels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  std::vector<TexturePageEntry> entries;
  MakeStripSprite(texels, entries);
  const int texture = entries[0].page;
  const int t = ParticleType_Create();
  ParticleType_Sprite(t, 0, true, true, false);
  ParticleType_Life(t, 10, 10);
  Put(t, 0, 0);
  for (int i = 0; i < 5; ++i) ParticleSystem_Update(system);
  ParticleSystem_DrawAt(system);
  std::vector<TexturedVertex> v = RecordedTexturedVertices();
  ASSERT_EQ(v.size(), 6u);
  const float uScale = GR_Texture_GetSlot(texture)->invWidth;
  EXPECT_FLOAT_EQ(v[0].u, 2 * uScale) << "4 frames x age 5 / life 10 = frame 2";

  ParticleType_Sprite(t, 0, true, false, false);  // animate only: frame = age, wrapped
  ParticleSystem_DrawAt(system);
  v = RecordedTexturedVertices();
  EXPECT_FLOAT_EQ(v[0].u, 1 * uScale);
}

TEST_F(ParticleDrawTest, EmbeddedShapeImagesReplaceTheBuiltInTexture) {
  const uint32_t texels[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  const int texture = GR_Texture_Create(2, 2, texels, sizeof texels);
  TexturePageEntry entry;
  entry.sourceWidth = entry.sourceHeight = 2;
  entry.targetWidth = entry.targetHeight = 64;
  entry.boundingWidth = entry.boundingHeight = 64;
  entry.page = static_cast<int16_t>(texture);
  ArchiveEmbeddedImages().push_back({"pt_shape_star", &entry});
  ArchiveEmbeddedImages_LinkParticleShapes();
  Put(ShapeType(kShapeStar), 40, 40);
  ParticleSystem_DrawAt(system);
  GraphicsFlush();
  const std::vector<TexturedVertex> v = RecordedTexturedVertices();
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0].x, 40 - 32.0f);  // origin (32, 32)
  EXPECT_EQ(v[2].u, 2 * GR_Texture_GetSlot(texture)->invWidth);
}

TEST_F(ParticleDrawTest, DepthInterleavingFindsAutomaticallyDrawnSystems) {
  const int back = ParticleSystem_Create(-1, true), hidden = ParticleSystem_Create(-1, true);
  ParticleSystem_Depth(system, 10);
  ParticleSystem_Depth(back, 100);
  ParticleSystem_Depth(hidden, 500);
  ParticleSystem_AutoDraw(hidden, false);
  EXPECT_EQ(ParticleSystem_MaxDepth(), 100.0f);
  EXPECT_EQ(ParticleSystem_NextDepthBelow(100), 10.0f);
  EXPECT_EQ(ParticleSystem_NextDepthBelow(10), -1e9f);
  const int t = ShapeType(kShapeDisk);
  ParticleSystem_CreateParticles(back, 0, 0, t, 1);
  ParticleSystem_CreateParticles(hidden, 0, 0, t, 1);
  GraphicsFlush();
  Dev().ClearLog();
  ParticleSystem_DrawAtDepth(100.005f);
  ParticleSystem_DrawAtDepth(500);
  EXPECT_EQ(RecordedTexturedVertices().size(), 6u);
  EXPECT_EQ(Dev().DrawCalls(), 1);
}

// --- golden frame on headless OpenGL ---------------------------------------------

class ParticleGolden : public ParticleDrawTest {
 protected:
  void SetUp() override {
    recording_ = false;
    ParticleDrawTest::SetUp();
  }
};

TEST_F(ParticleGolden, AdditiveBurstsAddUpOnBlack) {
  // Two bursts of additive disks (radius 14 px solid): two dim red particles
  // on one point, one blue on another; they overlap in the middle.
  const int red = ShapeType(kShapeDisk, 0.5f), blue = ShapeType(kShapeDisk, 0.5f);
  ParticleType_Colour1(red, 0x000064);
  ParticleType_Colour1(blue, 0xFF0000);
  ParticleType_Blend(red, true);
  ParticleType_Blend(blue, true);
  const int left = ParticleEmitter_Create(system), right = ParticleEmitter_Create(system);
  ParticleEmitter_Region(system, left, 20, 20, 32, 32, kEmitEllipse, kDistrGaussian);
  ParticleEmitter_Region(system, right, 44, 44, 32, 32, kEmitLine, kDistrLinear);
  ParticleEmitter_Burst(system, left, red, 2);
  ParticleEmitter_Burst(system, right, blue, 1);

  TargetFrame frame;
  frame.png = "golden_particles_additive.png";
  const std::vector<uint32_t> px = DrawInTarget(frame, [&] {
    GR_SetTextureInterpolation(false);
    ParticleSystem_DrawAt(system);
  });
  const PixelProbe probes[] = {
      {20, 32, 0xFFC80000}, {14, 32, 0xFFC80000}, {44, 32, 0xFF0000FF}, {50, 36, 0xFF0000FF},
      {32, 32, 0xFFC800FF}, {2, 2, 0xFF000000},   {32, 8, 0xFF000000},  {62, 62, 0xFF000000},
  };
  ExpectPixels(px, 64, probes);
}

}  // namespace
}  // namespace kv::test
