// The runner-owned global built-in variables: the running script's
// arguments, the room and its views and backgrounds, score, lives, health
// and captions, the input state, the last error. GlobalVariables_Install
// puts their accessors into the built-in variable table (after
// BuiltinVariable_Init); variables another subsystem already serves are
// left alone.
#pragma once

#include "engine/core/value.h"
#include "engine/world/script_registry.h"  // ScriptArgumentFrame: the argument variables read it

namespace kv {

// Installs every accessor of the global list this module owns. Returns the
// number installed.
int GlobalVariables_Install();

}  // namespace kv
