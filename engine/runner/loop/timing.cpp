#include "engine/runner/loop/timing.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

#include <sys/prctl.h>

#include "engine/runner/loop/main_loop.h"

namespace kv {
namespace {

int64_t g_start = 0;
constexpr int kDefaultSleepMargin = 10;
int g_sleepMargin = kDefaultSleepMargin;
TimingClock g_clock;
constexpr int64_t kStartLateness = 100;
int64_t g_lateness = kStartLateness;  // recent lateness of short sleeps, microseconds

int64_t SystemMicroseconds() {
  struct timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void SystemSleepMilliseconds(int64_t ms) {
  struct timespec due {};
  clock_gettime(CLOCK_MONOTONIC, &due);
  due.tv_sec += static_cast<time_t>(ms / 1000);
  due.tv_nsec += static_cast<long>((ms % 1000) * 1000000);
  if (due.tv_nsec >= 1000000000) {
    due.tv_sec += 1;
    due.tv_nsec -= 1000000000;
  }
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
  }
}

void SystemSleepMicroseconds(int64_t us) {
  struct timespec length {};
  length.tv_sec = static_cast<time_t>(us / 1000000);
  length.tv_nsec = static_cast<long>((us % 1000000) * 1000);
  clock_nanosleep(CLOCK_MONOTONIC, 0, &length, nullptr);  // an interruption only shortens a slice
}

int64_t RawNow() { return g_clock.now != nullptr ? g_clock.now() : SystemMicroseconds(); }

void ShortSleep(int64_t us) {
  if (g_clock.sleepMicroseconds != nullptr) {
    g_clock.sleepMicroseconds(us);
  } else if (g_clock.now == nullptr) {
    const int64_t before = SystemMicroseconds();
    SystemSleepMicroseconds(us);
    const int64_t late = std::max<int64_t>(SystemMicroseconds() - before - us, 0);
    g_lateness += (late - g_lateness) / 8;
  }
}

}  // namespace

void Timing_SetClock(const TimingClock& clock) { g_clock = clock; }

void Timing_Init() {
  g_start = RawNow();
  // Short sleeps wake within a few microseconds of their end instead of the
  // default slack of 50 (this thread only).
  prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
}

void Timing_Reset() {
  g_start = 0;
  g_sleepMargin = kDefaultSleepMargin;
  g_clock = TimingClock{};
  g_lateness = kStartLateness;
}

int64_t Timing_Microseconds() { return RawNow() - g_start; }

void Timing_SetSleepMargin(int milliseconds) { g_sleepMargin = std::max(0, milliseconds); }
int Timing_SleepMargin() { return g_sleepMargin; }

int64_t Timing_SpinMicroseconds() {
  if (g_clock.now != nullptr || g_clock.sleepMicroseconds != nullptr) return 200;
  return std::clamp(2 * g_lateness, kTimingSpinMinimum, kTimingSpinMaximum);
}

int64_t Timing_TimerPart(int64_t us, int marginMs) {
  int64_t ms = (us - static_cast<int64_t>(marginMs) * 1000) / 1000;
  return ms > 0 ? ms : 0;
}

int64_t Timing_Sleep(int64_t us) {
  int64_t start = Timing_Microseconds();
  if (us <= 0) return start;
  us = std::min<int64_t>(us, 3000000);
  int64_t ms = Timing_TimerPart(us, g_sleepMargin);
  if (ms > 0) {
    if (g_clock.sleepMilliseconds != nullptr) {
      g_clock.sleepMilliseconds(ms);
    } else {
      SystemSleepMilliseconds(ms);
    }
  }
  const int64_t due = start + us;
  int64_t now = Timing_Microseconds();
  while (now < due && now >= start) {
    if (g_clock.pump != nullptr) {
      g_clock.pump();
    } else {
      ProcessMessages();
    }
    now = Timing_Microseconds();
    const int64_t left = due - now;
    const int64_t spin = Timing_SpinMicroseconds();
    if (left <= spin) continue;
    ShortSleep(std::min(left - spin, kTimingSliceMicroseconds));
    now = Timing_Microseconds();
  }
  return now;
}

int64_t Timing_SleepMicroseconds(int64_t us) { return Timing_Sleep(us); }

}  // namespace kv
