// The engine's state at process start, layer by layer. Each layer has one
// routine that puts its own global state back to what the process had
// before the runner's start-up wiring ran (`<Layer>_ResetState`) and one
// that also resets every layer below it, highest first (`<Layer>_Reset`),
// for the layer's tests. The runner's Engine_Reset
// (engine/runner/startup/engine_reset.h) resets every layer.
//
// Core_ResetState empties the built-in function and variable tables (no
// call observer; reading a variable nothing installed is not refused), the
// variable names, the global object (and every object left in the object
// table), the constants, the code table and the function-name sources; it
// sets the error flags, error-form hooks and settings, the fatal error
// hook, the console settings, the random generator (seed 0), both
// comparison tolerances, the collector and the object-value hooks back to
// their start values and closes the event trace.
//
// Deliberately kept: the memory manager and its buckets, the recycled
// value cells (free storage, not state), the three consoles (objects that
// only write as the console settings say), code objects that live outside
// the code table, and the call-scope texts of a built-in call under way.
#pragma once

namespace kv {

void Core_ResetState();
// The core is the lowest layer: the same as Core_ResetState.
void Core_Reset();

}  // namespace kv
