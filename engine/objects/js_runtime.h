// Start-up and shutdown of the script-object runtime. The start-up runs in
// collector mode (the archive's header flag), once, before any script:
// Function, the global object, Object, Array, String, Math, Boolean, the
// Error kinds, Number, Date, RegExp and JSON, in that order, then the
// object conversion behind the engine's number conversion. Main thread
// only.
#pragma once

namespace kv {

class TWObjectBase;

// `global` (may be null in tests) is the global object and global scope.
void JS_StartRuntime(TWObjectBase* global);
// Forgets every runtime reference, the exception state and the cached
// "length" key. The objects themselves belong to the collector.
void JS_ShutdownRuntime();

// Set-ups of the start-up, in order (each needs the ones before it).
void JS_SetUpFunction();
void JS_SetUpObject();
void JS_SetUpBoolean();

}  // namespace kv
