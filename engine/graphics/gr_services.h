// What the graphics back end needs from the runner (debug console, error
// forms, timing, the message pump, game speed). Each service is a hook
// with a working default so the back end runs on its own in tests; the
// runner installs its own at start-up.
#pragma once
#include <cstdint>
#include <string>

namespace kv {

struct GraphicsServices {
  // Debug-console output (texts carry their own line ends).
  void (*debugOutput)(const char* text) = nullptr;
  // Non-fatal error shown to the user; the game goes on.
  void (*showError)(const char* text) = nullptr;
  // Information message box; returns the button id.
  int (*messageBox)(const char* text) = nullptr;
  // Microsecond clock and sleep.
  int64_t (*microseconds)() = nullptr;
  void (*sleepMicroseconds)(int64_t us) = nullptr;
  // One pass of the window message pump.
  void (*processMessages)() = nullptr;
  // Game speed in frames per second.
  double (*gameSpeed)() = nullptr;
  // Debug overlay frame bracket (begin at scene start, end at scene end).
  void (*overlayFrameStart)() = nullptr;
  void (*overlayFrameEnd)() = nullptr;
  // Frees every surface (called before a device reset and at shutdown).
  void (*freeAllSurfaces)() = nullptr;
  // Sets the 2D view area (x, y, width, height, angle) after start-up and
  // display-size changes.
  void (*setViewArea)(int x, int y, int width, int height, float angle) = nullptr;
  // Releases the device buffers of frozen vertex buffers and models (shutdown).
  void (*releaseModelBuffers)() = nullptr;
  // Fatal run-time error (returns only inside a catching scope).
  void (*runtimeError)(const char* text) = nullptr;
  // Process exit after a fatal device failure.
  void (*exitProcess)(int code) = nullptr;
};

// The installed services (defaults until SetGraphicsServices is called).
GraphicsServices& GR_Services();
void SetGraphicsServices(const GraphicsServices& services);  // null members keep the defaults

// Convenience wrappers.
[[gnu::format(printf, 1, 2)]] void GR_Log(const char* format, ...);
void GR_ShowError(const std::string& text);
int64_t GR_Microseconds();
[[gnu::format(printf, 1, 2)]] void GR_RuntimeError(const char* format, ...);

}  // namespace kv
