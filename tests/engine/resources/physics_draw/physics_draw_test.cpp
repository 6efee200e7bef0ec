// Physics drawing through the graphics back end: particles as sprite quads
// on the recording device, and a golden frame of a debug-drawn world on
// headless OpenGL.
#include <vector>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_png.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_transform.h"
#include "engine/resources/physics_draw/physics_draw.h"
#include "engine/resources/sprite_record.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/physics/particles/particle_system.h"
#include "engine/world/physics/physics_debug_draw.h"
#include "engine/world/physics/physics_fixture.h"
#include "engine/world/physics/physics_joints.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/physics/physics_object.h"
#include "engine/world/physics/physics_world.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_table.h"
#include "tests/engine/graphics/gr_fixture.h"
#include "tests/engine/graphics/pixel_frame.h"
#include "tests/engine/resources/resources_fixture.h"

namespace kv::test {
namespace {

class PhysicsDrawTest : public ResourcesTest {
 protected:
  void SetUp() override {
    ResetEngine();
    StartBackEnd(recording_);
    if (!GR_Device()) GTEST_SKIP() << "no graphics device";
    PhysicsDraw_Install();
    world_ = std::make_unique<CPhysicsWorld>(0.1f, 60);
  }
  void TearDown() override {
    World_ResetInstances();  // bodies go before their world, which is the fixture's
    world_.reset();
    ResourcesTest::TearDown();
  }
  // A sprite of two 4 x 2 frames side by side on one 8 x 2 texture, its
  // origin at (1, 1); the second frame is cropped to start 1 px in.
  void TwoFrameSprite() {
    static const uint32_t texels[16] = {};
    const int texture = GR_Texture_Create(8, 2, texels, sizeof texels);
    entries_.resize(2);
    CSprite* s = Sprite_SetSlot((Sprite_ResetSlots(1), 0), "spr_drop");
    s->xOrigin = 1;
    s->yOrigin = 1;
    for (int i = 0; i < 2; ++i) {
      TexturePageEntry& e = entries_[static_cast<size_t>(i)];
      e.sourceX = static_cast<uint16_t>(4 * i);
      e.sourceWidth = e.targetWidth = 4;
      e.sourceHeight = e.targetHeight = 2;
      e.targetX = static_cast<uint16_t>(i);
      e.page = static_cast<int16_t>(texture);
      s->frames.push_back(&e);
    }
    s->frameCount = 2;
  }
  // A static box and a dynamic ball hinged to it, for the debug view.
  void Scene() {
    Object_Insert(0)->SetName("obj_part");
    CInstance* floor = Instance_Create(32, 48, 0);
    CInstance* ball = Instance_Create(20, 20, 0);
    CPhysicsFixture* d = PhysicsFixture_New();
    d->SetBoxShape(2.4f, 0.8f);  // 48 x 16 px
    world_->BindFixture(*d, floor, 0, 0);
    d->SetCircleShape(0.8f);  // 8 px
    d->definition.density = 1;
    world_->BindFixture(*d, ball, 0, 0);
    PhysicsJoint_CreateDistance(*world_, floor->physics_object->Body(), ball->physics_object->Body(),
                                b2Vec2(3.2f, 4.8f), b2Vec2(2.0f, 2.0f), false);
  }

  bool recording_ = true;
  std::unique_ptr<CPhysicsWorld> world_;
  std::vector<TexturePageEntry> entries_;
};

TEST_F(PhysicsDrawTest, ParticlesAreQuadsOfTheSpriteImageInTheirOwnColour) {
  TwoFrameSprite();
  world_->CreateParticle(0, 10, 20, 0, 0, 0x0000FF, 1, 1);                // red, category 1
  world_->CreateParticle(kParticleWall, 30, 20, 0, 0, 0x00FF00, 0.5f, 2);  // green, a wall
  world_->CreateParticle(kParticleViscous, 50, 20, 0, 0, 0xFF0000, 1, 1);  // blue, viscous
  struct Case {
    uint32_t mask;
    int32_t category;
    int32_t image;
    std::vector<float> lefts;  // of each drawn quad, pixels
  } cases[] = {
      {0, 0, 0, {9}},                  // mask 0: only particles whose flags are 0
      {kParticleWall, 0, 0, {9, 29}},  // walls too
      {~0u, 1, 0, {9, 49}},            // every kind, category 1 only
      {~0u, 0, -1, {10, 30, 50}},      // image -1 wraps to the last frame (1 px further)
  };
  for (const Case& c : cases) {
    Dev().ClearLog();
    PhysicsDraw_Particles(*world_, c.mask, c.category, 0, c.image);
    const std::vector<TexturedVertex> v = RecordedTexturedVertices();
    ASSERT_EQ(v.size(), 6 * c.lefts.size()) << "mask " << c.mask;
    for (size_t q = 0; q < c.lefts.size(); ++q) {
      EXPECT_FLOAT_EQ(v[6 * q].x, c.lefts[q]);
      EXPECT_FLOAT_EQ(v[6 * q].y, 19);      // y 20, origin 1
      EXPECT_FLOAT_EQ(v[6 * q + 2].x, c.lefts[q] + 4);
      EXPECT_FLOAT_EQ(v[6 * q + 2].y, 21);
    }
  }
  Dev().ClearLog();
  PhysicsDraw_Particles(*world_, kParticleWall, 2, 0, 0);
  const std::vector<TexturedVertex> wall = RecordedTexturedVertices();
  ASSERT_EQ(wall.size(), 6u);
  EXPECT_EQ(wall[0].colour, 0x7F00FF00u);  // its own colour and alpha
  EXPECT_FLOAT_EQ(wall[0].u, 0);
  EXPECT_FLOAT_EQ(wall[2].u, 0.5f);
  Dev().ClearLog();
  PhysicsDraw_Particles(*world_, ~0u, 0, 5, 0);  // no such sprite: nothing
  GraphicsFlush();
  EXPECT_EQ(Dev().DrawCalls(), 0);
}

TEST_F(PhysicsDrawTest, ExtendedParticlesAreScaledTurnedAndOfOneColour) {
  TwoFrameSprite();
  world_->CreateParticle(0, 10, 20, 0, 0, 0x0000FF, 1, 0);
  Dev().ClearLog();
  PhysicsDraw_ParticlesExt(*world_, 0, 0, 0, 0, 2, 3, 0, 0x00FF00, 1);
  std::vector<TexturedVertex> v = RecordedTexturedVertices();
  ASSERT_EQ(v.size(), 6u);
  EXPECT_FLOAT_EQ(v[0].x, 10 - 2);  // origin 1 x scale 2
  EXPECT_FLOAT_EQ(v[0].y, 20 - 3);
  EXPECT_FLOAT_EQ(v[2].x, 10 - 2 + 8);
  EXPECT_FLOAT_EQ(v[2].y, 20 - 3 + 6);
  EXPECT_EQ(v[0].colour, 0xFF00FF00u);
  Dev().ClearLog();
  PhysicsDraw_ParticlesExt(*world_, 0, 0, 0, 0, 1, 1, kPhysicsPi / 2, 0xFFFFFF, 1);  // a quarter turn
  v = RecordedTexturedVertices();
  ASSERT_EQ(v.size(), 6u);
  // The top-left corner (-1, -1) turned counter-clockwise on the screen.
  EXPECT_NEAR(v[0].x, 10 - 1, 1e-4);
  EXPECT_NEAR(v[0].y, 20 + 1, 1e-4);
}

// --- golden frame on headless OpenGL ---------------------------------------------

class PhysicsDrawGolden : public PhysicsDrawTest {
 protected:
  void SetUp() override {
    recording_ = false;
    PhysicsDrawTest::SetUp();
  }
};

TEST_F(PhysicsDrawGolden, DebugDrawnWorldShowsShapesJointsAndCentres) {
  Scene();
  TargetFrame frame;
  frame.png = "golden_physics_debug.png";
  const std::vector<uint32_t> px = DrawInTarget(frame, [&] { PhysicsWorld_DrawDebug(*world_, 1 | 2 | 4); });
  const PixelProbe probes[] = {
      {12, 46, 0xFF80E680},  // the static box: filled in the library's green
      {50, 52, 0xFF80E680},
      {16, 22, 0xFFE6B3B3},  // the awake dynamic ball: filled in its pink
      {24, 18, 0xFFE6B3B3},
      {2, 2, 0xFF000000},    // nothing
      {60, 20, 0xFF000000},
  };
  ExpectPixels(px, 64, probes);
  // The joint: the library's teal (0.5, 0.8, 0.8) on the line from the
  // box's anchor (32, 48) to the ball's (20, 20), over the box's green.
  const uint32_t joint = px[static_cast<size_t>(34) * 64 + 26];
  EXPECT_NE(joint, 0xFF000000u);
}

}  // namespace
}  // namespace kv::test
