// Run statistics and the debug overlay. Every frame is measured: named
// stretches of it are recorded as timing bars, the frame rate is computed
// at the frame's end and folded into a minimum, a maximum and a running mean
// (from the 102nd frame on), and, when switched on, the overlay draws the
// bars against a scale of quarter frames with a frame-rate line, and a
// hidden panel opened by tapping two fixed sequences on a 10 x 10 grid over
// the window. Main thread only, between the scene's begin and end.
//
//   DebugOverlay_BeginFrame();                   // scene begin ("Total" opens)
//   DebugOverlay_BeginTiming(0xFF0000FF, "Update");
//   ...
//   DebugOverlay_EndTiming();
//   DebugOverlay_EndFrame();                     // statistics, input, drawing
#pragma once
#include <cstdint>
#include <string>

namespace kv {

// The overlay switches: the runner's debug display flags
// (Debug_DisplayFlags of engine/world/debug_builtins.h, which
// show_debug_overlay sets).
enum DebugOverlayFlag : uint32_t {
  kOverlayPanel = 0x01,      // the hidden panel is shown
  kOverlayBars = 0x02,       // timing bars and the frame-rate line
  kOverlaySwitches = 0x08,   // the panel's switches are shown
  kOverlayAudio = 0x10,      // the audio debug overlay
  kOverlaySyncGroup = 0x20,  // the sync-group debug overlay
};
uint32_t& DebugOverlay_Flags();

// Colours of the bars the runner opens (0xAABBGGRR).
constexpr uint32_t kBarTotal = 0xFF000080;
constexpr uint32_t kBarCollector = 0xFF808080;
constexpr uint32_t kBarInput = 0xFF00FF00;
constexpr uint32_t kBarUpdate = 0xFF0000FF;
constexpr uint32_t kBarDraw = 0xFF00FFFF;
constexpr uint32_t kBarScroll = 0xFF008080;
constexpr uint32_t kBarTimingWait = 0xFF804040;
constexpr uint32_t kBarText = 0x00FFFF00;

constexpr int kMaxTimingBars = 1024;
// The full window width stands for this many microseconds (four frames at
// 60 per second).
constexpr float kOverlayTimeScale = 66666.664f;

struct TimingBar {
  int64_t start = 0, end = 0;  // microseconds (Timing_Microseconds)
  uint32_t colour = 0;
  const char* label = nullptr;  // not drawn
};

void DebugOverlay_BeginFrame();
void DebugOverlay_BeginTiming(uint32_t colour, const char* label);
void DebugOverlay_EndTiming();
void DebugOverlay_EndFrame();
bool DebugOverlay_FrameBegun();
int DebugOverlay_BarCount();
const TimingBar& DebugOverlay_Bar(int index);
// Forgets the bars, the nesting and the tap-sequence state (tests, restart).
void DebugOverlay_Reset();

// --- statistics ----------------------------------------------------------------
struct FpsStats {
  int32_t minimum = 2147483647;
  int32_t maximum = -2147483647 - 1;
  int32_t mean = 30;
  int32_t frames = 0;          // frames ended so far
  int32_t lastFrameRate = 0;   // of the last frame, presentation included
  float realFrameRate = 0.0f;  // of the last frame's stages only (fps_real)
};
const FpsStats& FpsStats_Get();
void FpsStats_Reset();
// Minimum, maximum and mean lines on the runtime console (the mean stands
// for both bounds when no frame counted).
void FpsStats_Report();
std::string FpsStats_ReportText();

// --- input -----------------------------------------------------------------------
// The two hidden sequences: packed entries of column (bits 0-7), row (bits
// 8-15) and tolerance (bits 16-23) on the 10 x 10 grid.
constexpr int kPanelSequenceLength = 7;
constexpr int kSwitchSequenceLength = 8;
const uint32_t* DebugOverlay_PanelSequence();
const uint32_t* DebugOverlay_SwitchSequence();
// One press checked against a sequence: the state grows on a matching cell
// (and returns to 0 with true when the sequence completes), returns to 0 on
// a wrong cell, and stays for a position off the grid.
bool TapSequence_Press(const uint32_t* entries, int count, int* state, int px, int py, int width, int height);
// The panel's and the switches' handling of this step's left press.
void DebugOverlay_HandleInput();

// --- the runner's side -------------------------------------------------------------
struct DebugOverlayHooks {
  // The audio and sync-group overlays (bits 0x10 and 0x20).
  void (*drawAudio)() = nullptr;
  void (*drawSyncGroups)() = nullptr;
  // True while the remote debugger holds the game paused (no bars then).
  bool (*debuggerPaused)() = nullptr;
  // The previous frame's presentation time in microseconds. Default: the
  // graphics frame's (GR_LastPresentDuration).
  int64_t (*presentDuration)() = nullptr;
};
DebugOverlayHooks& DebugOverlay_Hooks();

// Connects the overlay to the graphics frame bracket and brackets the
// frame loop's stages with their bars.
void DebugOverlay_Install();

}  // namespace kv
