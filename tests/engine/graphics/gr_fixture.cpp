#include "tests/engine/graphics/gr_fixture.h"

#include <cstdio>

#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_view_area.h"

namespace kv::test {
namespace {

std::unique_ptr<gfx::Device> MakeRecording(SDL_Window*, const gfx::PresentParams& p, std::string*) {
  auto d = std::make_unique<gfx::RecordingDevice>();
  d->caps = NextRecordingCaps();
  d->Reset(p);
  d->ClearLog();
  return d;
}

void Log(const char* text) { Capture().log.push_back(text); }
void Error(const char* text) { Capture().errors.push_back(text); }
int Box(const char* text) {
  Capture().errors.push_back(text);
  return 1;
}
int64_t Clock() { return Capture().now; }
void Sleep(int64_t us) { Capture().sleeps.push_back(us); }
void RuntimeError(const char* text) { Capture().errors.push_back(text); }

}  // namespace

Captured& Capture() {
  static Captured c;
  return c;
}

gfx::DeviceCaps& NextRecordingCaps() {
  static gfx::DeviceCaps caps = [] {
    gfx::DeviceCaps c;
    c.maxTextureWidth = c.maxTextureHeight = 8192;
    c.simultaneousRenderTargets = 4;
    return c;
  }();
  return caps;
}

void GraphicsTest::StartBackEnd(bool recording, int width, int height, SDL_Window* window) {
  Capture() = Captured{};
  GraphicsServices s;
  s.debugOutput = Log;
  s.showError = Error;
  s.messageBox = Box;
  s.microseconds = Clock;
  s.sleepMicroseconds = Sleep;
  s.runtimeError = RuntimeError;
  s.exitProcess = +[](int) {};  // a failed device start is reported, not fatal, in tests
  SetGraphicsServices(s);
  GR_SetDeviceFactory(recording ? MakeRecording : nullptr);
  GR_State() = GR_DeviceState{};
  GR_SetVertexBufferMethod(0);
  GR_RenderGlobalState() = GR_RenderGlobals{};
  bool ok = GR_D3D_Init(window, width, height, 0);
  if (!recording && !ok) return;  // callers skip without OpenGL
  ASSERT_TRUE(ok);
  GraphicsFlush();
  Capture().log.clear();
}

void GraphicsTest::StopBackEnd() {
  GR_Texture_ClearTable();
  GR_D3D_FreeAllTextures();
  GR_D3D_Shutdown();
  DebugOverlay() = DebugOverlayTiming{};
  GR_Pacing() = GR_PacingState{};
  GR_ViewArea() = GR_ViewAreaState{};  // no view area (and cull rectangle) left to the next test
  GR_SetDeviceFactory(nullptr);
  SetGraphicsServices(GraphicsServices{});
  NextRecordingCaps() = [] {
    gfx::DeviceCaps c;
    c.maxTextureWidth = c.maxTextureHeight = 8192;
    c.simultaneousRenderTargets = 4;
    return c;
  }();
}

void GraphicsTest::SetUp() {
  StartBackEnd(true);
  Dev().ClearLog();
}

void GraphicsTest::TearDown() { StopBackEnd(); }

}  // namespace kv::test
