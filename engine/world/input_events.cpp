// Keyboard, joystick and mouse event passes over the step bank.
#include "engine/world/input_events.h"

#include <algorithm>
#include <vector>

#include "engine/base/input/io_state.h"
#include "engine/base/input/legacy_joystick.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/frame_passes.h"
#include "engine/world/object_events.h"

namespace kv {

namespace {

struct PassState {
  float mouseX = 0, mouseY = 0;
  float previousX = 0, previousY = 0;
  bool joystickDecided = false;
  bool joystickUsed = false;
  bool probeRequested = true;
  int presentMask = 0;
};

PassState& P() {
  static PassState state;
  return state;
}

bool ContainsMouse(CInstance* i) {
  auto test = InputPass_Services().instanceContainsPoint;
  return test != nullptr && test(i, P().mouseX, P().mouseY);
}

// The hover state of an instance against the mouse: bit 0 inside, bit 1
// outside, bits 2 and 3 the change of those since the previous test.
void UpdateHover(CInstance* i) {
  const int now = ContainsMouse(i) ? 1 : 2;
  i->hover_state = ((now ^ (i->hover_state & 3)) * 4) | now;
}

void HoverPass() {
  const uint64_t kept = Pass_Begin();
  // Each instance is on exactly one object's own list, so walking every
  // object once updates every instance once, also when its object has both
  // events.
  std::vector<int32_t> walked;
  for (int sub : {MOUSE_ENTER, MOUSE_LEAVE}) {
    for (int32_t index : ObjectLists_Get(EVENT_MOUSE, sub)) {
      if (std::find(walked.begin(), walked.end(), index) != walked.end()) continue;
      walked.push_back(index);
      CObject* o = Object_Get(index);
      if (!o) continue;
      for (InstanceNode* n = o->instances.head; n; n = n->next) {
        if (Pass_IsLive(n->instance, kept)) UpdateHover(n->instance);
      }
    }
  }
  Pass_ForListedInstances(EVENT_MOUSE, MOUSE_ENTER, [](CInstance* i) {
    if ((i->hover_state & 5) == 5) PerformInstanceEvent(i, i, EVENT_MOUSE, MOUSE_ENTER);
  });
  Pass_ForListedInstances(EVENT_MOUSE, MOUSE_LEAVE, [](CInstance* i) {
    if ((i->hover_state & 10) == 10) PerformInstanceEvent(i, i, EVENT_MOUSE, MOUSE_LEAVE);
  });
}

void HeldEvents() {
  bool any = false;
  for (int b = 1; b <= 3; ++b) {
    if (IO_MouseDown(b, 0) || IO_MousePressed(b, 0)) {
      any = true;
      RaiseMouseEventAt(MOUSE_LEFT_BUTTON + b - 1);
      RaiseEventAll(EVENT_MOUSE, MOUSE_GLOBAL_LEFT_BUTTON + b - 1);
    }
  }
  if (!any) RaiseMouseEventAt(MOUSE_NO_BUTTON);
}

void PressEvents() {
  for (int b = 1; b <= 3; ++b) {
    if (!IO_MousePressed(b, 0)) continue;
    RaiseMouseEventAt(MOUSE_LEFT_PRESS + b - 1);
    RaiseEventAll(EVENT_MOUSE, MOUSE_GLOBAL_PRESS);
    RaiseEventAll(EVENT_MOUSE, MOUSE_GLOBAL_LEFT_PRESS + b - 1);
  }
}

void ReleaseEvents() {
  for (int b = 1; b <= 3; ++b) {
    if (!IO_MouseReleased(b, 0)) continue;
    RaiseMouseEventAt(MOUSE_LEFT_RELEASE + b - 1);
    RaiseEventAll(EVENT_MOUSE, MOUSE_GLOBAL_RELEASE);
    RaiseEventAll(EVENT_MOUSE, MOUSE_GLOBAL_LEFT_RELEASE + b - 1);
  }
}

void JoystickEvents(int index, int firstSub) {
  window::LegacyJoystickPosition p;
  if (!Joystick_ReadPosition(index, &p)) return;
  if (p.x < 20000) RaiseEventAll(EVENT_MOUSE, firstSub);
  if (p.x > 44000) RaiseEventAll(EVENT_MOUSE, firstSub + 1);
  if (p.y < 20000) RaiseEventAll(EVENT_MOUSE, firstSub + 2);
  if (p.y > 44000) RaiseEventAll(EVENT_MOUSE, firstSub + 3);
  if (p.buttons == 0) return;
  for (int k = 1; k <= 8; ++k) {
    if ((p.buttons & (1u << (k - 1))) != 0) RaiseEventAll(EVENT_MOUSE, firstSub + 4 + k);
  }
}

}  // namespace

InputPassServices& InputPass_Services() {
  static InputPassServices services;
  return services;
}

void RaiseEventAll(int kind, int sub) { HandleObjectEvent(kind, sub); }

void RaiseMouseEventAt(int sub) {
  Pass_ForListedInstances(EVENT_MOUSE, sub, [sub](CInstance* i) {
    if (ContainsMouse(i)) PerformInstanceEvent(i, i, EVENT_MOUSE, sub);
  });
}

void HandleKeyboard() {
  bool anyHeld = IO_AnyKeyHeldFlag() || IO_AnyKeyPressedFlag();
  bool anyPressed = IO_AnyKeyPressedFlag();
  bool anyReleased = IO_AnyKeyReleasedFlag();
  for (int key = 8; key < kIoKeyCount; ++key) {
    if (IO_KeyDown(key) || IO_KeyPressed(key)) {
      RaiseEventAll(EVENT_KEYBOARD, key);
      anyHeld = true;
    }
    if (IO_KeyPressed(key)) {
      RaiseEventAll(EVENT_KEYPRESS, key);
      anyPressed = true;
    }
    if (IO_KeyReleased(key)) {
      RaiseEventAll(EVENT_KEYRELEASE, key);
      anyReleased = true;
    }
  }
  RaiseEventAll(EVENT_KEYBOARD, anyHeld ? 1 : 0);
  RaiseEventAll(EVENT_KEYPRESS, anyPressed ? 1 : 0);
  RaiseEventAll(EVENT_KEYRELEASE, anyReleased ? 1 : 0);
}

void Joystick_Probe() {
  window::LegacyJoystickPosition p;
  int mask = 0;
  if (Joystick_ReadPosition(0, &p)) mask |= 1;
  if (Joystick_ReadPosition(1, &p)) mask |= 2;
  P().presentMask = mask;
  P().probeRequested = false;
}

int Joystick_PresentMask() { return P().presentMask; }

void HandleJoystickEvents() {
  PassState& s = P();
  if (!s.joystickDecided) {
    s.joystickDecided = true;
    for (int sub = MOUSE_JOYSTICK1_LEFT; sub <= MOUSE_JOYSTICK2_BUTTON1 + 7 && !s.joystickUsed; ++sub)
      s.joystickUsed = !ObjectLists_Get(EVENT_MOUSE, sub).empty();
  }
  if (!s.joystickUsed) return;
  if (s.probeRequested) Joystick_Probe();
  if ((s.presentMask & 1) != 0) JoystickEvents(0, MOUSE_JOYSTICK1_LEFT);
  if ((s.presentMask & 2) != 0) JoystickEvents(1, MOUSE_JOYSTICK2_LEFT);
}

void HandleMouse() {
  const InputPassServices& services = InputPass_Services();
  if (services.windowVisible != nullptr && !services.windowVisible()) return;
  if (World_Modes().layerEra && services.gestureStep != nullptr) services.gestureStep();

  PassState& s = P();
  s.previousX = s.mouseX;
  s.previousY = s.mouseY;
  const int wx = IO_MouseX(0), wy = IO_MouseY(0);
  if (services.windowToRoom != nullptr) {
    services.windowToRoom(wx, wy, &s.mouseX, &s.mouseY);
  } else {
    s.mouseX = static_cast<float>(wx);
    s.mouseY = static_cast<float>(wy);
  }

  // Archives of major version 1 raise the held events before the presses.
  if (!World_Modes().layerEra) HeldEvents();
  PressEvents();
  if (World_Modes().layerEra) HeldEvents();
  ReleaseEvents();
  HoverPass();
  if (IO_WheelUp(0)) RaiseEventAll(EVENT_MOUSE, MOUSE_WHEEL_UP);
  if (IO_WheelDown(0)) RaiseEventAll(EVENT_MOUSE, MOUSE_WHEEL_DOWN);
}

void InputPass_MouseRoomPosition(float* x, float* y) {
  *x = P().mouseX;
  *y = P().mouseY;
}

void InputPass_PreviousMouseRoomPosition(float* x, float* y) {
  *x = P().previousX;
  *y = P().previousY;
}

void InputPass_Reset() { P() = PassState{}; }

}  // namespace kv
