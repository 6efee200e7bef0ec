// A fake clock for the frame loop: time moves only when a wait or a pump
// moves it, so pacing is tested without real sleeps. Installing and removing
// it also puts the game-speed timer back to its start state.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runner/loop/frame_timer.h"
#include "engine/runner/loop/timing.h"

namespace kv::testing {

struct FakeClock {
  static int64_t now;
  static int64_t pumpStep;          // microseconds each pump advances the clock
  static std::vector<int64_t> timerWaits;  // milliseconds asked of the timer
  static std::vector<int64_t> shortSleeps;  // microseconds of the margin's short sleeps
  static int pumps;

  static int64_t Now() { return now; }
  static void Sleep(int64_t ms) {
    timerWaits.push_back(ms);
    now += ms * 1000;
  }
  static void ShortSleep(int64_t us) {
    shortSleeps.push_back(us);
    now += us;
  }
  static void Pump() {
    ++pumps;
    now += pumpStep;
  }
  static void Install() {
    now = 0;
    pumpStep = 100;
    timerWaits.clear();
    shortSleeps.clear();
    pumps = 0;
    TimingClock clock;
    clock.now = Now;
    clock.sleepMilliseconds = Sleep;
    clock.pump = Pump;
    clock.sleepMicroseconds = ShortSleep;
    Timing_SetClock(clock);
    Timing_Init();
    Timing_SetSleepMargin(10);
    FrameTimer() = FrameTimerState{};  // free running, as at the start of a run
  }
  static void Remove() {
    Timing_SetClock(TimingClock{});
    FrameTimer() = FrameTimerState{};
  }
};

}  // namespace kv::testing
