// What the input state asks of the rest of the runner. The defaults read the
// platform window layer; subsystems built on top (gamepads, the renderer)
// install theirs at start-up, and tests install fakes. Every hook may be null.
#pragma once
#include <cstdint>

namespace kv {

// One corner of a virtual button's white rectangle.
struct VirtualButtonVertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

// Where virtual buttons are drawn: the window size, the offset of the area
// that shows the application surface, and the GUI size (-1 while unset).
struct VirtualButtonSpace {
  int windowWidth = 0, windowHeight = 0;
  int offsetX = 0, offsetY = 0;
  int guiWidth = -1, guiHeight = -1;
};

struct InputServices {
  // True when the key is down at this moment (Shift's sides each step;
  // keyboard_check_direct).
  bool (*directKeyDown)(int vk) = nullptr;
  bool (*numLockOn)() = nullptr;
  void (*cursorScreenPosition)(int* x, int* y) = nullptr;
  // Runs the window message pump; false once a quit was received.
  bool (*processMessages)() = nullptr;
  // Sleep between pumps of keyboard_wait and mouse_wait.
  void (*sleepMilliseconds)(int ms) = nullptr;
  // The gamepad layer: one poll per step; shut-down.
  void (*gamepadPoll)() = nullptr;
  void (*gamepadShutdown)() = nullptr;
  // The touch layer: folds the fingers into devices 1..9 of the step bank,
  // once per step right after the window bank (not while playing back).
  void (*touchUpdate)() = nullptr;
  // The renderer's window-to-GUI transform, a row-major 4x4 matrix
  // (X = x*m[0] + y*m[4] + m[12], Y = x*m[1] + y*m[5] + m[13]). False or a
  // null hook: identity.
  bool (*windowToGui)(float matrix[16]) = nullptr;
  // The space virtual buttons are drawn in, and the drawing itself (six
  // vertices, two triangles, per visible button, in screen space).
  void (*virtualButtonSpace)(VirtualButtonSpace* out) = nullptr;
  void (*drawVirtualButtons)(const VirtualButtonVertex* vertices, int count) = nullptr;
};

// The hooks in force. Starts with the platform defaults filled in.
InputServices& IO_Services();
// Restores the platform defaults (tests).
void IO_ResetServices();

}  // namespace kv
