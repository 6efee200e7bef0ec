// The keyboard, joystick and mouse event passes: once per step, after the
// alarms and before the normal step, the step bank of the input state is
// turned into keyboard (5), key-press (9), key-release (10) and mouse (6)
// events. DoAStep calls HandleKeyboard, HandleJoystickEvents (unless
// "-nodirectinput") and HandleMouse in that order, with UpdateActiveLists
// after each. Main thread only.
#pragma once

namespace kv {

class CInstance;

// Mouse event sub-numbers.
enum MouseEventSub : int {
  MOUSE_LEFT_BUTTON = 0,  // 0..2 held or pressed, under the mouse
  MOUSE_NO_BUTTON = 3,
  MOUSE_LEFT_PRESS = 4,    // 4..6
  MOUSE_LEFT_RELEASE = 7,  // 7..9
  MOUSE_ENTER = 10,
  MOUSE_LEAVE = 11,
  MOUSE_GLOBAL_PRESS = 12,
  MOUSE_GLOBAL_RELEASE = 13,
  MOUSE_JOYSTICK1_LEFT = 16,     // 16..19 left, right, up, down
  MOUSE_JOYSTICK1_BUTTON1 = 21,  // 21..28
  MOUSE_JOYSTICK2_LEFT = 31,
  MOUSE_JOYSTICK2_BUTTON1 = 36,
  MOUSE_GLOBAL_LEFT_BUTTON = 50,   // 50..52
  MOUSE_GLOBAL_LEFT_PRESS = 53,    // 53..55
  MOUSE_GLOBAL_LEFT_RELEASE = 56,  // 56..58
  MOUSE_WHEEL_UP = 60,
  MOUSE_WHEEL_DOWN = 61,
};

// What the passes need from subsystems built elsewhere. Every hook may be
// null: no instance then contains the mouse, room coordinates are window
// coordinates, the window counts as visible and there is no gesture step.
struct InputPassServices {
  // The instance's precise collision test contains the room point.
  bool (*instanceContainsPoint)(CInstance* instance, float x, float y) = nullptr;
  // A window point in room coordinates through the view under it (window
  // coordinates while no room runs).
  void (*windowToRoom)(int windowX, int windowY, float* roomX, float* roomY) = nullptr;
  // window_get_visible: no mouse events while the window is hidden.
  bool (*windowVisible)() = nullptr;
  // The gesture step (archives of major version 2 or more only).
  void (*gestureStep)() = nullptr;
};
InputPassServices& InputPass_Services();

// The event (kind, sub) for every live instance of every object that has
// it, with itself as self and other.
void RaiseEventAll(int kind, int sub);
// The mouse event `sub` for those of them that contain the mouse's room
// position taken at the start of HandleMouse.
void RaiseMouseEventAt(int sub);

void HandleKeyboard();
void HandleJoystickEvents();
void HandleMouse();

// Re-reads which of the two joysticks answer (device change).
void Joystick_Probe();
// Bit 0: the first joystick answered, bit 1: the second.
int Joystick_PresentMask();

// The mouse in room coordinates as the last HandleMouse took it, and before.
void InputPass_MouseRoomPosition(float* x, float* y);
void InputPass_PreviousMouseRoomPosition(float* x, float* y);

// Forgets the joystick decision, the presence mask and the mouse positions
// (game restart, tests).
void InputPass_Reset();

}  // namespace kv
