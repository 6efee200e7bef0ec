// Frames: Start_Frame opens the scene, End_Frame submits what is batched,
// closes the scene, optionally paces to the display's refresh (manual
// vertical sync) and presents. Also the frame timer and the debug overlay's
// timing set-up.
#pragma once
#include <cstdint>

namespace kv {

struct DeviceTexture;

bool Start_Frame();
void GR_BeginScene();
bool End_Frame(bool present);
void GR_EndScene();
void GR_WaitForVBlank();
bool GR_Present();
void GR_PrintFrameRateSummary();
int64_t GR_LastPresentDuration();

// Manual-vertical-sync pacing state.
struct GR_PacingState {
  int64_t start = -1;
  int64_t previous = -1;
  int64_t correction = 0;
};
GR_PacingState& GR_Pacing();
// Refresh period in microseconds from adapter 0 (16666.666 when unknown).
float GR_RefreshPeriod();
// The sleep before the vertical-blank wait: F - 0.9 P - elapsed + correction,
// truncated and clamped to 0 .. 1,000,000.
int64_t GR_PacingSleep(float period, int64_t framePeriod, int64_t elapsed, int64_t correction);

// Frame timer of the device layer.
void GR_StartFrameTiming();
void GR_RestartFrameTimer();
void GR_TakeFrameTime();
int64_t GR_LastFrameTime();

// The debug overlay's timing state, set up before any frame.
struct DebugOverlayTiming {
  float timeScale = 66666.664f;
  int depth = 0;
  DeviceTexture* fontTexture = nullptr;
  bool frameOpen = false;
  float lineHeight = 15.0f;
};
DebugOverlayTiming& DebugOverlay();
void DebugOverlay_ResetTiming();
// The frame timer, pacing and overlay timing as at process start (engine
// reset; the overlay font texture is forgotten, not freed).
void GR_Frame_ResetState();

}  // namespace kv
