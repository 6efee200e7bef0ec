#include "engine/runner/loop/frame_timer.h"

#include "engine/runner/loop/timing.h"

namespace kv {

FrameTimerState& FrameTimer() {
  static FrameTimerState state;
  return state;
}

void FrameTimer_Restart() {
  FrameTimerState& t = FrameTimer();
  t.accumulated = 0;
  t.lastDuration = 0;
  t.paused = false;
  t.frameStart = t.rate > 0 ? Timing_Microseconds() : 0;
}

void FrameTimer_SetFPS(double rate) {
  FrameTimer().rate = rate;
  FrameTimer_Restart();
}

void FrameTimer_Tick() {
  FrameTimerState& t = FrameTimer();
  int64_t next = t.rate > 0 ? t.frameStart + static_cast<int64_t>(1000000.0 / t.rate) : Timing_Microseconds();
  t.lastDuration = next - t.frameStart;
  t.frameStart = next;
  if (!t.paused) t.accumulated += t.lastDuration;
}

double FrameTimer_GetFPS() {
  const FrameTimerState& t = FrameTimer();
  if (t.rate > 0) return t.rate;
  if (t.lastDuration > 0) return 1000000.0 / static_cast<double>(t.lastDuration);
  return 30;
}

}  // namespace kv
