// The runner side of the script-object runtime: the language hooks' family
// of built-ins, the scripts as the runtime sees them, and the runtime's
// start-up for archives in collector mode.
#pragma once
#include <cstdint>

namespace kv {

// Header flag of archives built on the object runtime.
constexpr uint32_t kHeaderCollectorMode = 0x8000;

// Adds the language hooks after every older family (so that no existing
// function id moves) and gives the runtime the script lookup.
void Runner_InstallScriptObjects();
// Called by the general header's reader: with the collector-mode flag set,
// turns collector mode on and starts the runtime on the global object.
void Runner_StartScriptObjects(uint32_t headerFlags);
// Called when the game's data is freed: a runtime that an archive started
// is shut down and collector mode ends with it.
void Runner_StopScriptObjects();
// Called once every chunk has been read: in collector mode, the resource
// object (every resource's name -> index) on the global object.
void Runner_FinishScriptObjects();

}  // namespace kv
