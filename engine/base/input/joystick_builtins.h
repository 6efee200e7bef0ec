// The built-ins of the two plain joysticks (archives of major version 1).
#pragma once

namespace kv {

// joystick_exists, joystick_direction, joystick_name, joystick_axes,
// joystick_buttons, joystick_has_pov, joystick_check_button, the six axis
// positions and joystick_pov, in that order.
void RegisterJoystickBuiltins();

}  // namespace kv
