// The microsecond clock and the sleep that paces the frames. The clock is
// CLOCK_MONOTONIC read with clock_gettime; a sleep waits with
// clock_nanosleep for all but the sleep margin, then waits out the margin in
// short sleeps (at most kTimingSliceMicroseconds each, window messages
// pumped between them) and spins only its last moments, so
// the frame starts on time without holding a core. Tests replace the
// clock. Main thread only.
#pragma once
#include <cstdint>

namespace kv {

// The clock the timing routines use. Every member may be replaced; null
// members keep the system's.
struct TimingClock {
  int64_t (*now)() = nullptr;                 // microseconds, monotonic
  void (*sleepMilliseconds)(int64_t ms) = nullptr;  // the timer wait
  void (*pump)() = nullptr;                   // message pump while the margin is waited out (null: ProcessMessages)
  // A short sleep of the margin. With a replaced `now` and no short sleep,
  // the margin is waited out by pumping alone (the fake time moves only
  // through the hooks).
  void (*sleepMicroseconds)(int64_t us) = nullptr;
};

// The longest short sleep of the margin (messages are pumped at least this
// often while it runs).
constexpr int64_t kTimingSliceMicroseconds = 2000;
// The end of the margin that is spun instead of slept, since a short sleep
// may wake late: twice the lateness of recent short sleeps on the system
// clock (kept between kTimingSpinMinimum and kTimingSpinMaximum; 200 to
// start with and with replaced clocks).
constexpr int64_t kTimingSpinMinimum = 50, kTimingSpinMaximum = 2000;
int64_t Timing_SpinMicroseconds();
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
// timer part first, then, until the clock reaches the start plus `us` (or
// reads earlier than the start), messages are pumped and short sleeps end
// Timing_SpinMicroseconds before the due time, which is then spun to.
// Returns the final clock value.
int64_t Timing_Sleep(int64_t us);
int64_t Timing_SleepMicroseconds(int64_t us);

}  // namespace kv
