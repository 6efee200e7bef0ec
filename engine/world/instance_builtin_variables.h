// The accessors of the instance built-in variables backed by CInstance
// fields and setters (position, motion, alarms, flags, sprite and image
// fields, path and time-line fields, layer) and the runner-wide values read
// from any instance (async_load, event_data, webgl_enabled). The bounding
// box sides come from the collision wiring and the sprite sizes from the
// runner's global variables (they need the sprite registry).
#pragma once

namespace kv {

// Installs the accessors into the built-in variable table (after
// BuiltinVariable_Init). Returns the number of variables installed.
int InstallInstanceVariableAccessors();
// The phy_* group (instance_physics_variables.cpp); called by the above.
int InstallPhysicsVariableAccessors();

}  // namespace kv
