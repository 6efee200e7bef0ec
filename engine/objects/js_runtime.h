// Start-up and shutdown of the script-object runtime's core: the Object
// and Function prototypes, the Object.prototype methods, the Boolean
// prototype, the seven error kinds, and the object conversion behind the
// engine's number conversion. Main thread only.
#pragma once

namespace kv {

class TWObjectBase;

// Builds the core objects; `global` (may be null) receives the error
// constructors. Safe to call again after JS_ShutdownRuntime.
void JS_StartCoreRuntime(TWObjectBase* global);
// Forgets every runtime reference, the exception state and the cached
// "length" key. The objects themselves belong to the collector.
void JS_ShutdownRuntime();

}  // namespace kv
