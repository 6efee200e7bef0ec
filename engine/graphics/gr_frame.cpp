#include "engine/graphics/gr_frame.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_embedded_images.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"

namespace kv {
namespace {

struct FrameTimer {
  int64_t start = 0;
  int64_t last = 0;
  int64_t lastDuration = 0;
  int64_t presentDuration = 0;
};
FrameTimer& Timer() {
  static FrameTimer timer;
  return timer;
}

}  // namespace

GR_PacingState& GR_Pacing() {
  static GR_PacingState pacing;
  return pacing;
}

DebugOverlayTiming& DebugOverlay() {
  static DebugOverlayTiming overlay;
  return overlay;
}

void GR_BeginScene() {
  GR_DeviceState& s = GR_State();
  gfx::Device* d = GR_Device();
  if (!d || s.sceneDepth != 0) return;
  // The OpenGL device is never lost: nothing to test before the scene.
  d->BeginScene();
  GR_D3D_PopAllTargets();
  if (s.window) {
    SDL_GetWindowSize(s.window, &s.clientWidth, &s.clientHeight);
  } else {
    s.clientWidth = s.backBufferWidth;
    s.clientHeight = s.backBufferHeight;
  }
  GR_Services().overlayFrameStart();
  DebugOverlay().frameOpen = true;
  s.sceneDepth += 1;
}

bool Start_Frame() {
  if (!GR_Device()) return false;
  GR_BeginScene();
  return true;
}

void GR_EndScene() {
  GR_DeviceState& s = GR_State();
  gfx::Device* d = GR_Device();
  if (!d || s.sceneDepth != 1) return;
  GraphicsFlush();
  GR_Services().overlayFrameEnd();
  DebugOverlay().frameOpen = false;
  GR_TakeFrameTime();
  s.sceneDepth -= 1;
  GraphicsFlush();
  if (GR_D3D_TargetDepth() != 1) GR_D3D_SetTargetDepth(0);
  GR_D3D_PopTargets();
  GraphicsFlush();
  GR_VertexBuffers_EndFrame();
  d->EndScene();
  GR_D3D_PopAllTargets();
}

bool End_Frame(bool present) {
  if (!GR_Device()) return false;
  GR_EndScene();
  int64_t t0 = GR_Microseconds();
  GR_WaitForVBlank();
  if (present) GR_Present();
  Timer().presentDuration = GR_Microseconds() - t0;
  return true;
}

int64_t GR_LastPresentDuration() { return Timer().presentDuration; }

bool GR_Present() {
  GR_ShowWindowOnce();
  gfx::Device* d = GR_Device();
  return d && d->Present();
}

float GR_RefreshPeriod() {
  const GR_DeviceState& s = GR_State();
  float period = 16666.666f;
  if (!s.adapters.empty() && s.adapters[0].refreshRate > 0) {
    period = 1000000.0f / static_cast<float>(s.adapters[0].refreshRate);
    if (s.adapters[0].interlaced) period *= 0.5f;
  }
  return period;
}

int64_t GR_PacingSleep(float period, int64_t framePeriod, int64_t elapsed, int64_t correction) {
  double sleep = static_cast<double>(framePeriod) - 0.9 * static_cast<double>(period) - static_cast<double>(elapsed) +
                 static_cast<double>(correction);
  return static_cast<int64_t>(std::clamp(sleep, 0.0, 1000000.0));
}

void GR_WaitForVBlank() {
  GR_DeviceState& s = GR_State();
  if (!s.manualVSync || !s.vsyncRequested || s.resetCountdown == 1) return;
  GR_PacingState& p = GR_Pacing();
  float period = GR_RefreshPeriod();
  int64_t now = GR_Microseconds();
  int64_t previous = p.start;
  int64_t start = previous >= 0 ? previous : now;
  double speed = GR_Services().gameSpeed();
  int64_t frame = speed > 0 ? static_cast<int64_t>(1000000.0 / speed) : 0;
  if ((now - start) - p.correction < frame) {
    GR_Services().sleepMicroseconds(GR_PacingSleep(period, frame, now - start, p.correction));
    if (gfx::Device* d = GR_Device()) {
      bool inBlank = false;
      while (d->GetRasterStatus(&inBlank) && !inBlank) {
      }
    }
  }
  p.start = GR_Microseconds();
  p.previous = previous;
  if (previous >= 0) {
    p.correction += frame - (p.start - previous);
    int64_t limit = static_cast<int64_t>(period);
    p.correction = std::clamp(p.correction, -limit, limit);
  }
}

void GR_PrintFrameRateSummary() {}

void GR_StartFrameTiming() {
  DebugOverlay_ResetTiming();
  GR_RestartFrameTimer();
}

void GR_RestartFrameTimer() {
  Timer().start = Timer().last = GR_Microseconds();
  GR_State().sceneDepth = 0;
}

void GR_TakeFrameTime() {
  int64_t now = GR_Microseconds();
  Timer().lastDuration = now - Timer().last;
  Timer().last = now;
}

int64_t GR_LastFrameTime() { return Timer().lastDuration; }

void GR_Frame_ResetState() {
  Timer() = FrameTimer{};
  GR_Pacing() = GR_PacingState{};
  DebugOverlay() = DebugOverlayTiming{};
}

void DebugOverlay_ResetTiming() {
  DebugOverlayTiming& o = DebugOverlay();
  o.timeScale = 66666.664f;
  o.depth = 0;
  if (!o.fontTexture && GR_Device()) o.fontTexture = GR_Texture_CreateEmbedded(15);
  o.frameOpen = false;
  o.lineHeight = static_cast<float>(GR_OverlayGlyph('@').height) + 2.0f;
}

}  // namespace kv
