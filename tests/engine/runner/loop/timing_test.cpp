#include <gtest/gtest.h>

#include <vector>

#include "engine/runner/loop/frame_timer.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/loop/timing.h"
#include "tests/engine/runner/loop/loop_fixture.h"
#include "engine/runner/startup/engine_reset.h"

namespace kv {
namespace testing {
int64_t FakeClock::now = 0;
int64_t FakeClock::pumpStep = 100;
std::vector<int64_t> FakeClock::timerWaits;
std::vector<int64_t> FakeClock::shortSleeps;
int FakeClock::pumps = 0;
}  // namespace testing

namespace {

using testing::FakeClock;

class TimingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine_Reset();
    FakeClock::Install();
  }
  void TearDown() override { Engine_Reset(); }
};

TEST_F(TimingTest, FrameWaitFollowsTheSpeed) {
  struct Case {
    double speed;
    int64_t elapsed;
    int64_t wait;
  } cases[] = {
      {60, 10000, 6666}, {30, 5000, 28333}, {60, 20000, 0}, {1, 0, 1000000}, {0, 0, 1000000}, {60, -5000000, 1000000},
  };
  for (const Case& c : cases) EXPECT_EQ(FrameWaitMicroseconds(c.speed, c.elapsed), c.wait) << c.speed;
}

// The timer takes all but the margin; the margin goes in short sleeps with
// messages pumped between them, and only its last moments are spun.
TEST_F(TimingTest, TimerSleepsAllButTheMarginThenShortSleepsAndASpin) {
  EXPECT_EQ(Timing_TimerPart(6666, 10), 0);
  EXPECT_EQ(Timing_TimerPart(28333, 10), 18);
  struct Case {
    int64_t wait;
    std::vector<int64_t> timer;
  } cases[] = {{6666, {}}, {28333, {18}}, {150, {}}, {10000, {}}};
  for (const Case& c : cases) {
    FakeClock::timerWaits.clear();
    FakeClock::shortSleeps.clear();
    FakeClock::pumps = 0;
    const int64_t start = Timing_Microseconds();
    const int64_t end = Timing_Sleep(c.wait);
    EXPECT_EQ(FakeClock::timerWaits, c.timer) << c.wait;
    EXPECT_GE(end - start, c.wait) << "never early";
    EXPECT_LT(end - start, c.wait + FakeClock::pumpStep + 1) << "on time to a pump's step";
    EXPECT_GT(FakeClock::pumps, 0) << "messages are pumped while the margin runs";
    for (int64_t slice : FakeClock::shortSleeps) {
      EXPECT_GT(slice, 0);
      EXPECT_LE(slice, kTimingSliceMicroseconds);
    }
    // One pump per short sleep, and the spun end is one short sleep's
    // lateness long at most.
    const auto spins = static_cast<int64_t>(FakeClock::pumps) - static_cast<int64_t>(FakeClock::shortSleeps.size());
    EXPECT_LE(spins, Timing_SpinMicroseconds() / FakeClock::pumpStep + 1) << c.wait;
  }
}

TEST_F(TimingTest, SleepLimitsAndNothingForNoTime) {
  FakeClock::pumpStep = 1000;
  int64_t start = Timing_Microseconds();
  int64_t end = Timing_Sleep(5000000);
  EXPECT_GE(end - start, 3000000);
  EXPECT_LT(end - start, 3001001) << "a sleep never exceeds three seconds";

  FakeClock::timerWaits.clear();
  FakeClock::pumps = 0;
  Timing_Sleep(0);
  Timing_Sleep(-20);
  EXPECT_TRUE(FakeClock::timerWaits.empty());
  EXPECT_EQ(FakeClock::pumps, 0);

  Timing_SetSleepMargin(-3);
  EXPECT_EQ(Timing_SleepMargin(), 0);
}

TEST_F(TimingTest, FrameTimer) {
  FrameTimer_SetFPS(0);
  EXPECT_EQ(FrameTimer_GetFPS(), 30) << "before any frame";
  FakeClock::now = 20000;
  FrameTimer_Tick();
  EXPECT_EQ(FrameTimer_GetFPS(), 50);
  EXPECT_EQ(FrameTimer().accumulated, 20000);

  FrameTimer_SetFPS(60);
  int64_t first = FrameTimer().frameStart;
  FrameTimer_Tick();
  FrameTimer_Tick();
  EXPECT_EQ(FrameTimer().frameStart - first, 2 * 16666);
  EXPECT_EQ(FrameTimer().lastDuration, 16666);
  EXPECT_EQ(FrameTimer_GetFPS(), 60);

  FrameTimer().paused = true;
  int64_t before = FrameTimer().accumulated;
  FrameTimer_Tick();
  EXPECT_EQ(FrameTimer().accumulated, before);
  FrameTimer_SetFPS(0);
}

}  // namespace
}  // namespace kv
