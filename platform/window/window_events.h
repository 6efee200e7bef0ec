// What the window procedure hands to the engine. The window layer turns SDL
// events into these calls (the engine's input code implements the sink);
// nothing here knows the engine.
#pragma once
#include <cstdint>

namespace kv::window {

// Modifier bits passed with keys and the wheel.
enum ModifierBits : int { kModShift = 1, kModAlt = 2, kModControl = 4 };

class WindowEventSink {
 public:
  virtual ~WindowEventSink() = default;

  // A key went down (repeat: the system's auto-repeat) or up. Alt arrives as
  // 18 followed by 164 or 165, Control as 17 followed by 162 or 163, and
  // Shift as 16 only (the sides of Shift are read from the direct key state).
  virtual void OnKeyDown(int vk, bool repeat, int modifiers) {}
  virtual void OnKeyUp(int vk, int modifiers) {}
  // One UTF-16 unit of typed text; also 8, 9, 13 and 27 for backspace, tab,
  // enter and escape, and 1 to 26 for Control with a letter.
  virtual void OnChar(uint16_t unit) {}

  // Mouse buttons 1 (left), 2 (right) and 3 (middle) at a client point.
  virtual void OnMouseDown(int button, int x, int y) {}
  virtual void OnMouseUp(int button, int x, int y) {}
  virtual void OnMouseMove(int x, int y) {}
  // The wheel turned up (positive) or down. Returns true when handled.
  virtual bool OnWheel(bool up, int modifiers) { return true; }

  // The application became active or inactive (focus gained or lost).
  virtual void OnActivate(bool active) {}
  // Alt+F4. Return true when the engine took it (the game ends); false lets
  // the window close as usual.
  virtual bool OnAltF4() { return false; }
  // Alt+Enter went down.
  virtual void OnAltEnter() {}
  // A joystick or game controller was added or removed.
  virtual void OnDeviceChange() {}
  // The window was asked to close; the quit note is set after this call.
  virtual void OnQuit() {}
};

// The sink the window procedure calls; null drops input (the default).
void SetWindowEventSink(WindowEventSink* sink);
WindowEventSink* GetWindowEventSink();

}  // namespace kv::window
