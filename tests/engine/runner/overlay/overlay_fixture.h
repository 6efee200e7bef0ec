// A replaceable microsecond clock for the overlay's timing bars, and the
// overlay's state cleared around each test.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/graphics/gr_device.h"
#include "engine/base/input/io_state.h"
#include "engine/runner/loop/timing.h"
#include "engine/runner/overlay/debug_overlay.h"

namespace kv::test {

inline int64_t& FakeNow() {
  static int64_t now = 0;
  return now;
}

class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeNow() = 1000000;
    TimingClock clock;
    clock.now = [] { return FakeNow(); };
    Timing_SetClock(clock);
    DebugOverlay_Reset();
    DebugOverlay_Flags() = 0;
    // Presentations take no time here (the graphics frame's figure is
    // whatever an earlier test left).
    DebugOverlay_Hooks().presentDuration = [] { return int64_t{0}; };
    FpsStats_Reset();
    IO_Init();
    IO_StartStep();  // the first step takes over the (empty) step state
  }
  void TearDown() override {
    IO_Shutdown();
    DebugOverlay_Reset();
    DebugOverlay_Flags() = 0;
    DebugOverlay_Hooks() = DebugOverlayHooks{};
    FpsStats_Reset();
    Timing_SetClock(TimingClock{});
    GR_State() = GR_DeviceState{};
  }

  // One frame whose stages take `us` microseconds.
  static void Frame(int64_t us) {
    DebugOverlay_BeginFrame();
    FakeNow() += us;
    DebugOverlay_EndFrame();
  }
};

}  // namespace kv::test
