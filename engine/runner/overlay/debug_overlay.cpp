// Timing bars, frame statistics, the hidden panel and the overlay's frame.
#include "engine/runner/overlay/debug_overlay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/console.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_texture.h"
#include "engine/runner/archive/game_options.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/base/input/io_state.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/timing.h"
#include "engine/runner/overlay/debug_draw.h"
#include "engine/world/debug_builtins.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

struct OverlayState {
  TimingBar bars[kMaxTimingBars];
  int barCount = 0;
  int stack[kMaxTimingBars];
  int depth = 0;
  int dropped = 0;  // bars opened while the table was full (closed without a bar)
  bool frameBegun = false;
  int64_t frameStart = 0;
  int tapState = 0;
};
OverlayState& S() {
  static OverlayState state;
  return state;
}

FpsStats& Stats() {
  static FpsStats stats;
  return stats;
}

constexpr uint32_t Tap(int column, int row, int tolerance) {
  return static_cast<uint32_t>(column) | (static_cast<uint32_t>(row) << 8) | (static_cast<uint32_t>(tolerance) << 16);
}
// The panel: the four corners clockwise from the top left, the top left
// again, the centre and the top right. Its switches (tapped while the panel
// shows, so away from its CLOSE text at the top right): left middle, right
// middle, centre, twice, then the top-left and bottom-left corners.
constexpr uint32_t kPanelSequence[kPanelSequenceLength] = {Tap(0, 0, 1), Tap(9, 0, 1), Tap(9, 9, 1), Tap(0, 9, 1),
                                                           Tap(0, 0, 1), Tap(5, 5, 1), Tap(9, 0, 1)};
constexpr uint32_t kSwitchSequence[kSwitchSequenceLength] = {Tap(0, 5, 1), Tap(9, 5, 1), Tap(5, 5, 1), Tap(0, 5, 1),
                                                             Tap(9, 5, 1), Tap(5, 5, 1), Tap(0, 0, 1), Tap(0, 9, 1)};

int WindowWidth() {
  const GR_DeviceState& s = GR_State();
  return s.clientWidth > 0 ? s.clientWidth : s.backBufferWidth;
}
int WindowHeight() {
  const GR_DeviceState& s = GR_State();
  return s.clientHeight > 0 ? s.clientHeight : s.backBufferHeight;
}

// The size the pointer is scaled to: view 0's port when the room shows its
// views and view 0 is visible, else the room, else the back buffer.
void PointerSpace(int* width, int* height) {
  *width = GR_State().backBufferWidth;
  *height = GR_State().backBufferHeight;
  const CRoom* room = World_CurrentRoom();
  if (room == nullptr) return;
  if (room->viewsEnabled && room->views[0].enabled) {
    *width = room->views[0].portWidth;
    *height = room->views[0].portHeight;
  } else {
    *width = static_cast<int>(room->width);
    *height = static_cast<int>(room->height);
  }
}

void DrawBars(int windowWidth) {
  const OverlayState& s = S();
  const float w = static_cast<float>(windowWidth);
  for (int i = 0; i < s.barCount; ++i) {
    const TimingBar& b = s.bars[i];
    const float x0 = static_cast<float>(b.start - s.frameStart) / kOverlayTimeScale * w;
    const float x1 = static_cast<float>(b.end - s.frameStart) / kOverlayTimeScale * w;
    const uint32_t c = DebugDraw_DeviceColour(b.colour);
    auto* v = static_cast<TexturedVertex*>(GR_AllocVerts(kPrimTriangleList, nullptr, 24, 6));
    if (v == nullptr) continue;
    v[0] = {x0, 10.0f, 0.5f, c, 0, 0};
    v[1] = {x1, 10.0f, 0.5f, c, 0, 0};
    v[2] = {x1, 20.0f, 0.5f, c, 0, 0};
    v[3] = {x1, 20.0f, 0.5f, c, 0, 0};
    v[4] = {x0, 20.0f, 0.5f, c, 0, 0};
    v[5] = {x0, 10.0f, 0.5f, c, 0, 0};
  }
  // Quarter frames: each quarter of the width is one sixtieth of a second.
  const int q = windowWidth / 4;
  auto* v = static_cast<TexturedVertex*>(GR_AllocVerts(kPrimLineList, nullptr, 24, 10));
  if (v == nullptr) return;
  for (int i = 0; i < 5; ++i) {
    const float x = static_cast<float>(i * q);
    v[i * 2] = {x, 8.0f, 0.4f, 0xFFFFFFFFu, 0, 0};
    v[i * 2 + 1] = {x, 20.0f, 0.4f, 0xFFFFFFFFu, 0, 0};
  }
}

void DrawPanel(int width) {
  const uint32_t flags = DebugOverlay_Flags();
  DebugDraw_Rectangle(0, 0, static_cast<float>(width), 100, 0xC0000000u);
  DebugDraw_TextCentred(40, width, 0xFFFFFFFFu, "Tarnwick Runner v%d.%d(%d)[%s]%c", 1, 0, 999, "r32908",
                        Loader().spriteMarker ? '*' : ' ');
  if (Loader().headerRead || Loader().header.present) {
    DebugDraw_TextCentred(54, width, 0xFFFFFFFFu, "Game : %s v%d.%d", Loader().header.gameName.c_str(),
                          Options().versionMajor, Options().versionMinor);
  }
  DebugDraw_TextPlain(static_cast<float>(width - 80), 80, 0xFFFFFFFFu, "CLOSE");
  if ((flags & kOverlaySwitches) != 0) {
    DebugDraw_TextPlain(10, 10, 0xFFFFFFFFu, "FPS : %s", (flags & kOverlayBars) != 0 ? "ON" : "OFF");
    DebugDraw_TextPlain(10, 30, 0xFFFFFFFFu, "AUDIO : %s", (flags & kOverlayAudio) != 0 ? "ON" : "OFF");
  }
}

int64_t Now() { return Timing_Microseconds(); }

// --- the frame loop's stages --------------------------------------------------------

struct StageBar {
  void (*original)();
  uint32_t colour;
  const char* label;
};
StageBar g_collector{nullptr, kBarCollector, "Garbage Collector"};
StageBar g_input{nullptr, kBarInput, "IO&Tarnwick"};
StageBar g_runnerStep{nullptr, kBarInput, "IO&Tarnwick"};
StageBar g_draw{nullptr, kBarDraw, "Draw"};
StageBar g_scroll{nullptr, kBarScroll, "Scroll"};

void Timed(const StageBar& stage) {
  DebugOverlay_BeginTiming(stage.colour, stage.label);
  if (stage.original != nullptr) stage.original();
  DebugOverlay_EndTiming();
}
void TimedCollector() { Timed(g_collector); }
void TimedInput() { Timed(g_input); }
void TimedRunnerStep() { Timed(g_runnerStep); }
void TimedDraw() { Timed(g_draw); }
void TimedScroll() { Timed(g_scroll); }

// Puts the timed form in the slot once; the stage keeps running as before.
void Bracket(void (*&slot)(), StageBar& stage, void (*timed)()) {
  if (slot == timed) return;
  stage.original = slot;
  slot = timed;
}

}  // namespace

uint32_t& DebugOverlay_Flags() { return Debug_DisplayFlags(); }

DebugOverlayHooks& DebugOverlay_Hooks() {
  static DebugOverlayHooks hooks;
  return hooks;
}

void DebugOverlay_BeginFrame() {
  OverlayState& s = S();
  s.depth = 0;
  s.dropped = 0;
  s.frameBegun = true;
  s.frameStart = Now();
  s.barCount = 0;
  GR_ResetTextureSwapCount();
  GR_ResetDrawCallCount();
  DebugOverlay_BeginTiming(kBarTotal, "Total");
}

void DebugOverlay_BeginTiming(uint32_t colour, const char* label) {
  OverlayState& s = S();
  if (!s.frameBegun) DebugOverlay_BeginFrame();
  if (s.barCount >= kMaxTimingBars) {
    ++s.dropped;  // its matching end must not close an enclosing bar
    return;
  }
  TimingBar& b = s.bars[s.barCount];
  b.start = Now();
  b.end = b.start;
  b.colour = colour;
  b.label = label;
  s.stack[s.depth++] = s.barCount;
  ++s.barCount;
}

void DebugOverlay_EndTiming() {
  OverlayState& s = S();
  if (s.dropped > 0) {
    --s.dropped;
    return;
  }
  if (s.depth <= 0) return;
  s.bars[s.stack[--s.depth]].end = Now();
}

bool DebugOverlay_FrameBegun() { return S().frameBegun; }
int DebugOverlay_BarCount() { return S().barCount; }
const TimingBar& DebugOverlay_Bar(int index) {
  return S().bars[std::clamp(index, 0, kMaxTimingBars - 1)];
}

void DebugOverlay_Reset() {
  OverlayState& s = S();
  s.barCount = 0;
  s.depth = 0;
  s.dropped = 0;
  s.frameBegun = false;
  s.frameStart = 0;
  s.tapState = 0;
}

void DebugOverlay_EndFrame() {
  OverlayState& s = S();
  if (!s.frameBegun) DebugOverlay_BeginFrame();
  if (s.depth > 0) s.bars[s.stack[s.depth - 1]].end = Now();
  s.depth = 0;
  s.dropped = 0;

  // A frame that took no measurable time counts as one microsecond.
  const int64_t stages = std::max<int64_t>(s.bars[0].end - s.bars[0].start, 0);
  auto present = DebugOverlay_Hooks().presentDuration;
  const int64_t frameTime = std::max<int64_t>((present != nullptr ? present() : GR_LastPresentDuration()) + stages, 1);
  const int32_t rate = static_cast<int32_t>(std::min<int64_t>(1000000 / frameTime, INT32_MAX));
  FpsStats& st = Stats();
  if (st.frames > 100) {
    st.minimum = std::min(st.minimum, rate);
    st.maximum = std::max(st.maximum, rate);
    st.mean = static_cast<int32_t>((static_cast<int64_t>(rate) + st.mean) / 2);
  }
  if (st.frames < INT32_MAX) ++st.frames;
  st.lastFrameRate = rate;

  DebugOverlay_HandleInput();
  st.realFrameRate = 1000000.0f / static_cast<float>(std::max<int64_t>(stages, 1));
  const uint32_t flags = DebugOverlay_Flags();
  if ((flags & (kOverlayBars | kOverlayPanel | kOverlayAudio | kOverlaySyncGroup)) != 0) {
    DebugDraw_BeginState();
    const int width = WindowWidth();
    if ((flags & kOverlayBars) != 0) {
      const bool paused = DebugOverlay_Hooks().debuggerPaused != nullptr && DebugOverlay_Hooks().debuggerPaused();
      if (!paused) DrawBars(width);
      DebugDraw_Text(0, 0, 0xFF000000u, 0xFFFFFFFFu, "%dfps\t\t(%d)(%d)", rate, GR_TextureSwapCount(),
                     GR_DrawCallCount());
    }
    if ((flags & kOverlayPanel) != 0) DrawPanel(width);
    if ((flags & kOverlayAudio) != 0 && DebugOverlay_Hooks().drawAudio != nullptr) DebugOverlay_Hooks().drawAudio();
    if ((flags & kOverlaySyncGroup) != 0 && DebugOverlay_Hooks().drawSyncGroups != nullptr) {
      DebugOverlay_Hooks().drawSyncGroups();
    }
    DebugDraw_EndState();
  }
  s.frameBegun = false;
}

// --- statistics ---------------------------------------------------------------------

const FpsStats& FpsStats_Get() { return Stats(); }
void FpsStats_Reset() { Stats() = FpsStats{}; }

std::string FpsStats_ReportText() {
  const FpsStats& st = Stats();
  const bool none = st.minimum == 2147483647;
  const std::string dashes(63, '-');
  char line[96];
  std::snprintf(line, sizeof line, "%d, %d, %d\n", none ? st.mean : st.minimum, none ? st.mean : st.maximum, st.mean);
  return dashes + "\n" + "minFPS, maxFPS, avgFPS\n" + line + dashes + "\n";
}

void FpsStats_Report() { RuntimeConsole().Output("%s", FpsStats_ReportText().c_str()); }

// --- input --------------------------------------------------------------------------

const uint32_t* DebugOverlay_PanelSequence() { return kPanelSequence; }
const uint32_t* DebugOverlay_SwitchSequence() { return kSwitchSequence; }

bool TapSequence_Press(const uint32_t* entries, int count, int* state, int px, int py, int width, int height) {
  if (width <= 0 || height <= 0 || count <= 0) return false;
  const int column = static_cast<int>(10.0 * px / width);
  const int row = static_cast<int>(10.0 * py / height);
  if (px < 0 || py < 0 || column < 0 || row < 0 || column >= 10 || row >= 10) return false;
  if (*state < 0 || *state >= count) *state = 0;
  const uint32_t e = entries[*state];
  const int ec = static_cast<int>(e & 0xFF), er = static_cast<int>((e >> 8) & 0xFF);
  const int tolerance = static_cast<int>((e >> 16) & 0xFF);
  if (std::abs(column - ec) <= tolerance && std::abs(row - er) <= tolerance) {
    if (++*state == count) {
      *state = 0;
      return true;
    }
    return false;
  }
  *state = 0;
  return false;
}

void DebugOverlay_HandleInput() {
  if (!IO_MousePressed(1, 0)) return;
  const int wb = GR_State().backBufferWidth > 0 ? GR_State().backBufferWidth : 1;
  const int hb = GR_State().backBufferHeight > 0 ? GR_State().backBufferHeight : 1;
  int wr = 0, hr = 0;
  PointerSpace(&wr, &hr);
  const int px = static_cast<int>(static_cast<int64_t>(IO_MouseX(0)) * wr / wb);
  const int py = static_cast<int>(static_cast<int64_t>(IO_MouseY(0)) * hr / hb);
  const int w = WindowWidth(), h = WindowHeight();
  uint32_t& flags = DebugOverlay_Flags();
  int& state = S().tapState;
  if ((flags & kOverlayPanel) == 0) {
    if (TapSequence_Press(kPanelSequence, kPanelSequenceLength, &state, px, py, w, h)) flags |= kOverlayPanel;
    return;
  }
  if (w - 80 < px && px < w - 16 && 81 <= py && py <= 95) {
    flags &= ~static_cast<uint32_t>(kOverlayPanel | kOverlaySwitches);
  }
  if ((flags & kOverlaySwitches) != 0) {
    if (11 <= px && px <= 73 && 11 <= py && py <= 25) {
      flags ^= kOverlayBars;
    } else if (10 < px && px < 74 && 30 < py && py < 46) {
      flags ^= kOverlayAudio;
    }
    return;
  }
  if (TapSequence_Press(kSwitchSequence, kSwitchSequenceLength, &state, px, py, w, h)) flags |= kOverlaySwitches;
}

// --- installation -------------------------------------------------------------------

void DebugOverlay_Install() {
  GR_Services().overlayFrameStart = DebugOverlay_BeginFrame;
  GR_Services().overlayFrameEnd = DebugOverlay_EndFrame;
  LoopServices& l = Loop_Services();
  Bracket(l.collectGarbage, g_collector, TimedCollector);
  Bracket(l.ioStartStep, g_input, TimedInput);
  Bracket(l.runnerBuiltinsStep, g_runnerStep, TimedRunnerStep);
  Bracket(l.drawRoom, g_draw, TimedDraw);
  Bracket(l.scrollViews, g_scroll, TimedScroll);
}

}  // namespace kv
