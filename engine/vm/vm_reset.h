// The interpreter's state at process start (see engine/core/core_reset.h):
// no environment (string table and its shared constants, pump, modes),
// counters at 0, no breakpoints, no pause request or pause hook, no debug
// writer hooks, the debugger's hooks, step state and scratch instance gone.
//
// Deliberately kept: the pool of free value stacks (reused storage) and
// the current frame, argument and nesting records (set and restored around
// each execution).
#pragma once

namespace kv {

void Vm_ResetState();
// Vm_ResetState, then Objects_ResetState and World_Reset.
void Vm_Reset();

}  // namespace kv
