// The runner-owned global built-in variables: the running script's
// arguments, the room and its views and backgrounds, score, lives, health
// and captions, the input state, the last error. GlobalVariables_Install
// puts their accessors into the built-in variable table (after
// BuiltinVariable_Init); variables another subsystem already serves are
// left alone.
#pragma once

#include "engine/core/value.h"

namespace kv {

// The arguments of the script that is running: `count` values at `args`
// (owned by the caller). The interpreter sets the frame around a script
// call and restores the previous one afterwards; no script: count 0.
struct ScriptArgumentFrame {
  RValue* args = nullptr;
  int count = 0;
};
ScriptArgumentFrame& Script_ArgumentFrame();

// Installs every accessor of the global list this module owns. Returns the
// number installed.
int GlobalVariables_Install();

}  // namespace kv
