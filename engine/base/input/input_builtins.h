// The keyboard, mouse and joystick built-ins over the input state.
#pragma once

namespace kv {

// keyboard_check's routine, also called directly by compiled code: key 0
// (vk_nokey) is true when no key is held, 1 (vk_anykey) when any is, 2..255
// the key's held state, anything else false.
bool Keyboard_Check(int key);

// Registers the input built-ins in their fixed order: the Num Lock, synthetic
// key, key map, keyboard and mouse checks and the wheel; then, for archives
// of major version 2 or more, the four virtual-keyboard built-ins, otherwise
// the fourteen joystick built-ins; then the clears, io_handle, the double
// click switch, the two waits, browser_input_capture and the GPIO stubs.
// (The interaction registrar calls this after the file dialogs.)
void InitInputFunctions(bool majorVersionAbove1);

// The flag device_mouse_dbclick_enable stores (nothing reads it).
bool Input_DoubleClickEnabled();
// Double clicks off again, as at process start (engine reset).
void Input_ResetDoubleClick();

}  // namespace kv
