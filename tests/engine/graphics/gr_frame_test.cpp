#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "tests/engine/graphics/gr_fixture.h"

namespace kv::test {
namespace {

class FrameTest : public GraphicsTest {};

TEST(FramePacing, SleepsThroughMostOfTheFrame) {
  EXPECT_EQ(GR_PacingSleep(16666.666f, 16666, 1000, 0), 666);
  EXPECT_EQ(GR_PacingSleep(16666.666f, 16666, 5000, 0), 0);
  EXPECT_EQ(GR_PacingSleep(16666.666f, 16666, 0, 2000000), 1000000);
  EXPECT_EQ(GR_PacingSleep(16666.666f, 16666, 1000, -300), 366);
}

TEST_F(FrameTest, RefreshPeriodComesFromAdapterZero) {
  GR_State().adapters[0].refreshRate = 60;
  GR_State().adapters[0].interlaced = false;
  EXPECT_NEAR(GR_RefreshPeriod(), 16666.666f, 0.01f);
  GR_State().adapters[0].interlaced = true;
  EXPECT_NEAR(GR_RefreshPeriod(), 8333.333f, 0.01f);
  GR_State().adapters[0].refreshRate = 0;
  EXPECT_NEAR(GR_RefreshPeriod(), 16666.666f, 0.01f);
}

TEST_F(FrameTest, ManualVSyncSleepsAndKeepsTheCorrectionBounded) {
  GR_DeviceState& s = GR_State();
  s.adapters[0].refreshRate = 60;
  s.adapters[0].interlaced = false;
  s.vsyncRequested = true;
  GR_WaitForVBlank();  // manual vertical sync off: nothing
  EXPECT_TRUE(Capture().sleeps.empty());
  s.manualVSync = true;
  GR_Pacing().start = Capture().now - 1000;
  GR_WaitForVBlank();
  ASSERT_EQ(Capture().sleeps.size(), 1u);
  EXPECT_EQ(Capture().sleeps[0], 666);
  // The fake clock did not move: the interval was 1000 us, 15666 short.
  EXPECT_EQ(GR_Pacing().correction, 15666);
  Capture().now += 100000;  // a long frame
  GR_WaitForVBlank();
  EXPECT_EQ(GR_Pacing().correction, 15666 + 16666 - 100000 < -16666 ? -16666 : 15666 + 16666 - 100000);
  s.resetCountdown = 1;  // a reset is due: no pacing
  GR_WaitForVBlank();
  EXPECT_EQ(Capture().sleeps.size(), 1u);
}

TEST_F(FrameTest, EndFramePresentsOnlyWhenAsked) {
  EXPECT_TRUE(Start_Frame());
  EXPECT_EQ(GR_State().sceneDepth, 1);
  Start_Frame();  // inside a frame: nothing more
  EXPECT_EQ(Dev().CountOf("BeginScene"), 1);
  EXPECT_TRUE(End_Frame(false));
  EXPECT_EQ(GR_State().sceneDepth, 0);
  EXPECT_EQ(Dev().CountOf("EndScene"), 1);
  EXPECT_EQ(Dev().CountOf("Present"), 0);
  End_Frame(true);  // outside a frame: only the present
  EXPECT_EQ(Dev().CountOf("EndScene"), 1);
  EXPECT_EQ(Dev().CountOf("Present"), 1);
}

TEST_F(FrameTest, FrameEndRestoresTheBackBufferLeftBound) {
  DeviceTexture* t = GR_D3D_CreateTextureEmpty(8, 8, 0, 2, 6);
  Start_Frame();
  GR_D3D_PushTargets();
  GR_D3D_SetRenderTarget(0, t);
  GR_D3D_PushTargets();  // unbalanced: two entries at frame end
  End_Frame(false);
  EXPECT_EQ(GR_D3D_TargetDepth(), 0);
  Start_Frame();
  EXPECT_EQ(GR_D3D_TargetDepth(), 0);
  End_Frame(false);
}

TEST_F(FrameTest, OverlayTimingIsSetUpWithTheFontTexture) {
  EXPECT_FLOAT_EQ(DebugOverlay().timeScale, 66666.664f);
  EXPECT_FLOAT_EQ(DebugOverlay().lineHeight, 15.0f);
  ASSERT_NE(DebugOverlay().fontTexture, nullptr);
  EXPECT_EQ(DebugOverlay().fontTexture->width, 256);
  EXPECT_EQ(DebugOverlay().fontTexture->height, 128);
}

TEST_F(FrameTest, WithoutADeviceFramesDoNothing) {
  StopBackEnd();
  EXPECT_FALSE(Start_Frame());
  EXPECT_FALSE(End_Frame(true));
  GraphicsFlush();
  StartBackEnd(true);
}

}  // namespace
}  // namespace kv::test
