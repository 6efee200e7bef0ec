// The two plain joysticks of the old joystick interface (the first and the
// second joystick the system lists), read through SDL. Positions use the
// old interface's ranges: axes 0 to 65535 with 32768 at rest, the point of
// view in hundredths of a degree (65535 when centred).
#pragma once
#include <cstdint>
#include <string>

namespace kv::window {

struct LegacyJoystickCaps {
  std::string name;
  int axes = 0;
  int buttons = 0;
  bool hasPov = false;
};

struct LegacyJoystickPosition {
  uint32_t x = 32768, y = 32768, z = 32768, r = 32768, u = 32768, v = 32768;
  uint32_t buttons = 0;  // bit k: button k + 1 down
  uint32_t pov = 65535;
};

// Joystick 0 or 1. False when it is not connected (or the index is bad).
bool LegacyJoystick_GetCaps(int index, LegacyJoystickCaps* out);
bool LegacyJoystick_GetPosition(int index, LegacyJoystickPosition* out);
// Closes the joysticks and the joystick subsystem if this module started it.
void LegacyJoystick_Shutdown();

}  // namespace kv::window
