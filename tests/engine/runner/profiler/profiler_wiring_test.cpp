#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/profiler_wiring.h"

#include <gtest/gtest.h>

#include "engine/resources/room_draw/room_draw.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/profiler/profiler.h"
#include "engine/runner/startup/startup_services.h"

namespace kv {
namespace {

int g_stepArg = -1;
int g_calls = 0;

class ProfilerWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine_Reset();
    g_stepArg = -1;
    g_calls = 0;
  }
  void TearDown() override { Engine_Reset(); }
};

uint32_t MarkerKey(uint32_t id) { return kProfileMarker << 28 | id; }

TEST_F(ProfilerWiringTest, LoopPassesKeepWorkingAndAreMarkedWhileActive) {
  LoopServices& l = Loop_Services();
  l.startFrame = [] { ++g_calls; };
  l.handleStep = [](int sub) { g_stepArg = sub; };
  l.handleMovement = [] { return true; };
  l.drawVirtualButtons = nullptr;
  Runner_InstallProfiler();
  Runner_InstallProfiler();  // installing again must not wrap the markers twice

  Profiler_Init(nullptr, 0, 2);
  Profiler_SetEnabled(true);
  l.profilerFrameBegin();
  l.startFrame();
  l.handleStep(2);
  EXPECT_TRUE(l.handleMovement());
  RoomDraw_Hooks().profilerBegin("DrawTheRoom");
  RoomDraw_Hooks().profilerBegin("NotAMarker");
  RoomDraw_Hooks().profilerEnd();
  RoomDraw_Hooks().profilerEnd();
  l.drawVirtualButtons();
  l.profilerFrameEnd();

  EXPECT_EQ(g_calls, 1);
  EXPECT_EQ(g_stepArg, 2);
  const ProfilerState& s = Profiler_State();
  EXPECT_EQ(s.frameCount, 1);
  EXPECT_TRUE(s.stack.empty());
  // root -> Start_Frame, DoAStep -> {HandleStep, HandleInstanceMovement, DrawTheRoom}
  ASSERT_EQ(s.nodes.size(), 6u);
  const uint32_t keys[] = {0, MarkerKey(25), MarkerKey(21), MarkerKey(4), MarkerKey(5), MarkerKey(13)};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(s.nodes[i].key, keys[i]) << i;
  for (size_t i = 1; i < 6; ++i) EXPECT_EQ(s.nodes[i].calls, 1u) << i;
  EXPECT_EQ(s.nodes[2].firstChild, 3);
  EXPECT_EQ(s.nodes[1].nextSibling, 2);

  // The room-speed wait is its own section while active.
  l.profilerFrameBegin();
  l.profilerWaitBegin();
  l.profilerWaitEnd();
  l.profilerFrameEnd();
  ASSERT_EQ(s.nodes.size(), 7u);
  EXPECT_EQ(s.nodes[6].key, MarkerKey(kMarkerRoomSpeedSync));
  EXPECT_GE(l.profilerOverhead(), 0);

  // Disabled: the passes still run, nothing more is recorded.
  Profiler_SetEnabled(false);
  l.profilerFrameBegin();
  l.startFrame();
  l.handleStep(0);
  l.drawVirtualButtons();
  l.profilerFrameEnd();
  EXPECT_EQ(g_calls, 2);
  EXPECT_EQ(g_stepArg, 0);
  EXPECT_EQ(s.nodes[3].calls, 1u);
  EXPECT_EQ(s.frameCount, 2);
  l.profilerWaitBegin();  // inactive: no section
  l.profilerWaitEnd();
  EXPECT_EQ(l.profilerOverhead(), 0);
  EXPECT_EQ(s.nodes.size(), 7u);

  // Shutdown releases the profiler.
  Startup_Services().writeProfile();
  EXPECT_FALSE(Profiler_State().initialised);
}

}  // namespace
}  // namespace kv
