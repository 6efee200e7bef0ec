#include "engine/vm/vm_reset.h"

#include "engine/objects/objects_reset.h"
#include "engine/vm/debug_values.h"
#include "engine/vm/vm.h"
#include "engine/vm/vm_breakpoints.h"
#include "engine/vm/vm_debugger.h"
#include "engine/world/world_reset.h"

namespace kv {

void Vm_ResetState() {
  VM_SetEnvironment(VMEnvironment{});
  VM_ResetCounters();
  Breakpoint_ClearAll();
  Breakpoint_SetPauseHook(nullptr);
  Breakpoint_PauseRequested() = false;
  Debug_SetWriterHooks(DebugWriterHooks{});
  VM_ResetDebuggerState();
}

void Vm_Reset() {
  Vm_ResetState();
  Objects_ResetState();
  World_Reset();
}

}  // namespace kv
