// The interpreter's side of the remote debugger: step state, the service
// before each instruction, and expression evaluation on a scratch frame.
#include "engine/vm/vm_debugger.h"

#include "engine/core/code.h"
#include "engine/core/error.h"
#include "engine/core/object_base.h"
#include "engine/vm/vm_breakpoints.h"
#include "engine/vm/vm_internal.h"
#include "engine/world/instance.h"

namespace kv {

namespace {

struct DebuggerState {
  VMDebuggerHooks hooks;
  bool active = false;
  bool evaluating = false;
  int instructions = 0;
  VMStepState step;
  // A step stopped before this instruction: a break word there does not
  // stop a second time.
  const VMBuffer* stoppedBuffer = nullptr;
  int stoppedOffset = -1;
  CInstance* scratch = nullptr;
};

DebuggerState& State() {
  static DebuggerState state;
  return state;
}

// The place the step logic compares: the code and the instruction about to
// run (f->pc).
int OffsetAt(const VMFrame* f) {
  return f->instrs[f->pc < f->instrCount ? f->pc : f->instrCount].offset;
}

bool StepStops(const VMStepState& s, const VMFrame* f) {
  const int line = OffsetAt(f);
  if (f->buffer == s.code && line == s.line) return false;
  if (s.mode == 0) return true;
  const int depth = VM_CallDepth();
  if (s.mode == 2) return depth <= s.depth && f->buffer != s.code;
  return depth <= s.depth;
}

}  // namespace

const std::vector<std::string>* g_vmDebugStrings = nullptr;

void VM_SetDebuggerHooks(const VMDebuggerHooks& hooks) { State().hooks = hooks; }
const VMDebuggerHooks& VM_DebuggerHooks() { return State().hooks; }
void VM_SetDebuggerActive(bool active) { State().active = active; }
bool VM_DebuggerActive() { return State().active; }
VMStepState& VM_StepState() { return State().step; }
bool VM_DebuggerEvaluating() { return State().evaluating; }

int VM_CallDepth() {
  int depth = 0;
  for (const VMFrame* f = VM_CurrentFrame; f != nullptr; f = f->parent) depth += f->callDepth + 1;
  return depth;
}

void VM_BeginStep(int mode) {
  VMStepState& s = State().step;
  const VMFrame* f = VM_CurrentFrame;
  if (f != nullptr) {
    s.line = OffsetAt(f);
    s.code = f->buffer;
    s.depth = VM_CallDepth();
  } else {
    s.line = -1;
    s.code = nullptr;
    s.depth = 0;
  }
  s.mode = mode;
}

void VM_ClearStepPlace() {
  State().step.line = -1;
  State().step.code = nullptr;
}

void VM_DebugBeforeInstruction(VMFrame* f) {
  DebuggerState& d = State();
  if (d.evaluating) return;
  d.stoppedBuffer = nullptr;  // the instruction a step stopped before has run
  const VMDebuggerHooks& h = d.hooks;
  if (h.paused == nullptr || !h.paused()) {
    if (++d.instructions > kVMDebugInstructionBatch) {
      d.instructions = 0;
      if (h.tick != nullptr && h.now != nullptr && h.lastServiceTime != nullptr &&
          h.now() - h.lastServiceTime() > kVMDebugServiceMicroseconds) {
        h.tick();
      }
    }
  }
  VMStepState& s = d.step;
  if (s.mode < 0 || f->pc >= f->instrCount || !StepStops(s, f)) return;
  s.mode = -1;
  d.stoppedBuffer = f->buffer;
  d.stoppedOffset = f->instrs[f->pc].offset;
  if (h.breakHere != nullptr) h.breakHere(nullptr);
}

bool VM_DebugTakeStopMark(const VMBuffer* buffer, int offset) {
  DebuggerState& d = State();
  const bool same = d.stoppedBuffer == buffer && d.stoppedOffset == offset;
  d.stoppedBuffer = nullptr;
  d.stoppedOffset = -1;
  return same;
}

bool VM_EvaluateForDebugger(const uint8_t* code, int size, const std::vector<std::string>& strings,
                            RValue* result) {
  DebuggerState& d = State();
  FreeValue(result);
  MakeUndefined(result);
  if (code == nullptr || size < 4 || d.evaluating) return false;
  VMFrame* current = VM_CurrentFrame;
  CInstance* self = current != nullptr ? current->self : nullptr;
  CInstance* other = current != nullptr ? current->other : nullptr;
  if (current == nullptr) {
    if (d.scratch == nullptr) d.scratch = new CInstance(0, 0, 0, 0, false);
    self = other = d.scratch;
  }
  TWObjectBase* ownLocals = nullptr;
  TWObjectBase* locals = current != nullptr ? current->locals : nullptr;
  if (locals == nullptr) locals = ownLocals = VM_NewLocals(VM_Environment().maxLocalCount);

  // The scratch code object; its buffer and the own locals go with it.
  struct Watch {
    CCode code{-1, 0};
    TWObjectBase* ownLocals = nullptr;
    ~Watch() {
      if (code.vmBuffer != nullptr) VMBuffer_Free(code.vmBuffer);
      code.vmBuffer = nullptr;
      if (ownLocals != nullptr) FreeObjectBase(ownLocals);
    }
  } scratchCode;
  CCode& watch = scratchCode.code;
  scratchCode.ownLocals = ownLocals;
  if (watch.vmBuffer != nullptr) VMBuffer_Free(watch.vmBuffer);
  watch.vmBuffer = VMBuffer_Create(code, size, true, 0, 0);
  watch.name = "watch";

  // Everything the evaluation changes comes back, also when an exception
  // leaves the interpreter.
  struct Restore {
    DebuggerState& d;
    int mode = d.step.mode;
    bool catchFlag = ErrorCatchFlag();
    bool pending = ErrorPendingFlag();
    const std::vector<std::string>* strings = g_vmDebugStrings;
    uint64_t branchLimit = g_vmEnv.branchLimit;
    ~Restore() {
      g_vmEnv.branchLimit = branchLimit;
      ErrorCatchFlag() = catchFlag;
      ErrorPendingFlag() = pending;
      g_vmDebugStrings = strings;
      d.evaluating = false;
      d.step.mode = mode;
    }
  };
  bool failed = true;
  {
    Restore restore{d};
    d.step.mode = -1;
    d.evaluating = true;
    g_vmDebugStrings = &strings;
    // An expression that never ends fails instead of holding the game.
    const uint64_t limit = g_vmBranches + kVMDebugEvaluationBranches;
    if (g_vmEnv.branchLimit == 0 || g_vmEnv.branchLimit > limit) g_vmEnv.branchLimit = limit;
    ErrorCatchFlag() = true;
    ErrorPendingFlag() = false;
    const bool ok = VM_Execute(&watch, self, other, result, locals, 0, nullptr);
    failed = !ok || ErrorPendingFlag();
  }  return !failed;
}

void VM_FreeDebuggerScratch() {
  DebuggerState& d = State();
  delete d.scratch;
  d.scratch = nullptr;
}

void VM_ResetDebuggerState() {
  VM_FreeDebuggerScratch();
  DebuggerState& d = State();
  d = DebuggerState();
  g_vmDebugStrings = nullptr;
}

}  // namespace kv
