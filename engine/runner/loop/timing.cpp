#include "engine/runner/loop/timing.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace kv {
namespace {

int64_t g_start = 0;
constexpr int kDefaultSleepMargin = 10;
int g_sleepMargin = kDefaultSleepMargin;
TimingClock g_clock;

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

int64_t RawNow() { return g_clock.now != nullptr ? g_clock.now() : SystemMicroseconds(); }

}  // namespace

void Timing_SetClock(const TimingClock& clock) { g_clock = clock; }

void Timing_Init() { g_start = RawNow(); }

void Timing_Reset() {
  g_start = 0;
  g_sleepMargin = kDefaultSleepMargin;
  g_clock = TimingClock{};
}

int64_t Timing_Microseconds() { return RawNow() - g_start; }

void Timing_SetSleepMargin(int milliseconds) { g_sleepMargin = std::max(0, milliseconds); }
int Timing_SleepMargin() { return g_sleepMargin; }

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
  int64_t now = Timing_Microseconds();
  while (now < start + us && now >= start) {
    if (g_clock.pump != nullptr) g_clock.pump();
    now = Timing_Microseconds();
  }
  return now;
}

int64_t Timing_SleepMicroseconds(int64_t us) { return Timing_Sleep(us); }

}  // namespace kv
