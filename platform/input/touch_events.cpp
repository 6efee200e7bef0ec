#include "platform/input/touch_events.h"

#include <SDL.h>

#include "platform/window/main_window.h"

namespace kv::input {

namespace {

TouchSink* g_sink = nullptr;
bool g_watching = false;

int Watch(void*, SDL_Event* e) {
  TouchSink* sink = g_sink;
  if (sink == nullptr) return 1;
  TouchPoint p;
  if (!TouchPointFromEvent(*e, &p)) return 1;
  switch (e->type) {
    case SDL_FINGERDOWN:
      sink->OnFingerDown(p);
      break;
    case SDL_FINGERMOTION:
      sink->OnFingerMove(p);
      break;
    case SDL_FINGERUP:
      sink->OnFingerUp(p);
      break;
    default:
      break;
  }
  return 1;
}

// A relative position (0..1 inside the window) in pixels. Values outside
// -1..2 are clamped there and a value that is not a number counts as 0, so
// that a bad event cannot overflow the conversion.
int ToPixels(float relative, int size) {
  float r = relative == relative ? relative : 0.0f;
  if (r < -1.0f) r = -1.0f;
  if (r > 2.0f) r = 2.0f;
  return static_cast<int>(r * static_cast<float>(size));
}

}  // namespace

void SetTouchSink(TouchSink* sink) {
  g_sink = sink;
  if (sink != nullptr && !g_watching) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_AddEventWatch(Watch, nullptr);
    g_watching = true;
  } else if (sink == nullptr && g_watching) {
    SDL_DelEventWatch(Watch, nullptr);
    SDL_ResetHint(SDL_HINT_TOUCH_MOUSE_EVENTS);
    g_watching = false;
  }
}

TouchSink* GetTouchSink() { return g_sink; }

bool TouchPointFromEvent(const SDL_Event& e, TouchPoint* out) {
  if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return false;
  SDL_Window* window = e.tfinger.windowID != 0 ? SDL_GetWindowFromID(e.tfinger.windowID) : nullptr;
  if (window == nullptr) window = window::MainWindowHandle();
  if (window == nullptr) return false;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  out->touchId = e.tfinger.touchId;
  out->fingerId = e.tfinger.fingerId;
  out->x = ToPixels(e.tfinger.x, w);
  out->y = ToPixels(e.tfinger.y, h);
  return true;
}

}  // namespace kv::input
