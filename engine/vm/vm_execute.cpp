// VM_Execute, the dispatch loop, the value stack and its pool, returns from
// bytecode calls, stack growth and the interpreter's error path.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/memory.h"
#include "engine/core/object_base.h"
#include "engine/vm/vm_breakpoints.h"
#include "engine/vm/vm_debugger.h"
#include "engine/vm/vm_internal.h"

namespace kv {

VMFrame* VM_CurrentFrame = nullptr;
VMEnvironment g_vmEnv;
RValue* VM_Arguments = nullptr;
int VM_ArgumentCount = 0;

namespace {

constexpr int kStackCells = 2048;        // 32 KB of cells per VM_Execute
constexpr int kStackGrowthCells = 1024;  // 16 KB more when fewer than 64 cells remain
constexpr int kGrowWhenBelow = 64;

int g_nesting = 0;
VMStack* g_freeStacks = nullptr;

VMStack* TakeStack() {
  VMStack* s = g_freeStacks;
  if (s != nullptr) {
    g_freeStacks = s->nextFree;
    s->nextFree = nullptr;
    return s;
  }
  s = new VMStack();
  s->capacity = kStackCells;
  s->cells = static_cast<RValue*>(std::malloc(sizeof(RValue) * kStackCells));
  s->sizes = static_cast<uint8_t*>(std::malloc(kStackCells));
  if (s->cells == nullptr || s->sizes == nullptr) OutOfMemoryHandler(sizeof(RValue) * kStackCells);
  return s;
}

// A grown stack is freed; a pooled one goes back to the free list.
void GiveBackStack(VMStack* s) {
  s->calls.clear();
  s->withs.clear();
  if (s->capacity != kStackCells) {
    std::free(s->cells);
    std::free(s->sizes);
    delete s;
    return;
  }
  s->nextFree = g_freeStacks;
  g_freeStacks = s;
}

void LeaveCode(void* context) {
  auto* f = static_cast<VMFrame*>(context);
  f->abort = true;
  f->pc = f->instrCount;
}

// Ends every open with record and call level, releasing what they hold;
// then every item still on the stack. Without `release` (an error unwound
// through a handler, which may have consumed items) stack items are left.
void Unwind(VMFrame* f, RValue* sp, bool release) {
  VMStack* s = f->stack;
  while (!s->withs.empty()) {
    VMWithRecord& w = s->withs.back();
    WithEnd(&w.it, &f->self, &f->other);
    s->withs.pop_back();
  }
  while (f->callDepth > 0) sp = VM_ReturnFromCall(f, sp, false, release);
  if (release) {
    for (RValue* p = sp; p < s->End(); ++p) FreeValue(p);
  }
  f->sp = s->End();
}

// The dispatch loop. With kDebug the debugger is serviced before every
// instruction (instruction counting, steps). Handlers that end the code
// (errors, ret at depth 0) set pc to the count; calls and returns switch
// instrs, code and count.
template <bool kDebug>
RValue* RunLoop(VMFrame* f, RValue* sp) {
  for (;;) {
    while (f->pc < f->instrCount) {
      if constexpr (kDebug) {
        f->sp = sp;
        VM_DebugBeforeInstruction(f);
      }
      const VMInstr* in = f->instrs + f->pc++;
      sp = in->handler(in->word, sp, f->code + in->offset + 4, f);
      if (sp < f->limit) sp = VM_Reserve(f, sp, kVMHeadroom);
    }
    if (f->abort || f->callDepth == 0) break;
    // The code of a called script ended without ret: it returns 0.
    sp = VM_ReturnFromCall(f, sp, false);
    MakeReal(sp, 0.0);
  }
  return sp;
}

TWObjectBase* NewLocals(int count) {
  TWObjectBase* locals = AllocObjectBase(count, KIND_UNSET, true);
  locals->className = "Locals";
  locals->prototype = nullptr;
  return locals;
}

}  // namespace

std::vector<RValue>& StringConstants() {
  static std::vector<RValue> constants;
  return constants;
}

void VM_SetEnvironment(const VMEnvironment& environment) {
  // A new string table: the shared constants of the old one go.
  if (environment.strings != g_vmEnv.strings || environment.stringCount != g_vmEnv.stringCount) {
    for (RValue& v : StringConstants()) FreeValue(&v);
    StringConstants().clear();
  }
  g_vmEnv = environment;
}

const RValue* VM_StringConstant(uint32_t index, const char* text) {
  std::vector<RValue>& constants = StringConstants();
  if (index >= constants.size()) {
    RValue unset;
    MakeUnset(&unset);
    constants.resize(static_cast<size_t>(index) + 1, unset);
  }
  RValue* v = &constants[index];
  if (KindOf(v) == KIND_UNSET) MakeString(v, text);
  return v;
}
const VMEnvironment& VM_Environment() { return g_vmEnv; }
int VM_FrameDepth() { return g_nesting; }
const char* VM_RunningCodeName() { return VM_CurrentFrame != nullptr ? VM_CurrentFrame->name : nullptr; }

TWObjectBase* VM_NewLocals(int count) { return NewLocals(count); }
int VM_LocalsFor(const VMBuffer* buffer) {
  const int own = buffer != nullptr ? buffer->localCount : 0;
  return own > g_vmEnv.maxLocalCount ? own : g_vmEnv.maxLocalCount;
}

void VM_Fail(VMFrame* f, const char* format, ...) {
  char message[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  VM_Error(f != nullptr ? &f->errorFrame : nullptr, "%s", message);
  if (f != nullptr) {  // caught, or a fatal path that returned
    f->abort = true;
    f->pc = f->instrCount;
  }
}

RValue* VM_Underflow(VMFrame* f, RValue* sp) {
  VM_Fail(f, "Stack underflow in %s", f->name);
  return sp < f->floor ? sp : f->floor;
}

bool VM_JumpTo(VMFrame* f, int64_t target) {
  if (f->abort) return false;  // an error already ended the code
  const int n = f->buffer->InstructionAt(target);
  if (n < 0) {
    VM_Fail(f, "Branch to offset %lld does not start an instruction in %s", static_cast<long long>(target), f->name);
    return false;
  }
  f->pc = n;
  return true;
}

RValue* VM_Reserve(VMFrame* f, RValue* sp, int64_t n) {
  VMStack* s = f->stack;
  if (sp - s->cells >= n + kGrowWhenBelow) return sp;
  const int64_t used = s->End() - sp;
  int64_t capacity = s->capacity;
  // Doubling (at least 1024 cells more) keeps deep stacks from being copied
  // once per 1024 cells.
  while (capacity - used < n + kGrowWhenBelow) capacity = std::max<int64_t>(capacity + kStackGrowthCells, capacity * 2);
  if (capacity > kVMMaxStackCells) capacity = std::max<int64_t>(kVMMaxStackCells, used + n + kGrowWhenBelow);
  if (capacity > kVMMaxStackCells) {
    VM_Fail(f, "Stack overflow detected - %s", f->name);
    return sp;
  }
  auto* cells = static_cast<RValue*>(std::malloc(sizeof(RValue) * static_cast<size_t>(capacity)));
  auto* sizes = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(capacity)));
  if (cells == nullptr || sizes == nullptr) OutOfMemoryHandler(sizeof(RValue) * static_cast<size_t>(capacity));
  const int64_t shift = capacity - s->capacity;
  std::memcpy(cells + shift + (sp - s->cells), sp, sizeof(RValue) * static_cast<size_t>(used));
  std::memcpy(sizes + shift + (sp - s->cells), s->sizes + (sp - s->cells), static_cast<size_t>(used));
  auto move = [&](RValue* p) { return p == nullptr ? nullptr : cells + shift + (p - s->cells); };
  RValue* newSp = move(sp);
  f->floor = move(f->floor);
  f->bottom = move(f->bottom);
  f->args = move(f->args);
  if (VM_CurrentFrame == f && VM_Arguments != nullptr) VM_Arguments = move(VM_Arguments);
  if (s->capacity == kStackCells) {
    // The pooled block goes back to the pool; this frame keeps the grown one.
    auto* pooled = new VMStack();
    pooled->cells = s->cells;
    pooled->sizes = s->sizes;
    pooled->capacity = s->capacity;
    pooled->nextFree = g_freeStacks;
    g_freeStacks = pooled;
  } else {
    std::free(s->cells);
    std::free(s->sizes);
  }
  s->cells = cells;
  s->sizes = sizes;
  s->capacity = static_cast<int>(capacity);
  f->limit = cells + kVMHeadroom + kGrowWhenBelow;
  f->sp = newSp;
  return newSp;
}

// Pops one call level: frees the callee's locals (unless given), releases
// its arguments, restores the caller. With `withValue` the top item is the
// returned value and takes the place of the arguments; otherwise nothing is
// left. Returns the new stack pointer.
RValue* VM_ReturnFromCall(VMFrame* f, RValue* sp, bool withValue, bool releaseItems) {
  VMStack* s = f->stack;
  if (s->calls.empty()) return sp;
  const VMCallRecord r = s->calls.back();
  s->calls.pop_back();
  --f->callDepth;
  RValue* end = s->End();
  RValue* args = end - r.argsFromEnd;
  RValue value;
  MakeUndefined(&value);
  if (withValue && sp < f->floor) {
    value = *sp;  // the reference moves
    ++sp;
  }
  // Items the callee left behind, then its with records.
  if (releaseItems) {
    for (RValue* p = sp; p < args; ++p) FreeValue(p);
  }
  while (s->withs.size() > r.withDepth) {
    WithEnd(&s->withs.back().it, &f->self, &f->other);
    s->withs.pop_back();
  }
  if (!f->localsGiven && f->locals != nullptr) FreeObjectBase(f->locals);
  for (int i = 0; i < r.argc; ++i) FreeValue(&args[i]);
  f->self = r.savedSelf;
  f->other = r.savedOther;
  f->locals = r.savedLocals;
  f->localsGiven = r.savedLocalsGiven;
  f->buffer = r.savedBuffer;
  f->ccode = r.savedCode;
  f->code = r.savedBuffer->code;
  f->instrs = r.savedBuffer->instrs;
  f->instrCount = r.savedBuffer->instrCount;
  f->name = (r.savedCode != nullptr && r.savedCode->name != nullptr) ? r.savedCode->name : "";
  f->scriptFrame.name = f->name;
  f->pc = r.savedPc;
  f->current = r.savedCurrent;
  f->floor = end - r.savedFloorFromEnd;
  VM_Arguments = end - r.savedArgsFromEnd;
  VM_ArgumentCount = r.savedArgCount;
  // The result takes the slot where the arguments ended.
  RValue* slot = args + r.argc - 1;
  *slot = value;
  SetSize(f, slot, 16);
  return slot;
}



bool VM_Execute(CCode* code, CInstance* self, CInstance* other, RValue* result, TWObjectBase* locals, int argc,
                RValue* args) {
  if (code == nullptr || code->vmBuffer == nullptr) return false;
  const char* name = code->name != nullptr ? code->name : "";
  if (g_nesting >= kVMMaxNesting) {
    VM_Fail(VM_CurrentFrame, "Stack overflow detected - %s", name);
    return false;
  }
  if (g_vmEnv.trace) RuntimeConsole().Output("script = %s\n", name);
  VMBuffer* buffer = code->vmBuffer;
  buffer->BuildHandlerTable();
  if (argc < 0 || args == nullptr) argc = 0;

  VMFrame frame;
  VMFrame* f = &frame;
  f->stack = TakeStack();
  if (argc + kGrowWhenBelow + kVMHeadroom > f->stack->capacity) {
    f->sp = f->floor = f->bottom = f->stack->End();
    VM_Reserve(f, f->stack->End(), argc + kVMHeadroom);
  }
  VMStack* s = f->stack;
  RValue* end = s->End();
  RValue* argStart = end - argc;
  for (int i = 0; i < argc; ++i) {
    CopyValue(&argStart[i], &args[i]);
    SetSize(f, &argStart[i], 16);
  }
  const int savedArgCount = VM_ArgumentCount;
  RValue* const savedArguments = VM_Arguments;
  VM_Arguments = argStart;
  VM_ArgumentCount = argc;
  f->args = argStart;
  f->argCount = argc;
  f->sp = f->floor = f->bottom = argStart;
  f->self = self;
  f->other = other;
  f->ccode = code;
  f->buffer = buffer;
  f->code = buffer->code;
  f->instrs = buffer->instrs;
  f->instrCount = buffer->instrCount;
  f->name = name;
  f->errorFrame.leave = LeaveCode;
  f->errorFrame.context = f;
  f->parent = VM_CurrentFrame;
  if (f->parent != nullptr) f->parent->child = f;
  VM_CurrentFrame = f;
  ++g_nesting;
  ScriptFrame_Push(&f->scriptFrame, f->name);
  f->scriptFrame.line = -1;

  const int flags = (buffer->argField >> 13) & 7;
  if (locals != nullptr) {
    f->locals = locals;
    f->localsGiven = true;
  } else if ((flags & 4) == 0) {
    f->locals = NewLocals(VM_LocalsFor(buffer));
  } else {
    f->localsGiven = true;
  }

  auto finish = [&](RValue* sp, bool release) {
    Unwind(f, sp, release);
    ScriptFrame_Pop(&f->scriptFrame);
    --g_nesting;
    VM_CurrentFrame = f->parent;
    if (f->parent != nullptr) f->parent->child = nullptr;
    VM_Arguments = savedArguments;
    VM_ArgumentCount = savedArgCount;
    if (!f->localsGiven && f->locals != nullptr) FreeObjectBase(f->locals);
    f->locals = nullptr;
    GiveBackStack(f->stack);
  };

  RValue* sp = f->sp;
  f->limit = f->stack->cells + kVMHeadroom + kGrowWhenBelow;
  try {
    sp = VM_DebuggerActive() ? RunLoop<true>(f, sp) : RunLoop<false>(f, sp);
  } catch (...) {
    finish(f->sp, false);
    throw;
  }
  const bool ok = !f->abort;
  if (!f->abort && result != nullptr && sp < f->bottom) {
    FreeValue(result);
    *result = *sp;  // the reference moves out of the stack
    MakeUndefined(sp);
  }
  finish(sp, true);
  return ok;
}

void VM_Init() {
  VM_ResetCounters();
  Breakpoint_ClearAll();
}
void VM_ShutdownStub() {}

}  // namespace kv
