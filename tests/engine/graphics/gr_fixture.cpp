#include "tests/engine/graphics/gr_fixture.h"

#include <cstdio>

#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/graphics_reset.h"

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

gfx::DeviceCaps DefaultRecordingCaps() {
  gfx::DeviceCaps c;
  c.maxTextureWidth = c.maxTextureHeight = 8192;
  c.simultaneousRenderTargets = 4;
  c.maxMultiSample = 8;
  return c;
}

gfx::DeviceCaps& NextRecordingCaps() {
  static gfx::DeviceCaps caps = DefaultRecordingCaps();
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
  bool ok = GR_D3D_Init(window, width, height, 0);
  if (!recording && !ok) return;  // callers skip without OpenGL
  ASSERT_TRUE(ok);
  GraphicsFlush();
  Capture().log.clear();
}

void GraphicsTest::StopBackEnd() {
  Graphics_ResetState();
  NextRecordingCaps() = DefaultRecordingCaps();
}

void GraphicsTest::ResetEngine() { Graphics_Reset(); }

bool GraphicsTest::StartOnOpenGl(int width, int height) {
  ResetEngine();
  StartBackEnd(false, width, height);
  return GR_Device() != nullptr;
}

void GraphicsTest::SetUp() {
  ResetEngine();
  StartBackEnd(true);
  Dev().ClearLog();
}

void GraphicsTest::TearDown() {
  ResetEngine();
  NextRecordingCaps() = DefaultRecordingCaps();
}

}  // namespace kv::test
