// The microsecond clock and the sleep that paces the frames. The clock is
// CLOCK_MONOTONIC read with clock_gettime; a sleep waits with
// clock_nanosleep for all but the sleep margin, then busy-waits the rest
// while pumping window messages. Tests replace the clock. Main thread only.
#pragma once
#include <cstdint>

namespace kv {

// The clock the timing routines use. Every member may be replaced; null
// members keep the system's.
struct TimingClock {
  int64_t (*now)() = nullptr;                 // microseconds, monotonic
  void (*sleepMilliseconds)(int64_t ms) = nullptr;  // the timer wait
  void (*pump)() = nullptr;                   // message pump during the busy wait
};
// Installs a clock (tests); TimingClock{} restores the system's.
void Timing_SetClock(const TimingClock& clock);

// Takes the start time; Timing_Microseconds counts from it.
void Timing_Init();
// The system clock, no start time and the default sleep margin (engine
// reset).
void Timing_Reset();
int64_t Timing_Microseconds();

// The sleep margin in milliseconds (default 10; options.ini, "@@SleepMargin",
// "-sleepmargin", display_set_sleep_margin). Negative values count as 0.
void Timing_SetSleepMargin(int milliseconds);
int Timing_SleepMargin();

// Milliseconds of a wait of `us` that the timer sleeps: (us - margin * 1000)
// / 1000, cut toward zero, never below 0.
int64_t Timing_TimerPart(int64_t us, int marginMs);

// Sleeps `us` microseconds (nothing for 0 or less; at most 3,000,000): the
// timer part first, then a busy wait that pumps messages until the clock
// reaches the start plus `us` (or reads earlier than the start). Returns the
// final clock value.
int64_t Timing_Sleep(int64_t us);
int64_t Timing_SleepMicroseconds(int64_t us);

}  // namespace kv
