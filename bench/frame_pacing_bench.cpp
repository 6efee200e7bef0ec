// Frame pacing on the real clock: 120 frames at 60 frames per second, each
// doing 2 ms of work and then waiting for its frame time with Timing_Sleep.
// Reports the processor time the waits take as a share of one core
// ("cpu_while_waiting", 1 = a whole core) and how late each frame starts
// ("late_mean_us", "late_max_us": after the due time; never early). The
// spinning wait that the short sleeps replaced runs beside it for
// comparison (the same loop with the short sleeps turned into nothing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "engine/runner/loop/main_loop.h"
#include "engine/runner/loop/timing.h"

namespace {

using namespace kv;

constexpr int kFrames = 120;
constexpr double kSpeed = 60;
constexpr int64_t kWorkMicroseconds = 2000;

int64_t ThreadCpuMicroseconds() {
  struct timespec t {};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

int64_t SystemNow() {
  struct timespec t {};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void NoShortSleep(int64_t) {}

void Pace(benchmark::State& state, bool spin) {
  TimingClock clock;
  if (spin) {  // the old margin: a busy wait to the due time
    clock.now = SystemNow;
    clock.sleepMicroseconds = NoShortSleep;
  }
  Timing_SetClock(clock);
  Timing_Init();
  Timing_SetSleepMargin(10);
  double cpuShare = 0, lateMean = 0, lateMax = 0;
  for (auto _ : state) {
    int64_t waitCpu = 0, waitWall = 0, late = 0, worst = 0;
    int64_t mark = Timing_Microseconds();
    for (int f = 0; f < kFrames; ++f) {
      const int64_t workEnd = Timing_Microseconds() + kWorkMicroseconds;
      while (Timing_Microseconds() < workEnd) {
      }
      const int64_t now = Timing_Microseconds();
      const int64_t wait = FrameWaitMicroseconds(kSpeed, now - mark);
      const int64_t cpu0 = ThreadCpuMicroseconds();
      const int64_t woke = Timing_Sleep(wait);
      waitCpu += ThreadCpuMicroseconds() - cpu0;
      waitWall += woke - now;
      const int64_t lateness = woke - (now + wait);
      late += lateness;
      worst = std::max(worst, lateness);
      mark = woke;
    }
    cpuShare = static_cast<double>(waitCpu) / static_cast<double>(std::max<int64_t>(waitWall, 1));
    lateMean = static_cast<double>(late) / kFrames;
    lateMax = static_cast<double>(worst);
  }
  state.counters["cpu_while_waiting"] = cpuShare;
  state.counters["late_mean_us"] = lateMean;
  state.counters["late_max_us"] = lateMax;
  Timing_SetClock(TimingClock{});
}

void BM_FramePacing(benchmark::State& state) { Pace(state, false); }
void BM_FramePacingSpinning(benchmark::State& state) { Pace(state, true); }

BENCHMARK(BM_FramePacing)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FramePacingSpinning)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
