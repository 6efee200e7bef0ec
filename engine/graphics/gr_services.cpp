#include "engine/graphics/gr_services.h"

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/error_report.h"
#include "engine/graphics/model.h"
#include "engine/graphics/vertex_buffer.h"
#include "platform/os/message_box.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace kv {
namespace {

void DefaultDebugOutput(const char* text) { DebugConsole().Output("%s", text); }
void DefaultShowError(const char* text) { ShowError(text, false); }
int DefaultMessageBox(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  if (MainWindowExists()) ShowMessageBox("", text, MessageBoxIcon::Information, MessageBoxButtons::Ok);
  return 1;  // the OK button
}
int64_t DefaultMicroseconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}
void DefaultSleep(int64_t us) {
  if (us > 3000000) us = 3000000;
  if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
}
void Nothing() {}
void NoViewArea(int, int, int, int, float) {}
double DefaultGameSpeed() { return 60.0; }
void DefaultExit(int code) { std::exit(code); }
void DefaultRuntimeError(const char* text) { RaiseRuntimeError("%s", text); }

// Models and vertex buffers give back their device buffers before the
// device goes; their contents stay (they are made again on the next draw).
void ReleaseScriptDeviceBuffers() {
  D3DModel_ReleaseAllBuffers();
  VertexBuffers_ReleaseDevice();
}

GraphicsServices Defaults() {
  GraphicsServices s;
  s.debugOutput = DefaultDebugOutput;
  s.showError = DefaultShowError;
  s.messageBox = DefaultMessageBox;
  s.microseconds = DefaultMicroseconds;
  s.sleepMicroseconds = DefaultSleep;
  s.processMessages = Nothing;
  s.gameSpeed = DefaultGameSpeed;
  s.overlayFrameStart = Nothing;
  s.overlayFrameEnd = Nothing;
  s.freeAllSurfaces = Nothing;
  s.setViewArea = NoViewArea;
  s.releaseModelBuffers = ReleaseScriptDeviceBuffers;
  s.exitProcess = DefaultExit;
  s.runtimeError = DefaultRuntimeError;
  return s;
}

}  // namespace

GraphicsServices& GR_Services() {
  static GraphicsServices services = Defaults();
  return services;
}

void SetGraphicsServices(const GraphicsServices& in) {
  GraphicsServices d = Defaults();
  GraphicsServices& s = GR_Services();
#define KV_TAKE(field) s.field = in.field ? in.field : d.field
  KV_TAKE(debugOutput);
  KV_TAKE(showError);
  KV_TAKE(messageBox);
  KV_TAKE(microseconds);
  KV_TAKE(sleepMicroseconds);
  KV_TAKE(processMessages);
  KV_TAKE(gameSpeed);
  KV_TAKE(overlayFrameStart);
  KV_TAKE(overlayFrameEnd);
  KV_TAKE(freeAllSurfaces);
  KV_TAKE(setViewArea);
  KV_TAKE(releaseModelBuffers);
  KV_TAKE(exitProcess);
  KV_TAKE(runtimeError);
#undef KV_TAKE
}

void GR_Log(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  GR_Services().debugOutput(buffer);
}

void GR_ShowError(const std::string& text) { GR_Services().showError(text.c_str()); }

int64_t GR_Microseconds() { return GR_Services().microseconds(); }

void GR_RuntimeError(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  GR_Services().runtimeError(buffer);
}

}  // namespace kv
