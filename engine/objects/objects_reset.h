// The script-object runtime's state at process start (see
// engine/core/core_reset.h): JS_ShutdownRuntime forgets the runtime's
// prototypes and global, the exception state, the cached "length" key, the
// script executor and the to-primitive hook; the script lookup and the
// JSON encoder go too
// (the objects themselves are freed with the core's object table). The argument number converter it
// installs is core state (Core_ResetState).
//
// Deliberately kept: the Unicode property cache (a pure function of the
// property tables), the string index scratch ring (reused storage) and the
// current frame pointer (set and restored around each call).
#pragma once

namespace kv {

void Objects_ResetState();
// Objects_ResetState, then Core_Reset.
void Objects_Reset();

}  // namespace kv
