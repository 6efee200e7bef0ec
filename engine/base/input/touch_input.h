// Fingers on a touch screen as the pointer devices of the input state. A
// finger that comes down takes the lowest free device 0..9 and keeps it
// until it lifts; an eleventh finger is ignored. Device 0 is the mouse: a
// finger on it moves the mouse and holds its left button, so a one-finger
// tap is a click. Devices 1..9 are kept in a touch bank that the per-step
// update folds into the step bank (held, pressed and released of button 1,
// the position, the button and last button), like the window bank of the
// mouse; a press and release inside one step show both edges. Every finger
// also holds its pointer slot (the slot of its device) while down.
//
// Main thread only.
#pragma once
#include <cstdint>

namespace kv {

// Positions are client pixels.
void Touch_OnFingerDown(int64_t touchId, int64_t fingerId, int x, int y);
void Touch_OnFingerMove(int64_t touchId, int64_t fingerId, int x, int y);
void Touch_OnFingerUp(int64_t touchId, int64_t fingerId, int x, int y);

// The device a finger holds, or -1.
int Touch_DeviceOfFinger(int64_t touchId, int64_t fingerId);

// Once per step (the input state's touch hook), after the window bank.
void Touch_UpdateStep();

// Makes the touch layer the platform's finger sink, or removes it.
void Touch_Install();
void Touch_Remove();
// Forgets every finger and the touch bank (tests, shut-down).
void Touch_Reset();
// Touch_Remove and Touch_Reset (engine reset).
void Touch_ResetState();

}  // namespace kv
