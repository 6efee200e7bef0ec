#include "engine/base/input/input_builtins.h"

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/base/input/io_services.h"
#include "engine/base/input/io_state.h"
#include "engine/base/input/joystick_builtins.h"
#include "engine/core/builtin_result.h"

namespace kv {

namespace {

bool g_doubleClick = false;

bool Pump() {
  auto pump = IO_Services().processMessages;
  return pump == nullptr || pump();
}

void Sleep50() {
  if (IO_Services().sleepMilliseconds != nullptr) IO_Services().sleepMilliseconds(50);
}

// Any of the 256 entries of one per-key array.
template <typename Test>
bool AnyKey(Test test) {
  for (int k = 0; k < kIoKeyCount; ++k) {
    if (test(k)) return true;
  }
  return false;
}

// keyboard_check_pressed / _released: key 0 no key had the edge, 1 any key,
// 2..255 the key.
template <typename Test>
double EdgeCheck(int key, Test test) {
  if (key == 0) return AnyKey(test) ? 0.0 : 1.0;
  if (key == 1) return AnyKey(test) ? 1.0 : 0.0;
  if (key >= 2 && key < kIoKeyCount) return test(key) ? 1.0 : 0.0;
  return 0.0;
}

KV_BUILTIN(F_KeyboardGetNumlock) {
  Result_Flag(result, IO_Services().numLockOn != nullptr && IO_Services().numLockOn());
}
// Synthetic key events and setting Num Lock are not offered on this platform.
KV_BUILTIN(F_KeyboardSetNumlock) {}
KV_BUILTIN(F_KeyboardKeyPress) {}
KV_BUILTIN(F_KeyboardKeyRelease) {}

KV_BUILTIN(F_KeyboardSetMap) { IO_SetKeyMap(ArgToInt32(args, 0), ArgToInt32(args, 1)); }
KV_BUILTIN(F_KeyboardGetMap) { Result_Real(result, IO_GetKeyMap(ArgToInt32(args, 0))); }
KV_BUILTIN(F_KeyboardUnsetMap) { IO_ResetKeyMap(); }

KV_BUILTIN(F_KeyboardCheck) { Result_Flag(result, Keyboard_Check(ArgToInt32(args, 0))); }
KV_BUILTIN(F_KeyboardCheckPressed) { Result_Real(result, EdgeCheck(ArgToInt32(args, 0), IO_KeyPressed)); }
KV_BUILTIN(F_KeyboardCheckReleased) { Result_Real(result, EdgeCheck(ArgToInt32(args, 0), IO_KeyReleased)); }
KV_BUILTIN(F_KeyboardCheckDirect) {
  const int key = ArgToInt32(args, 0);
  const bool down = key >= 0 && key < kIoKeyCount && IO_Services().directKeyDown != nullptr &&
                    IO_Services().directKeyDown(key);
  Result_Flag(result, down);
}

KV_BUILTIN(F_MouseCheckButton) { Result_Flag(result, IO_MouseCheck(ArgToInt32(args, 0), 0, MouseArray::Held)); }
KV_BUILTIN(F_MouseCheckButtonPressed) {
  Result_Flag(result, IO_MouseCheck(ArgToInt32(args, 0), 0, MouseArray::Pressed));
}
KV_BUILTIN(F_MouseCheckButtonReleased) {
  Result_Flag(result, IO_MouseCheck(ArgToInt32(args, 0), 0, MouseArray::Released));
}
KV_BUILTIN(F_MouseWheelUp) { Result_Flag(result, IO_WheelUp(0)); }
KV_BUILTIN(F_MouseWheelDown) { Result_Flag(result, IO_WheelDown(0)); }

// No on-screen keyboard on this platform; no result is set.
KV_BUILTIN(F_NoEffect) {}

KV_BUILTIN(F_KeyboardClear) {
  const int key = ArgToInt32(args, 0);
  Pump();
  IO_ClearKey(key);
}

KV_BUILTIN(F_MouseClear) {
  const int button = ArgToInt32(args, 0);
  Pump();
  if (button == -1) {
    for (int b = 1; b <= kIoMouseButtons; ++b) IO_ClearMouseButton(b, 0);
  } else {
    IO_ClearMouseButton(button, 0);
  }
}

KV_BUILTIN(F_IoClear) {
  Pump();
  IO_Clear();
}

KV_BUILTIN(F_IoHandle) { Pump(); }

KV_BUILTIN(F_DeviceMouseDbclickEnable) {
  if (argc >= 1) g_doubleClick = ArgToBool(args, 0);
}

// The waits end at the first key (button) that arrives, or when the window
// is closed.
KV_BUILTIN(F_KeyboardWait) {
  IO_SetLastKey(0);
  bool open = Pump();
  while (open && IO_WindowLastKey() == 0) {
    Sleep50();
    open = Pump();
  }
}

KV_BUILTIN(F_MouseWait) {
  IO_SetWindowMouseLastButton(0);
  IO_StepBank().lastButton[0] = 0;
  bool open = Pump();
  while (open && IO_WindowMouseLastButton() == 0) {
    Sleep50();
    open = Pump();
  }
}

}  // namespace

bool Keyboard_Check(int key) {
  if (key == 0) return !AnyKey(IO_KeyDown);
  if (key == 1) return AnyKey(IO_KeyDown);
  if (key >= 2 && key < kIoKeyCount) return IO_KeyDown(key);
  return false;
}

bool Input_DoubleClickEnabled() { return g_doubleClick; }
void Input_ResetDoubleClick() { g_doubleClick = false; }

void InitInputFunctions(bool majorVersionAbove1) {
  static constexpr BuiltinRow kKeyboardMouseBuiltins[] = {
      {"keyboard_get_numlock", F_KeyboardGetNumlock, 0, 0},
      {"keyboard_set_numlock", F_KeyboardSetNumlock, 1, 0},
      {"keyboard_key_press", F_KeyboardKeyPress, 1, 0},
      {"keyboard_key_release", F_KeyboardKeyRelease, 1, 0},
      {"keyboard_set_map", F_KeyboardSetMap, 2, 0},
      {"keyboard_get_map", F_KeyboardGetMap, 1, 0},
      {"keyboard_unset_map", F_KeyboardUnsetMap, 0, 0},
      {"keyboard_check", F_KeyboardCheck, 1, 0},
      {"keyboard_check_pressed", F_KeyboardCheckPressed, 1, 0},
      {"keyboard_check_released", F_KeyboardCheckReleased, 1, 0},
      {"keyboard_check_direct", F_KeyboardCheckDirect, 1, 0},
      {"mouse_check_button", F_MouseCheckButton, 1, 0},
      {"mouse_check_button_pressed", F_MouseCheckButtonPressed, 1, 0},
      {"mouse_check_button_released", F_MouseCheckButtonReleased, 1, 0},
      {"mouse_wheel_up", F_MouseWheelUp, 0, 0},
      {"mouse_wheel_down", F_MouseWheelDown, 0, 0},
  };
  RegisterBuiltinRows(kKeyboardMouseBuiltins);
  if (majorVersionAbove1) {
    static constexpr BuiltinRow kVirtualKeyboardBuiltins[] = {
        {"keyboard_virtual_show", F_NoEffect, 4, 0},
        {"keyboard_virtual_hide", F_NoEffect, 0, 0},
        {"keyboard_virtual_status", F_NoEffect, 0, 0},
        {"keyboard_virtual_height", F_NoEffect, 0, 0},
    };
    RegisterBuiltinRows(kVirtualKeyboardBuiltins);
  } else {
    RegisterJoystickBuiltins();
  }
  static constexpr BuiltinRow kClearAndWaitBuiltins[] = {
      {"keyboard_clear", F_KeyboardClear, 1, 0},
      {"mouse_clear", F_MouseClear, 1, 0},
      {"io_clear", F_IoClear, 0, 0},
      {"io_handle", F_IoHandle, 0, 0},
      {"device_mouse_dbclick_enable", F_DeviceMouseDbclickEnable, 0, 0},
      {"keyboard_wait", F_KeyboardWait, 0, 0},
      {"mouse_wait", F_MouseWait, 0, 0},
      {"browser_input_capture", F_NoEffect, 1, 0},
      {"gpio_set", F_NoEffect, 2, 0},
      {"gpio_clear", F_NoEffect, 1, 0},
      {"gpio_get", F_NoEffect, 1, 0},
      {"gpio_set_mode", F_NoEffect, 2, 0},
      {"F_GPIO_Set_Function", F_NoEffect, 2, 0},
  };
  RegisterBuiltinRows(kClearAndWaitBuiltins);
}

}  // namespace kv
