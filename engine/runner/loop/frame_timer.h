// The game-speed timer of layer-era games: frame starts advance by
// 1,000,000 / rate microseconds when a rate is set, else follow the clock.
// One process-wide instance. Main thread only.
#pragma once
#include <cstdint>

namespace kv {

struct FrameTimerState {
  int64_t accumulated = 0;   // microseconds
  int64_t frameStart = 0;    // microseconds
  bool paused = false;
  double rate = 0;           // frames per second; 0 or less: free running
  int64_t lastDuration = 0;  // microseconds
};
FrameTimerState& FrameTimer();

// Accumulated time and last duration 0, not paused; the frame start is now
// when the rate is positive, else 0.
void FrameTimer_Restart();
void FrameTimer_SetFPS(double rate);
// Once per frame: the new frame start is the old one plus 1,000,000 / rate
// (as a 64-bit integer) when the rate is positive, else now; the last
// duration is new minus old; unless paused it is added to the accumulated
// time.
void FrameTimer_Tick();
// The rate when positive; else 1,000,000 / the last duration when that is
// positive; else 30.
double FrameTimer_GetFPS();

}  // namespace kv
