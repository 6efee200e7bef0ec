#include <cstring>

#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "tests/engine/graphics/gr_fixture.h"

namespace kv::test {
namespace {

class TargetsTest : public GraphicsTest {
 protected:
  DeviceTexture* Target(int w = 16, int h = 16) { return GR_D3D_CreateTextureEmpty(w, h, 0, 2, 6); }
};

TEST_F(TargetsTest, NinthPushFailsAndTheLastPopRestoresTheFirstTargets) {
  DeviceTexture* first = Target();
  ASSERT_TRUE(GR_D3D_SetRenderTarget(0, first));
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(GR_D3D_PushTargets()) << i;
    GR_D3D_SetRenderTarget(0, Target());
  }
  EXPECT_FALSE(GR_D3D_PushTargets());
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(GR_D3D_PopTargets());
  EXPECT_FALSE(GR_D3D_PopTargets());
  EXPECT_EQ(GR_BoundTarget(0), first);
  EXPECT_EQ(Dev().GetRenderTarget(0), first->texture);
  EXPECT_TRUE(first->flags & DeviceTexture::kPendingResolve);
  EXPECT_FALSE(GR_D3D_SetRenderTarget(4, first));
}

TEST_F(TargetsTest, SamplingATargetResolvesItOnce) {
  DeviceTexture* t = Target();
  GR_D3D_SetRenderTarget(0, t);
  GR_D3D_SetRenderTarget(0, nullptr);
  Dev().ClearLog();
  GR_D3D_SetTexture(0, t);
  GR_D3D_SetTexture(0, t);
  EXPECT_EQ(Dev().CountOf("Resolve"), 1);
}

TEST_F(TargetsTest, ReadsAreClippedToTheTexture) {
  DeviceTexture* t = Target(64, 64);
  std::vector<uint32_t> px(64 * 64);
  for (int i = 0; i < 64 * 64; ++i) px[i] = static_cast<uint32_t>(i);
  GR_SetTexturePixels(px.data(), t, 0, 0, 64, 64);
  std::vector<uint32_t> got = GR_GetTexturePixels(t, -5, 0, 10, 10);
  ASSERT_EQ(got.size(), 100u);
  EXPECT_EQ(got[0], 0u);
  EXPECT_EQ(got[9], 9u);
  EXPECT_EQ(got[10], 64u);
  got = GR_GetTexturePixels(t, 60, 0, 8, 1);  // past the right edge: zeros
  EXPECT_EQ(got[3], 63u);
  EXPECT_EQ(got[4], 0u);
  EXPECT_TRUE(GR_GetTexturePixels(t, 64, 0, 4, 4).empty());
  EXPECT_TRUE(GR_GetTexturePixels(t, 0, 0, 0, 4).empty());
}

TEST_F(TargetsTest, CopyClipsNegativeSourceOffsets) {
  DeviceTexture* src = Target(8, 8);
  DeviceTexture* dst = Target(8, 8);
  std::vector<uint32_t> px(64);
  for (int i = 0; i < 64; ++i) px[i] = 0xFF000000u | static_cast<uint32_t>(i);
  GR_SetTexturePixels(px.data(), src, 0, 0, 8, 8);
  EXPECT_EQ(GR_CopyTextureRect(dst, 0, 0, src, -3, 0, 5, 1), 0);
  std::vector<uint32_t> row = GR_GetTexturePixels(dst, 0, 0, 8, 1);
  EXPECT_EQ(row[2], 0u);
  EXPECT_EQ(row[3], px[0]);
  EXPECT_EQ(row[4], px[1]);
  EXPECT_EQ(row[5], 0u);
  EXPECT_EQ(GR_CopyTextureRect(dst, 9, 0, src, 0, 0, 5, 1), 0);  // clipped away
}

TEST_F(TargetsTest, ScreenGrabIsClippedToTheLimitAndReturnsExactlyTheRectangle) {
  Start_Frame();
  GR_D3D_Clear(0xFF00FF00, 1.0f, 0, 1);
  int w = 13, h = 13;
  std::vector<uint32_t> px = GR_D3D_GrabScreenRect(640, 480, 2, 2, &w, &h);
  EXPECT_EQ(px.size(), 169u);
  EXPECT_EQ(px[0], 0xFF00FF00u);
  w = 100, h = 10;
  px = GR_D3D_GrabScreenRect(640, 480, 600, -4, &w, &h);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 10);
  End_Frame(false);
}

TEST_F(TargetsTest, ClearSwapsRedAndBlueAndOnlyActsInsideAScene) {
  GR_D3D_Clear(0xFF0000FF, 1.0f, 0, 7);
  EXPECT_EQ(Dev().CountOf("Clear"), 0);
  Start_Frame();
  GR_D3D_Clear(0xFF0000FF, 1.0f, 0, 7);
  ASSERT_EQ(Dev().CountOf("Clear"), 1);
  for (const auto& c : Dev().calls)
    if (c.name == "Clear") {
      EXPECT_EQ(c.a, 7);
      EXPECT_EQ(c.b, 0xFFFF0000);
    }
  GR_D3D_Clear(0xFF0000FF, 1.0f, 0, 0);
  EXPECT_EQ(Dev().CountOf("Clear"), 1);
  End_Frame(false);
}

TEST_F(TargetsTest, ManualClearDrawsAQuadWithoutTouchingDepth) {
  GR_State().manualClears = true;
  Start_Frame();
  GR_SetBlendMode(1);
  Dev().ClearLog();
  GR_D3D_Clear(0xFF0000FF, 1.0f, 0, 1);
  EXPECT_EQ(Dev().CountOf("Clear"), 0);
  ASSERT_EQ(Dev().DrawCalls(), 1);
  EXPECT_EQ(Dev().lastVertexCount, 4);
  uint32_t colour;
  std::memcpy(&colour, Dev().lastVertices.data() + 12, 4);
  EXPECT_EQ(colour, 0xFFFF0000u);
  // The states in force at the draw.
  auto atDraw = [&](gfx::RenderState state) {
    int64_t value = -1;
    for (const auto& c : Dev().calls) {
      if (c.name == "DrawPrimitive") break;
      if (c.name == "SetRenderState" && c.a == static_cast<int64_t>(state)) value = c.b;
    }
    return value;
  };
  EXPECT_EQ(atDraw(gfx::RenderState::ZWriteEnable), 0);
  EXPECT_EQ(atDraw(gfx::RenderState::ZFunc), 8);
  EXPECT_EQ(atDraw(gfx::RenderState::AlphaBlendEnable), 0);
  // The caller's state comes back.
  EXPECT_EQ(RenderStates().GetRenderState(kRS_DestBlend), 2u);
  EXPECT_EQ(RenderStates().StackCount(), 0);
  End_Frame(false);
}

}  // namespace
}  // namespace kv::test
