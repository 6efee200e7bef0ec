// The skeletal-animation wrapper: posing by frames, mixing, frame and
// attachment operations, bone maps, bounds and collision, the vertices it
// draws, the skeleton built-ins, and a golden frame on headless OpenGL.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/core/value.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_map.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_transform.h"
#include "engine/resources/skeleton/kit/skeleton_kit.h"
#include "engine/resources/skeleton/skeleton_builtins.h"
#include "engine/resources/skeleton/skeleton_instance.h"
#include "engine/resources/skeleton/skeleton_services.h"
#include "engine/resources/skeleton/skeleton_sprite.h"
#include "engine/resources/sprite_registry.h"
#include "engine/resources/sprites/sprite_draw.h"
#include "engine/world/bbox.h"
#include "engine/world/collision_sprites.h"
#include "engine/world/instance.h"
#include "engine/world/world_state.h"
#include "tests/engine/graphics/pixel_frame.h"
#include "tests/engine/resources/image/image_samples.h"
#include "tests/engine/resources/resources_fixture.h"
#include "tests/engine/resources/skeleton/skeleton_samples.h"
#include "tests/support/builtin_call.h"

namespace kv::test {
namespace {

using namespace skelkit;

std::vector<std::string>& ConsoleLines() {
  static std::vector<std::string> lines;
  return lines;
}

// The page image: "square" opaque red, "bar" opaque green, the rest clear.
std::vector<uint8_t> PageImage() {
  PngRecipe png;
  png.width = png.height = 16;
  png.colourType = 6;
  png.rows.assign(16 * 16 * 4, 0);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = &png.rows[static_cast<size_t>(y * 16 + x) * 4];
      if (x < 8 && y < 8) p[0] = 255, p[3] = 255;
      else if (x >= 8 && y < 4) p[1] = 255, p[3] = 255;
    }
  }
  return MakePng(png);
}

class SkeletonWrapperTest : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    StartBackEnd(recording_, 64, 64);
    if (!GR_Device()) GTEST_SKIP() << "no graphics device";
    Skeleton_InstallServices();
    ConsoleLines().clear();
    GetConsoleSettings().debuggerSink = [](const char* text) { ConsoleLines().push_back(text); };
    GetConsoleSettings().headless = true;
    Sprite_ResetSlots(2);
    CSprite* s = Sprite_SetSlot(0, "spr_skeleton");
    s->spriteType = kSpriteSkeleton;
    s->frameCount = INT_MAX;
    s->skeletonDescription = SampleSkeletonJson(true);
    s->skeletonAtlas = SampleSkeletonAtlas();
    image_ = PageImage();
    s->skeletonImage = image_.data();
    s->skeletonImageSize = static_cast<uint32_t>(image_.size());
    Sprite_SetSlot(1, "spr_plain");
    sprite = Sprite_GetSkeleton(Sprite_Get(0));
    ASSERT_NE(sprite, nullptr);
  }
  void TearDown() override {
    delete self;
    ResourcesTest::TearDown();
  }
  static int Bone(const CSkeletonInstance& s, const char* name) { return SkeletonData_FindBone(s.Data(), name); }
  static float ArmRotation(const CSkeletonInstance& s) {
    return Skeleton_GetBoneLocal(s.Skeleton(), Bone(s, "arm")).rotation;
  }
  RValue Call(const char* name, std::vector<RValue> args) { return test_support::CallBuiltinNamed(name, args, self, self); }
  static RValue Num(double v) {
    RValue r;
    MakeReal(&r, v);
    return r;
  }
  static RValue Str(const char* s) {
    RValue r;
    MakeString(&r, s);
    return r;
  }
  CInstance* MakeSkeletalInstance(float x, float y) {
    self = new CInstance(x, y, 100001, -1, false);
    self->sprite_index = 0;
    return self;
  }

  bool recording_ = true;
  CSkeletonSprite* sprite = nullptr;
  CInstance* self = nullptr;
  std::vector<uint8_t> image_;
  InstanceServices savedInstances_;
  CollisionSpriteServices savedCollision_;
};

TEST_F(SkeletonWrapperTest, PosesByFramesAtTheRoomlessRateOfThirty) {
  CSkeletonInstance s(sprite);
  s.SetAnimation("wave");
  EXPECT_EQ(s.GetFrameCount(0), 30);
  EXPECT_EQ(s.GetAnimationFrames("wave"), 30);
  struct Probe {
    int frame;
    float angle, rise;
  } probes[] = {{0, 0, 0}, {15, 45, 5}, {24, 72, 8}};
  for (const Probe& p : probes) {
    s.UpdatePose(p.frame, 100, 100, 1, 1, 0, nullptr);
    EXPECT_NEAR(ArmRotation(s), p.angle, 1e-3) << p.frame;
    const BoneWorld arm = Skeleton_GetBoneWorld(s.Skeleton(), Bone(s, "arm"));
    EXPECT_NEAR(arm.x, 110, 1e-3) << p.frame;
    EXPECT_NEAR(arm.y, 100 - p.rise, 1e-3) << p.frame;
  }
  // Frame 29 then frame 0 moves one frame forward (a wrap), not 29 back.
  s.UpdatePose(29, 100, 100, 1, 1, 0, nullptr);
  s.UpdatePose(0, 100, 100, 1, 1, 0, nullptr);
  EXPECT_NEAR(ArmRotation(s), 0, 1e-3);
  EXPECT_EQ(s.GetFrame(0), 0);
  s.UpdatePose(3, 100, 100, 1, 1, 0, nullptr);
  EXPECT_NEAR(ArmRotation(s), 9, 1e-3) << "three frames after the wrap";
}

TEST_F(SkeletonWrapperTest, MixingBlendsThePoseAtTheMidpoint) {
  CSkeletonInstance s(sprite);
  s.SetMix("rest", "wave", 1.0f);
  s.SetAnimation("rest");
  s.UpdatePose(0, 100, 100, 1, 1, 0, nullptr);
  s.SetAnimation("wave");
  s.UpdatePose(15, 100, 100, 1, 1, 0, nullptr);  // half a second into a one-second mix
  EXPECT_NEAR(ArmRotation(s), 22.5f, 1e-3);
  const BoneWorld arm = Skeleton_GetBoneWorld(s.Skeleton(), Bone(s, "arm"));
  EXPECT_NEAR(arm.y, 100 - 2.5f, 1e-3);
  // A copy keeps the mix, the animation and the pose.
  CSkeletonInstance copy(s);
  EXPECT_EQ(copy.GetAnimationName(0), "wave");
  EXPECT_NEAR(Skeleton_GetBoneWorld(copy.Skeleton(), 0).x, 100, 1e-3);
}

TEST_F(SkeletonWrapperTest, FramesTracksSkinsAndWarnings) {
  CSkeletonInstance s(sprite);
  EXPECT_EQ(s.GetAnimationName(0), "rest") << "the first animation plays at creation";
  s.SetAnimation("wave");
  s.SetFrame(0, 45);  // wraps to 15 of 30
  EXPECT_EQ(s.GetFrame(0), 15);
  s.SetAnimation("nothing");
  EXPECT_EQ(s.GetAnimationName(0), "wave") << "an unknown name changes nothing";
  EXPECT_EQ(s.GetAnimationFrames("nothing"), 0);
  EXPECT_EQ(s.GetAnimationDuration("nothing"), 0);
  ASSERT_EQ(ConsoleLines().size(), 2u);
  EXPECT_EQ(ConsoleLines()[0], "WARNING: Could not find animation \"nothing\"\n");
  s.SetAnimationOnTrack("rest", 1);
  EXPECT_EQ(s.GetAnimationName(1), "rest");
  s.ClearTrack(1);
  s.ClearTrack(9);
  EXPECT_EQ(s.GetAnimationName(1), "");
  EXPECT_EQ(s.GetSkinName(), "default");
  s.SetSkin("blue");
  EXPECT_EQ(s.GetSkinName(), "blue");
  s.SetSkin(nullptr);
  EXPECT_EQ(s.GetSkinName(), "default");
}

TEST_F(SkeletonWrapperTest, AttachmentsBySkinOwnSpritesAndClearing) {
  CSkeletonInstance s(sprite);
  EXPECT_EQ(s.GetAttachmentName("hand"), "bar");
  s.SetAttachment("hand", "nothing", false);
  EXPECT_EQ(s.GetAttachmentName("hand"), "bar") << "a name found nowhere leaves the slot";
  s.SetAttachment("hand", "square", false);
  EXPECT_EQ(s.GetAttachmentName("hand"), "bar") << "square is no attachment of the hand slot";
  s.SetAttachment("hand", nullptr, false);
  EXPECT_EQ(s.GetAttachmentName("hand"), "");
  // An attachment made from a sprite frame.
  const uint32_t texels[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  TexturePageEntry entry;
  entry.sourceWidth = entry.sourceHeight = entry.targetWidth = entry.targetHeight = 2;
  entry.boundingWidth = entry.boundingHeight = 2;
  entry.page = static_cast<int16_t>(GR_Texture_Create(2, 2, texels, sizeof texels));
  CSprite* plain = Sprite_Get(1);
  plain->frames.push_back(&entry);
  plain->frameCount = 1;
  s.CreateSpriteAttachment("spr_plain", 1, 0, 0, 0, 1, 1, 0);
  EXPECT_STREQ(s.FindAttachment("hand", "spr_plain"), "spr_plain");
  s.SetAttachment("hand", "spr_plain", false);
  EXPECT_EQ(s.GetAttachmentName("hand"), "spr_plain");
  CSkeletonInstance copy(s);
  EXPECT_EQ(copy.GetAttachmentName("hand"), "spr_plain") << "copies re-make own attachments";
  plain->frames.clear();
  plain->frameCount = 0;
  s.CreateSpriteAttachment("broken", 1, 0, 0, 0, 1, 1, 0);
  EXPECT_EQ(ConsoleLines().back(), "ERROR: Sprite 'spr_plain' is not valid for use as an attachment\n");
}

TEST_F(SkeletonWrapperTest, BoneMapsReadAndWrite) {
  CSkeletonInstance s(sprite);
  s.UpdatePose(0, 50, 60, 1, 1, 0, nullptr);
  const int map = DsMap_Create();
  ASSERT_TRUE(s.GetBoneData("arm", map));
  {
    DsMutexLock lock;
    CDS_Map* m = DsMap_Get(map);
    RValue key;
    MakeString(&key, "length");
    EXPECT_EQ(ValueToReal(&m->Find(&key)->value), 20);
    ReleaseValue(&key);
  }
  DsMap_Clear(map);
  DsMap_AddReal(map, "x", 30);
  ASSERT_TRUE(s.SetBoneState("arm", map));
  s.UpdatePose(0, 50, 60, 1, 1, 0, nullptr);
  float minmax[4];
  s.GetMinMax(minmax);  // updates the world transform
  ASSERT_TRUE(s.GetBoneState("arm", map));
  {
    DsMutexLock lock;
    CDS_Map* m = DsMap_Get(map);
    RValue key;
    MakeString(&key, "worldX");
    EXPECT_NEAR(ValueToReal(&m->Find(&key)->value), 80, 1e-3);
    ReleaseValue(&key);
    MakeString(&key, "parent");
    EXPECT_STREQ(m->Find(&key)->value.str->text, "root");
    ReleaseValue(&key);
  }
  EXPECT_FALSE(s.GetBoneData("nothing", map));
  EXPECT_FALSE(s.GetBoneData("arm", map + 100));
}

TEST_F(SkeletonWrapperTest, BoundsBoxAndCollisionTests) {
  CSkeletonInstance s(sprite);
  int32_t box[4];
  ASSERT_TRUE(s.GetBoundingBox(0, 100, 100, 1, 1, 0, box));
  EXPECT_EQ(std::vector<int32_t>(box, box + 4), (std::vector<int32_t>{96, 96, 104, 104}));
  EXPECT_TRUE(s.CollidePoint(0, 100, 100, 1, 1, 0, 101, 99));
  EXPECT_FALSE(s.CollidePoint(0, 100, 100, 1, 1, 0, 110, 99));
  EXPECT_TRUE(s.CollideLine(0, 100, 100, 1, 1, 0, 90, 100, 110, 100));
  EXPECT_TRUE(s.CollideRectangle(0, 100, 100, 1, 1, 0, 98, 98, 110, 110));
  EXPECT_TRUE(s.CollideRectangle(0, 100, 100, 1, 1, 0, 90, 90, 110, 110)) << "the diagonal crosses";
  EXPECT_FALSE(s.CollideRectangle(0, 100, 100, 1, 1, 0, 80, 80, 200, 110))
      << "wholly containing, neither edges nor diagonal cross";
  EXPECT_TRUE(s.CollideEllipse(0, 100, 100, 1, 1, 0, 90, 90, 110, 110));
  EXPECT_FALSE(s.CollideEllipse(0, 100, 100, 1, 1, 0, 120, 120, 130, 130));
  CSkeletonInstance other(sprite);
  EXPECT_TRUE(s.CollideSkeleton(0, 100, 100, 1, 1, 0, other, 0, 104, 104, 1, 1, 0));
  EXPECT_FALSE(s.CollideSkeleton(0, 100, 100, 1, 1, 0, other, 0, 100, 100, 0.5f, 0.5f, 0))
      << "a polygon wholly inside crosses no edge";
  float minmax[4];
  ASSERT_TRUE(s.GetMinMax(minmax));
  EXPECT_EQ(minmax[2], 104);
  std::string name;
  std::vector<float> points;
  ASSERT_TRUE(s.GetBounds(0, &name, &points));
  EXPECT_EQ(name, "box");
  EXPECT_EQ(points.size(), 8u);
  EXPECT_FALSE(s.GetBounds(1, &name, &points));
}

TEST_F(SkeletonWrapperTest, InstancesTakeTheirBoxFromTheSkeleton) {
  CInstance* i = MakeSkeletalInstance(40, 30);
  ASSERT_NE(i->GetSkeletonAnimation(), nullptr);
  i->bbox_dirty = true;
  Instance_RefreshBoundingBox(i);
  EXPECT_EQ(i->bbox_left, 36);
  EXPECT_EQ(i->bbox_bottom, 34);
  EXPECT_EQ(i->GetImageNumber(), 30) << "the rest animation lasts one second";
  ShapeArgs point;
  point.x1 = 40;
  point.y1 = 30;
  EXPECT_TRUE(World_CollisionSprites().skeletonShape(i, point));
}

TEST_F(SkeletonWrapperTest, DrawsRegionsInDrawOrderWithSlotColours) {
  CSkeletonInstance s(sprite);
  s.SetAnimation("wave");
  s.UpdatePose(0, 20, 20, 1, 1, 0, nullptr);
  Dev().ClearLog();
  CSkeletonSprite::DrawSkeleton(s.Skeleton(), 0xFFFFFF, 0.5f);
  const std::vector<TexturedVertex> v = RecordedTexturedVertices();
  ASSERT_EQ(v.size(), 12u) << "body and hand, six vertices each (the bounding box is not drawn)";
  // Body: corners top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
  EXPECT_FLOAT_EQ(v[0].x, 16);
  EXPECT_FLOAT_EQ(v[0].y, 16);
  EXPECT_FLOAT_EQ(v[2].x, 24);
  EXPECT_FLOAT_EQ(v[2].y, 24);
  EXPECT_FLOAT_EQ(v[0].u, 0);
  EXPECT_FLOAT_EQ(v[2].u, 0.5f);
  EXPECT_EQ(v[0].colour, 0x7FFFFFFFu);
  // Hand: its slot colour ff8000 tints the vertices; it sits 10 along the arm.
  EXPECT_EQ(v[6].colour, 0x7FFF8000u);
  EXPECT_FLOAT_EQ(v[6].x, 30);
  EXPECT_FLOAT_EQ(v[6].y, 18);
  // A draw colour multiplies in: blue only leaves the blue channel.
  Dev().ClearLog();
  CSkeletonSprite::DrawSkeleton(s.Skeleton(), 0xFF0000, 1);
  EXPECT_EQ(RecordedTexturedVertices()[0].colour, 0xFF0000FFu);
}

TEST_F(SkeletonWrapperTest, SpriteDrawUsesTheContextInstancesOwnSkeleton) {
  CInstance* i = MakeSkeletalInstance(20, 20);
  CSkeletonInstance* own = i->GetSkeletonAnimation();
  own->SetAnimation("wave");
  own->SetAttachment("hand", nullptr, false);
  SkeletonContextInstance() = i;
  Dev().ClearLog();
  SpriteDraw(Sprite_Get(0), 15, 20, 20, 1, 1, 0, 0xFFFFFF, 1);
  EXPECT_EQ(RecordedTexturedVertices().size(), 6u) << "the instance's hand slot is empty";
  EXPECT_NEAR(ArmRotation(*own), 45, 1e-3);
  SkeletonContextInstance() = nullptr;
  Dev().ClearLog();
  SpriteDraw(Sprite_Get(0), 15, 20, 20, 1, 1, 0, 0xFFFFFF, 1);
  EXPECT_EQ(RecordedTexturedVertices().size(), 12u) << "without a context a fresh pose draws both slots";
}

TEST_F(SkeletonWrapperTest, BuiltinsAnswerAndReport) {
  InitSkeletonFunctions();
  MakeSkeletalInstance(10, 10);
  EXPECT_EQ(Call("skeleton_animation_set", {Str("wave")}).real, 1);
  const RValue setResult = Call("skeleton_animation_set", {Str("wave")});
  EXPECT_EQ(KindOf(&setResult), static_cast<uint32_t>(KIND_BOOL));
  RValue anim = Call("skeleton_animation_get_ext", {Num(0), Num(1)});
  EXPECT_STREQ(anim.str->text, "wave") << "two arguments: track 0";
  ReleaseValue(&anim);
  EXPECT_EQ(Call("skeleton_animation_get_frames", {Str("wave")}).real, 30);
  EXPECT_EQ(Call("skeleton_attachment_set", {Str("hand"), Num(77)}).real, 1);
  RValue att = Call("skeleton_attachment_get", {Str("hand")});
  EXPECT_STREQ(att.str->text, "") << "a sprite that does not exist clears the slot";
  ReleaseValue(&att);
  RValue bounds = Call("skeleton_get_bounds", {Num(-1)});
  EXPECT_EQ(ArrayRowLength(&bounds, 0), 2);
  ReleaseValue(&bounds);
  EXPECT_EQ(Call("skeleton_get_num_bounds", {}).real, 1);
  RValue good = Call("skeleton_get_bounds", {Num(0)});
  EXPECT_EQ(ArrayRowLength(&good, 0), 10);
  ReleaseValue(&good);
  EXPECT_EQ(Call("draw_skeleton", {Num(1), Str("wave"), Str("default"), Num(0), Num(0), Num(0), Num(1), Num(1),
                                   Num(0), Num(0xFFFFFF), Num(1)})
                .real,
            -1);
  const int list = DsList_Create();
  ResetErrorState();
  Call("skeleton_slot_data", {Num(1), Num(list)});
  EXPECT_NE(LastErrorText().find("skeleton_slot_map: Sprite is not a Skeleton"), std::string::npos);
  ResetErrorState();
  Call("skeleton_animation_list", {Num(0), Num(list + 50)});
  EXPECT_NE(LastErrorText().find("Data structure with index does not exist."), std::string::npos);
  Call("skeleton_slot_data", {Num(0), Num(list)});
  Call("skeleton_animation_list", {Num(0), Num(list)});
  EXPECT_EQ(DsList_Get(list)->Size(), 3 + 2) << "three slot maps, two animation names";
  // Another instance's state drawn through draw_skeleton_instance.
  EXPECT_EQ(Call("draw_skeleton_instance", {Num(123456), Str("wave"), Str("default"), Num(0), Num(0), Num(0), Num(1),
                                            Num(1), Num(0), Num(0xFFFFFF), Num(1)})
                .real,
            -1);
  EXPECT_EQ(ConsoleLines().back(), "skeleton_draw_instance: could not find specified instance 123456\n");
  // Without a skeleton the instance forms say so.
  self->sprite_index = 1;
  delete self->skeleton;
  self->skeleton = nullptr;
  EXPECT_EQ(Call("skeleton_animation_set", {Str("wave")}).real, 0);
  EXPECT_EQ(Call("skeleton_skin_set", {Str("blue")}).real, -1);
  EXPECT_EQ(Call("skeleton_animation_get_frame", {Num(0)}).real, -1);
}

// --- golden frame on headless OpenGL --------------------------------------------------

class SkeletonGolden : public SkeletonWrapperTest {
 protected:
  void SetUp() override {
    recording_ = false;
    SkeletonWrapperTest::SetUp();
  }
};

TEST_F(SkeletonGolden, WavingArmAtHalfTime) {
  TargetFrame frame;
  frame.halfPixelShift = false;
  frame.png = "golden_skeleton_wave.png";
  const std::vector<uint32_t> px = DrawInTarget(frame, [&] {
    GR_SetTextureInterpolation(false);
    // Frame 15 of 30: the arm at 45 degrees, 5 px up; the bar 10 px along it.
    sprite->Draw("wave", "default", 15, 24, 40, 1, 1, 0, 0xFFFFFF, 1, nullptr);
  });
  const PixelProbe probes[] = {
      {24, 40, 0xFFFF0000}, {21, 37, 0xFFFF0000}, {27, 43, 0xFFFF0000},  // the body square
      {41, 28, 0xFF008000}, {45, 24, 0xFF008000}, {37, 32, 0xFF008000},  // the bar, tinted by its slot
      {45, 32, 0xFF000000}, {34, 20, 0xFF000000}, {5, 5, 0xFF000000},    // beside it: background
  };
  ExpectPixels(px, 64, probes);
}

}  // namespace
}  // namespace kv::test
