// The skeleton kit on its own: atlas and JSON reading with their errors,
// posing bones, animations with mixing and events, skins and bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/resources/resources_reset.h"
#include "engine/resources/skeleton/kit/skeleton_kit.h"
#include "tests/engine/resources/skeleton/skeleton_samples.h"

namespace kv::test {
namespace {

using namespace skelkit;

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources_Reset();
    SetYDown(true);
    const std::string atlasText = SampleSkeletonAtlas();
    std::string error;
    atlas = Atlas_Create(atlasText.data(), atlasText.size(), "", TextureHooks{}, &error);
    ASSERT_NE(atlas, nullptr) << error;
  }
  void TearDown() override {
    State_Destroy(state);
    StateData_Destroy(mixes);
    Skeleton_Destroy(skeleton);
    SkeletonData_Destroy(data);
    Atlas_Destroy(atlas);
    Resources_Reset();
  }
  void Load(bool withBounds = false) {
    const std::string json = SampleSkeletonJson(withBounds);
    std::string error;
    data = SkeletonData_Read(json.data(), json.size(), atlas, &error);
    ASSERT_NE(data, nullptr) << error;
    skeleton = Skeleton_Create(data);
    Skeleton_SetPosition(skeleton, 100, 100);
    mixes = StateData_Create(data);
    state = State_Create(mixes, &KitTest::Listen, this);
  }
  static void Listen(void* user, AnimationState*, const StateEvent& e) {
    auto* self = static_cast<KitTest*>(user);
    if (e.type != kStateEvent) {
      self->lifecycle.push_back(e.type);
      return;
    }
    self->events.push_back(std::string(e.name) + " " + std::to_string(e.intValue) + " " +
                           std::to_string(e.floatValue).substr(0, 3) + " " +
                           (e.stringValue ? e.stringValue : "-") + " " + (e.dataString ? e.dataString : "-"));
  }
  int Anim(const char* name) { return SkeletonData_FindAnimation(data, name); }
  BoneWorld Pose(int bone) {
    State_Apply(state, skeleton);
    Skeleton_UpdateWorldTransform(skeleton);
    return Skeleton_GetBoneWorld(skeleton, bone);
  }

  Atlas* atlas = nullptr;
  SkeletonData* data = nullptr;
  Skeleton* skeleton = nullptr;
  AnimationStateData* mixes = nullptr;
  AnimationState* state = nullptr;
  std::vector<std::string> events;
  std::vector<int> lifecycle;
};

TEST_F(KitTest, AtlasGivesPagesRegionsAndUvs) {
  const AtlasSummary first = Atlas_First(atlas);
  EXPECT_EQ(first.pageName, "test.png");
  EXPECT_EQ(first.pageWidth, 16);
  EXPECT_EQ(first.regionName, "square");
  Attachment* bar = RegionAttachment_Create(atlas, "bar");
  ASSERT_NE(bar, nullptr);
  const float* uv = RegionAttachment_UVs(bar);
  // Order bottom-left, top-left, top-right, bottom-right.
  const float want[8] = {0.5f, 0.25f, 0.5f, 0, 1, 0, 1, 0.25f};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(uv[i], want[i]) << i;
  EXPECT_EQ(RegionAttachment_Create(atlas, "missing"), nullptr);
  Attachment_Destroy(bar);
}

TEST_F(KitTest, AtlasPageTexturesComeFromTheHostAndGoBackToIt) {
  struct Host {
    std::vector<std::string> made;
    std::vector<int64_t> released;
  } host;
  TextureHooks hooks;
  hooks.user = &host;
  hooks.create = [](void* u, const char* path, int* w, int* h) -> int64_t {
    static_cast<Host*>(u)->made.push_back(path);
    *w = 32;
    *h = 32;
    return 7;
  };
  hooks.release = [](void* u, int64_t t) { static_cast<Host*>(u)->released.push_back(t); };
  const std::string text = SampleSkeletonAtlas();
  Atlas* a = Atlas_Create(text.data(), text.size(), "dir/", hooks, nullptr);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(host.made, std::vector<std::string>{"dir/test.png"});
  Attachment* square = RegionAttachment_Create(a, "square");
  EXPECT_EQ(Attachment_Texture(square), 7);
  EXPECT_FLOAT_EQ(RegionAttachment_UVs(square)[4], 0.5f) << "the size line wins over the texture's size";
  Attachment_Destroy(square);
  Atlas_Destroy(a);
  EXPECT_EQ(host.released, std::vector<int64_t>{7});
}

TEST_F(KitTest, MalformedAtlasesAreRefusedWithAMessage) {
  const char* cases[] = {
      "",
      "page.png\nsize: 0,0\nr\n  xy: 0, 0\n  size: 1, 1\n",
      "page.png\nsize: 8,8\nr\n  xy: 0\n  size: 1, 1\n",
      "page.png\nsize: 8,8\nr\n  size: 1, 1\n",
      "page.png\nsize: 8,8\nr\n  xy: a, b\n  size: 1, 1\n",
      "xy: 1, 2\n",
      "page.png\nr\n  xy: 0, 0\n  size: 1, 1\n",
  };
  for (const char* text : cases) {
    std::string error;
    Atlas* a = Atlas_Create(text, std::strlen(text), "", TextureHooks{}, &error);
    EXPECT_EQ(a, nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
    Atlas_Destroy(a);
  }
}

TEST_F(KitTest, DataListsBonesSlotsSkinsAndAnimations) {
  Load();
  EXPECT_EQ(SkeletonData_BoneCount(data), 2);
  EXPECT_EQ(SkeletonData_FindBone(data, "arm"), 1);
  const BoneSetup arm = SkeletonData_GetBone(data, 1);
  EXPECT_EQ(arm.parent, 0);
  EXPECT_EQ(arm.length, 20);
  EXPECT_EQ(arm.x, 10);
  EXPECT_EQ(SkeletonData_SlotCount(data), 2);
  EXPECT_STREQ(SkeletonData_SlotName(data, 1), "hand");
  EXPECT_EQ(SkeletonData_SlotBone(data, 1), 1);
  EXPECT_STREQ(SkeletonData_SlotSetupAttachment(data, 0), "square");
  EXPECT_EQ(SkeletonData_SkinCount(data), 2);
  EXPECT_STREQ(SkeletonData_SkinName(data, SkeletonData_DefaultSkin(data)), "default");
  EXPECT_EQ(SkeletonData_AnimationCount(data), 2);
  EXPECT_FLOAT_EQ(SkeletonData_AnimationDuration(data, Anim("wave")), 1);
  float colour[4];
  Skeleton_SlotColour(skeleton, 1, colour);
  EXPECT_FLOAT_EQ(colour[1], 128 / 255.0f);
}

TEST_F(KitTest, CorruptSkeletonJsonIsRefusedWithAMessage) {
  struct Case {
    const char* json;
    const char* message;  // a part of the error
  } cases[] = {
      {"", "no skeleton JSON"},
      {"{\"bones\": [", "does not parse"},
      {"{\"bones\": []} x", "does not parse"},
      {"[1, 2]", "not a JSON object"},
      {"{}", "no \"bones\""},
      {"{\"bones\": [{\"name\": \"a\"}, {\"name\": \"b\", \"parent\": \"z\"}]}", "parent bone not found: z"},
      {"{\"bones\": [{\"name\": \"a\", \"x\": \"1\"}]}", "\"x\" is not a number"},
      {"{\"bones\": [{\"name\": \"a\", \"x\": 1e300}]}", "out of range"},
      {"{\"bones\": [{\"name\": \"a\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"q\"}]}", "bone not found"},
      {"{\"bones\": [{\"name\": \"a\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"a\", \"color\": \"zz\"}]}",
       "rrggbbaa"},
      {"{\"bones\": [{\"name\": \"a\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"a\"}], \"skins\": {\"default\": "
       "{\"s\": {\"r\": {\"path\": \"nothing\"}}}}}",
       "region not found in atlas: nothing"},
      {"{\"bones\": [{\"name\": \"a\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"a\"}], \"skins\": {\"default\": "
       "{\"s\": {\"m\": {\"type\": \"mesh\", \"path\": \"bar\", \"uvs\": [0, 0, 1, 0, 1, 1], \"vertices\": [0, 0, 1, "
       "0, 1, 1], \"triangles\": [0, 1, 3]}}}}}",
       "triangle index out of range"},
      {"{\"bones\": [{\"name\": \"a\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"a\"}], \"skins\": {\"default\": "
       "{\"s\": {\"m\": {\"type\": \"mesh\", \"path\": \"bar\", \"uvs\": [0, 0, 1, 0, 1, 1], \"vertices\": [1, 0, 0, "
       "0, 1, 1, 5, 0, 0, 1], \"triangles\": [0, 1, 2]}}}}}",
       "weighted vertices"},
      {"{\"bones\": [{\"name\": \"a\"}], \"animations\": {\"x\": {\"bones\": {\"a\": {\"rotate\": [{\"time\": 1}, "
       "{\"time\": 0.5}]}}}}}",
       "out of order"},
      {"{\"bones\": [{\"name\": \"a\"}], \"animations\": {\"x\": {\"events\": [{\"time\": 0, \"name\": \"none\"}]}}}",
       "event not found: none"},
      {"{\"bones\": [{\"name\": \"a\"}], \"animations\": {\"x\": {\"bones\": {\"a\": {\"rotate\": [{\"curve\": [1, "
       "2]}]}}}}}",
       "four numbers"},
  };
  for (const Case& c : cases) {
    std::string error;
    SkeletonData* d = SkeletonData_Read(c.json, std::strlen(c.json), atlas, &error);
    EXPECT_EQ(d, nullptr) << c.json;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " gave: " << error;
    SkeletonData_Destroy(d);
  }
}

TEST_F(KitTest, WaveAnimationPosesTheArmAtChosenTimes) {
  Load();
  State_SetAnimation(state, 0, Anim("wave"), true);
  struct Probe {
    float time, angle, rise;
  } probes[] = {{0, 0, 0}, {0.5f, 45, 5}, {0.25f + 0.5f, 67.5f, 7.5f}};
  float now = 0;
  for (const Probe& p : probes) {
    State_Update(state, p.time - now);
    now = p.time;
    const BoneWorld arm = Pose(1);
    // y grows downwards: the arm sits 10 px right of the root and rises.
    EXPECT_NEAR(arm.x, 110, 1e-4) << p.time;
    EXPECT_NEAR(arm.y, 100 - p.rise, 1e-4) << p.time;
    const float tipX = arm.a * 20 + arm.x, tipY = arm.c * 20 + arm.y;
    const float r = p.angle * 3.14159265f / 180;
    EXPECT_NEAR(tipX, 110 + 20 * std::cos(r), 1e-3) << p.time;
    EXPECT_NEAR(tipY, 100 - p.rise - 20 * std::sin(r), 1e-3) << p.time;
    EXPECT_EQ(arm.signY, -1) << "the arm inherits the root's y-down mirroring";
  }
}

TEST_F(KitTest, MixingTwoAnimationsBlendsThePoseAtTheMidpoint) {
  Load();
  StateData_SetMix(mixes, Anim("rest"), Anim("wave"), 1.0f);
  State_SetAnimation(state, 0, Anim("rest"), true);
  Pose(1);
  State_SetAnimation(state, 0, Anim("wave"), true);
  State_Update(state, 0.5f);
  Pose(1);
  // Rest holds 0 degrees; wave is at 45 degrees and 5 px up: half of each.
  const BoneLocal arm = Skeleton_GetBoneLocal(skeleton, 1);
  EXPECT_NEAR(arm.rotation, 22.5f, 1e-4);
  EXPECT_NEAR(arm.y, 2.5f, 1e-4);
  // Past the mix time only the new animation counts.
  State_Update(state, 0.6f);
  Pose(1);
  EXPECT_NEAR(Skeleton_GetBoneLocal(skeleton, 1).rotation, 9, 1e-3) << "wave looped to 0.1 s";
  EXPECT_EQ(StateData_Mixes(mixes).size(), 1u);
  EXPECT_EQ(lifecycle, (std::vector<int>{kStateStart, kStateEnd, kStateStart, kStateComplete}));
}

TEST_F(KitTest, EventsFireOncePerPassIncludingAcrossTheLoop) {
  Load();
  State_SetAnimation(state, 0, Anim("wave"), true);
  const float steps[] = {0.4f, 0.2f, 0.3f, 0.6f};  // to 0.4, 0.6, 0.9, 1.5 (wrapped 0.5)
  std::vector<size_t> counts;
  for (float s : steps) {
    State_Update(state, s);
    State_Apply(state, skeleton);
    counts.push_back(events.size());
  }
  EXPECT_EQ(counts, (std::vector<size_t>{0, 1, 2, 3}));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], "step 3 0.5 - data");
  EXPECT_EQ(events[1], "step 3 0.5 own data");
  EXPECT_NE(std::find(lifecycle.begin(), lifecycle.end(), kStateComplete), lifecycle.end());
}

TEST_F(KitTest, TrackTimeClearAndEmptyTracks) {
  Load();
  EXPECT_EQ(State_Animation(state, 0), -1);
  State_SetAnimation(state, 2, Anim("wave"), false);
  EXPECT_EQ(State_TrackCount(state), 3);
  State_SetTrackTime(state, 2, 0.5f);
  EXPECT_FLOAT_EQ(State_TrackTime(state, 2), 0.5f);
  State_Update(state, 2);  // past the end, not looping: held at the end
  EXPECT_NEAR(Pose(1).y, 90, 1e-4);
  State_ClearTrack(state, 2);
  State_ClearTrack(state, 7);
  EXPECT_EQ(State_Animation(state, 2), -1);
  State_SetAnimation(state, 0, 99, true);  // no such animation: nothing
  EXPECT_EQ(State_Animation(state, 0), -1);
}

TEST_F(KitTest, RegionCornersFollowTheBoneAndTheImageStaysUpright) {
  Load();
  Skeleton_UpdateWorldTransform(skeleton);
  const Attachment* square = Skeleton_SlotAttachment(skeleton, 0);
  ASSERT_EQ(Attachment_Kind(square), AttachmentKind::kRegion);
  float c[8];
  RegionAttachment_WorldCorners(skeleton, 0, square, c);
  const float want[8] = {96, 104, 96, 96, 104, 96, 104, 104};  // bottom-left, top-left, top-right, bottom-right
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(c[i], want[i]) << i;
  Skeleton_SetFlip(skeleton, true, false);
  Skeleton_UpdateWorldTransform(skeleton);
  RegionAttachment_WorldCorners(skeleton, 0, square, c);
  EXPECT_FLOAT_EQ(c[2], 104) << "flipped: the image's left edge is on the right";
  EXPECT_EQ(Skeleton_GetBoneWorld(skeleton, 0).signX, -1);
}

TEST_F(KitTest, SkinsSwapAttachmentsOfTheSameName) {
  Load();
  const int blue = SkeletonData_FindSkin(data, "blue");
  Attachment* before = Skeleton_SlotAttachment(skeleton, 0);
  Skeleton_SetSkin(skeleton, blue);
  Attachment* after = Skeleton_SlotAttachment(skeleton, 0);
  ASSERT_NE(after, before);
  EXPECT_STREQ(Attachment_Name(after), "square");
  EXPECT_FLOAT_EQ(RegionAttachment_UVs(after)[2], 0.5f) << "the blue square draws the bar's image";
  // The hand is only in the default skin; it is still found through it.
  EXPECT_NE(Skeleton_FindAttachment(skeleton, 1, "bar"), nullptr);
  EXPECT_EQ(Skeleton_FindAttachment(skeleton, 1, "nothing"), nullptr);
  Skeleton_SetSkin(skeleton, -1);
  EXPECT_EQ(Skeleton_Skin(skeleton), -1);
}

TEST_F(KitTest, BoundsGivePolygonsBoxAndTests) {
  Load(true);
  Skeleton_UpdateWorldTransform(skeleton);
  Bounds* b = Bounds_Create();
  Bounds_Update(b, skeleton, true);
  ASSERT_EQ(Bounds_Count(b), 1);
  EXPECT_STREQ(Bounds_Name(b, 0), "box");
  EXPECT_EQ(Bounds_Polygon(b, 0).size(), 8u);
  float x0, y0, x1, y1;
  Bounds_Box(b, &x0, &y0, &x1, &y1);
  EXPECT_FLOAT_EQ(x0, 96);
  EXPECT_FLOAT_EQ(y0, 96);
  EXPECT_FLOAT_EQ(x1, 104);
  EXPECT_FLOAT_EQ(y1, 104);
  EXPECT_TRUE(Bounds_ContainsPoint(b, 100, 100));
  EXPECT_FALSE(Bounds_ContainsPoint(b, 105, 100));
  EXPECT_TRUE(Bounds_IntersectsSegment(b, 90, 100, 110, 100));
  EXPECT_FALSE(Bounds_IntersectsSegment(b, 98, 98, 102, 102)) << "wholly inside crosses no edge";
  EXPECT_FALSE(Bounds_IntersectsSegment(b, 90, 90, 90, 110));
  Skeleton_SetSlotAttachment(skeleton, 2, nullptr);
  Bounds_Update(b, skeleton, true);
  EXPECT_EQ(Bounds_Count(b), 0);
  Bounds_Destroy(b);
}

TEST_F(KitTest, WeightedMeshesBlendTheirBones) {
  const char* json =
      "{\"bones\": [{\"name\": \"a\"}, {\"name\": \"b\", \"parent\": \"a\", \"x\": 10}],"
      "\"slots\": [{\"name\": \"s\", \"bone\": \"a\", \"attachment\": \"m\"}],"
      "\"skins\": {\"default\": {\"s\": {\"m\": {\"type\": \"mesh\", \"path\": \"square\","
      "\"uvs\": [0, 0, 1, 0, 0, 1], \"triangles\": [0, 1, 2],"
      "\"vertices\": [1, 0, 0, 0, 1, 2, 0, 0, 0, 0.5, 1, 0, 0, 0.5, 1, 1, 0, 4, 1]}}}}}";
  std::string error;
  data = SkeletonData_Read(json, std::strlen(json), atlas, &error);
  ASSERT_NE(data, nullptr) << error;
  skeleton = Skeleton_Create(data);
  Skeleton_UpdateWorldTransform(skeleton);
  const Attachment* m = Skeleton_SlotAttachment(skeleton, 0);
  ASSERT_EQ(MeshAttachment_VertexCount(m), 3);
  float v[6];
  MeshAttachment_WorldVertices(skeleton, 0, m, v);
  EXPECT_FLOAT_EQ(v[0], 0);
  EXPECT_FLOAT_EQ(v[2], 5) << "half on a (0), half on b (10)";
  EXPECT_FLOAT_EQ(v[4], 10);
  EXPECT_FLOAT_EQ(v[5], -4) << "y grows downwards";
  EXPECT_EQ(MeshAttachment_Triangles(m).size(), 3u);
  EXPECT_FLOAT_EQ(MeshAttachment_UVs(m)[5], 0.5f) << "mesh uvs map into the region";
}

}  // namespace
}  // namespace kv::test
