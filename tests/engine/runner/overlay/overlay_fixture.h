// A replaceable microsecond clock for the overlay's timing bars, and the
// overlay's state cleared around each test.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/graphics/gr_device.h"
#include "engine/base/input/io_state.h"
#include "engine/runner/loop/timing.h"
#include "engine/runner/overlay/debug_overlay.h"
#include "engine/runner/startup/engine_reset.h"

namespace kv::test {

inline int64_t& FakeNow() {
  static int64_t now = 0;
  return now;
}

class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine_Reset();
    FakeNow() = 1000000;
    TimingClock clock;
    clock.now = [] { return FakeNow(); };
    Timing_SetClock(clock);
    // Presentations take no time here.
    DebugOverlay_Hooks().presentDuration = [] { return int64_t{0}; };
    IO_Init();
    IO_StartStep();  // the first step takes over the (empty) step state
  }
  void TearDown() override { Engine_Reset(); }

  // One frame whose stages take `us` microseconds.
  static void Frame(int64_t us) {
    DebugOverlay_BeginFrame();
    FakeNow() += us;
    DebugOverlay_EndFrame();
  }
};

}  // namespace kv::test
