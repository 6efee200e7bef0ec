// Key codes of the runner: Windows virtual-key codes 0 to 255, used from the
// window to the game's saved key bindings. SDL scancodes are mapped to them
// here; the left and right modifiers get their own codes (160 to 165).
#pragma once

namespace kv::window {

// The codes the window procedure treats specially.
enum VirtualKey : int {
  VK_LBUTTON = 1,
  VK_RBUTTON = 2,
  VK_MBUTTON = 4,
  VK_BACK = 8,
  VK_TAB = 9,
  VK_CLEAR = 12,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_MENU = 18,  // Alt
  VK_ESCAPE = 27,
  VK_F4 = 115,
  VK_NUMLOCK = 144,
  VK_LSHIFT = 160,
  VK_RSHIFT = 161,
  VK_LCONTROL = 162,
  VK_RCONTROL = 163,
  VK_LMENU = 164,
  VK_RMENU = 165,
};

// The virtual key of an SDL scancode, or 0 for a key with no code. With Num
// Lock off the keypad's digit and point keys give the navigation codes
// (home, up, page up, ...) as the system keyboard driver does.
int VirtualKeyFromScancode(int scancode, bool numLockOn);

// The scancodes of a virtual key (at most two: 16, 17 and 18 stand for the
// left and the right key). Returns how many were stored in `out`.
int ScancodesFromVirtualKey(int vk, int out[2]);

}  // namespace kv::window
