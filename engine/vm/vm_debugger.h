// The interpreter's side of the remote debugger: the step state, the
// service run before every instruction while a debug server exists (the
// link is kept alive in long loops, steps stop where they should), the
// break path shared by breakpoints and completed steps, and the evaluation
// of the debugger's expressions (watches and breakpoint conditions) on a
// scratch frame.
//
// The link itself lives in the runner (engine/runner/debugger); it fills
// VMDebuggerHooks. With the hooks unset and the debugger off, the
// interpreter runs its plain loop and none of this costs anything.
//
// Steps work on instructions: this runner keeps no line tables, so the
// "line" a step records is the byte offset of the instruction. Into stops
// at the next instruction, over at the next one whose call depth is not
// deeper, out at the first one not deeper in another code. Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace kv {

struct VMBuffer;
struct Breakpoint;

// What the interpreter asks of the link. Unset entries are skipped.
struct VMDebuggerHooks {
  // TickDebugger: one service of the link (run from long loops).
  void (*tick)() = nullptr;
  // When the link was last serviced and the clock, in microseconds.
  int64_t (*lastServiceTime)() = nullptr;
  int64_t (*now)() = nullptr;
  // The game is paused (no instruction counting then).
  bool (*paused)() = nullptr;
  // A breakpoint (entry null: a completed step) was reached: the link
  // decides (conditions), pauses and returns when the debugger resumes.
  void (*breakHere)(const Breakpoint* entry) = nullptr;
};
void VM_SetDebuggerHooks(const VMDebuggerHooks& hooks);
const VMDebuggerHooks& VM_DebuggerHooks();

// True while a debug server exists: VM_Execute then runs the loop that
// services the debugger before each instruction.
void VM_SetDebuggerActive(bool active);
bool VM_DebuggerActive();

// Instructions between two looks at the clock, and the time after which a
// long run services the link.
constexpr int kVMDebugInstructionBatch = 20000;
constexpr int64_t kVMDebugServiceMicroseconds = 500000;

// The step state. mode -1: no step; 0 into, 1 over, 2 out.
struct VMStepState {
  int mode = -1;
  int line = -1;                   // byte offset of the recorded instruction, -1 none
  const VMBuffer* code = nullptr;  // the recorded code, null none
  int depth = 0;                   // call depth at the step command
};
VMStepState& VM_StepState();

// The step command: records the current place (the running code, the
// instruction about to run and the call depth; none without running
// bytecode) and sets the mode.
void VM_BeginStep(int mode);
// Forgets the recorded place (pause and resume).
void VM_ClearStepPlace();
// The call depth of the running bytecode: per nested VM_Execute its open
// call levels plus one; 0 when none runs.
int VM_CallDepth();

// The branches an expression may take before it fails ("Branch limit
// reached"), so that a watch that loops forever cannot hold the game.
constexpr uint64_t kVMDebugEvaluationBranches = 20000000;

// Evaluates a debugger expression: `code` (already patched by the link)
// runs on its own stack under the name "watch" with the running frame's
// self, other and locals (without running bytecode: the scratch instance
// and new locals); `strings` are the expression's own string table (the
// push of type 7). Errors are caught and not shown; the step mode is off
// meanwhile, breakpoints do not stop and the branches are limited. Returns false when an error was
// raised; `result` then holds what the code left, or undefined.
bool VM_EvaluateForDebugger(const uint8_t* code, int size, const std::vector<std::string>& strings,
                            RValue* result);
// True while VM_EvaluateForDebugger runs.
bool VM_DebuggerEvaluating();

// The scratch instance (0, 0), id 0 and no object, made on first use.
// Freed by Vm_ResetState.
void VM_FreeDebuggerScratch();
// No hooks, off, no step, no scratch instance (engine reset).
void VM_ResetDebuggerState();

}  // namespace kv
