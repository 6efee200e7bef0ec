// The two plain joysticks as the joystick built-ins and the joystick event
// pass see them. Script id 2 is the second joystick; any other id the first.
// The source defaults to the platform's joysticks; tests install fakes.
#pragma once

#include "platform/window/legacy_joysticks.h"

namespace kv {

struct JoystickSource {
  bool (*caps)(int index, window::LegacyJoystickCaps* out) = nullptr;
  bool (*position)(int index, window::LegacyJoystickPosition* out) = nullptr;
};
JoystickSource& IO_JoystickSource();
void IO_ResetJoystickSource();

inline int JoystickIndexOfId(int id) { return id == 2 ? 1 : 0; }
// False when the joystick does not answer.
bool Joystick_ReadCaps(int index, window::LegacyJoystickCaps* out);
bool Joystick_ReadPosition(int index, window::LegacyJoystickPosition* out);

// The numeric-keypad code of a stick position (x, y 0..65535): 97..105 as
// on the keypad (103 up-left ... 99 down-right, 101 centre).
int Joystick_DirectionOf(unsigned x, unsigned y);

}  // namespace kv
