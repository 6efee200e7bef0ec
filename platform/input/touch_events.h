// Touch-screen fingers as the engine sees them: SDL's finger events (which
// carry positions relative to the window, 0..1) turned into client pixels
// and handed to a sink. The window procedure does not see fingers; an SDL
// event watch catches them as they enter the event queue, so pushed events
// reach the sink at once. While a sink is installed SDL's own mouse
// emulation of touches is off: the sink decides what the mouse sees.
//
// Nothing here knows the engine.
#pragma once
#include <cstdint>

union SDL_Event;

namespace kv::input {

struct TouchPoint {
  int64_t touchId = 0;   // the touch surface
  int64_t fingerId = 0;  // the finger on it
  int x = 0, y = 0;      // client pixels (truncated toward zero)
};

class TouchSink {
 public:
  virtual ~TouchSink() = default;
  virtual void OnFingerDown(const TouchPoint& p) {}
  virtual void OnFingerMove(const TouchPoint& p) {}
  virtual void OnFingerUp(const TouchPoint& p) {}
};

// Installs the sink (null removes it and the watch). Main thread.
void SetTouchSink(TouchSink* sink);
TouchSink* GetTouchSink();

// A finger event in client pixels of its window (of the main window when
// the event names none). False for other events or when no window is
// known to size the position against.
bool TouchPointFromEvent(const SDL_Event& e, TouchPoint* out);

}  // namespace kv::input
