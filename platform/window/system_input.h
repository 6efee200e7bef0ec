// What the system says about the keyboard and mouse right now, outside the
// event stream: the state SDL keeps from the events it has pumped.
#pragma once

namespace kv::window {

// True when the key of a virtual-key code is down now. 16, 17 and 18 test
// either side; 1, 2 and 4 are the left, right and middle mouse buttons.
bool DirectKeyDown(int vk);
// Num Lock toggled on and its key not held.
bool NumLockOn();
// The cursor on the desktop (0, 0 when unknown).
void CursorScreenPosition(int* x, int* y);

}  // namespace kv::window
