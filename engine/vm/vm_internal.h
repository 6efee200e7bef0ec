// The interpreter's inner records: code buffers with their decoded
// instruction tables, the value stack, call and with records, frames and
// the helpers every handler uses. Only engine/vm includes this.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/value.h"
#include "engine/vm/vm.h"
#include "engine/vm/vm_format.h"
#include "engine/world/with_iteration.h"

namespace kv {

struct VMFrame;

// handler(word, stack pointer, operand pointer, frame) -> new stack pointer.
using VMHandler = RValue* (*)(uint32_t word, RValue* sp, const uint8_t* operand, VMFrame* f);

struct VMInstr {
  VMHandler handler;
  uint32_t word;
  int32_t offset;  // byte offset of the word
};

// An operand source of a fused run: a local slot, an argument or a constant.
struct VMFusedSrc {
  uint8_t kind = 0;
  int32_t index = 0;
  double k = 0;
};

// What a fused handler at an instruction needs (vm_fused.cpp).
struct VMFused {
  VMHandler original = nullptr;  // the instruction's own handler
  uint32_t word = 0;             // and its word (the fused entry's word is its number)
  VMFusedSrc a, b;               // left and right operands
  int32_t store = -1;            // the local slot stored into, or -1
  int32_t target = 0;            // the branch's instruction number
  uint8_t op = 0;                // operator slot, or comparison kind
  uint8_t size = 16;             // item size of a pushed result
  bool branchIfTrue = false;
};

struct VMBuffer {
  ~VMBuffer();
  int size = 0;
  int localCount = 0;
  int argField = 0;
  const uint8_t* code = nullptr;
  bool ownsCode = false;
  // Decoded on first use: instrs[0..instrCount) plus an end entry whose
  // offset is the code's end; instructionIndex[word] is the number of the
  // instruction starting at that word, -1 inside an instruction.
  VMInstr* instrs = nullptr;
  int instrCount = 0;
  int32_t* instructionIndex = nullptr;
  int codeEnd = 0;  // bytes covered by whole instructions

  VMFused* fused = nullptr;  // per instruction, when any run was fused

  void BuildHandlerTable();
  void Fuse();
  void Unfuse();  // back to one handler per instruction (breakpoints)
  // The instruction number at byte offset `offset`, or -1 when no
  // instruction starts there (the end counts as one).
  int InstructionAt(int64_t offset) const;
};

struct VMCallRecord {
  int savedPc;                  // the caller's next instruction
  int savedCurrent;
  int savedArgCount;            // caller's VM_ArgumentCount
  int64_t savedArgsFromEnd;     // caller's VM_Arguments, cells from the stack's end
  int64_t savedFloorFromEnd;
  CInstance* savedSelf;
  CInstance* savedOther;
  VMBuffer* savedBuffer;
  CCode* savedCode;
  TWObjectBase* savedLocals;
  bool savedLocalsGiven;
  int64_t argsFromEnd;          // the callee's arguments
  int argc;
  size_t withDepth;             // with records open when the call began
};

struct VMWithRecord {
  WithIterator it;
  int callDepth;
};

struct VMStack {
  RValue* cells = nullptr;
  uint8_t* sizes = nullptr;  // item size in the bytecode layout, per cell
  int capacity = 0;
  std::vector<VMCallRecord> calls;
  std::vector<VMWithRecord> withs;
  VMStack* nextFree = nullptr;
  RValue* End() const { return cells + capacity; }
};

struct VMFrame {
  VMFrame* child = nullptr;
  VMFrame* parent = nullptr;
  VMStack* stack = nullptr;
  bool localsGiven = false;
  TWObjectBase* locals = nullptr;
  CInstance* self = nullptr;
  CInstance* other = nullptr;
  RValue* args = nullptr;  // VM_Execute's own arguments
  int argCount = 0;
  CCode* ccode = nullptr;
  VMBuffer* buffer = nullptr;
  const uint8_t* code = nullptr;
  const char* name = "";
  const VMInstr* instrs = nullptr;
  int instrCount = 0;
  int pc = 0;        // number of the next instruction
  int current = 0;   // number of the instruction being executed (kept by calls, for the debugger)
  int callDepth = 0;
  RValue* sp = nullptr;     // kept up to date before each handler
  RValue* floor = nullptr;  // the running call level's items end here
  RValue* bottom = nullptr; // VM_Execute's items end here (its arguments above)
  RValue* limit = nullptr;  // below this the stack grows before the next instruction
  bool abort = false;       // an error ended the code
  VMErrorFrame errorFrame;
  ScriptFrame scriptFrame;

  int Position(int instruction) const { return instrs[instruction].offset; }
  // The byte offset of the instruction whose operand pointer is given.
  int OffsetOf(const uint8_t* operand) const { return static_cast<int>(operand - code) - 4; }
};

// Globals (main thread only).
extern VMEnvironment g_vmEnv;
extern VMFrame* VM_CurrentFrame;
extern RValue* VM_Arguments;
extern int VM_ArgumentCount;

// The debugger (vm_debugger.cpp): the service before each instruction while
// a debug server exists; the mark a completed step leaves on the
// instruction it stopped before (true once when the break word there is
// that instruction); the expression's own string table while one is
// evaluated (push of type 7), null otherwise.
void VM_DebugBeforeInstruction(VMFrame* f);
bool VM_DebugTakeStopMark(const VMBuffer* buffer, int offset);
extern const std::vector<std::string>* g_vmDebugStrings;

// ---------------------------------------------------------------------------
// Cell helpers. The stack grows towards lower addresses: sp[0] is the top.

inline void SetSize(VMFrame* f, RValue* cell, uint8_t size) { f->stack->sizes[cell - f->stack->cells] = size; }
inline uint8_t SizeOf(VMFrame* f, const RValue* cell) { return f->stack->sizes[cell - f->stack->cells]; }

// Room for n items below sp (pushes). The loop keeps kVMHeadroom cells free
// before every instruction; larger pushes call VM_Reserve.
constexpr int kVMHeadroom = 8;
RValue* VM_Reserve(VMFrame* f, RValue* sp, int64_t n);
// n items above sp belong to the running call level (pops).
inline bool Has(VMFrame* f, const RValue* sp, int64_t n) { return n <= f->floor - sp; }
// Raised when bytecode takes more items than the level holds; returns sp
// clamped to the floor.
RValue* VM_Underflow(VMFrame* f, RValue* sp);

// Typed reads that consume a cell (a reference the cell holds is dropped).
inline void Consume(RValue* cell) {
  if (NeedsRelease(cell)) ReleaseValue(cell);
}
inline int32_t TakeInt(RValue* cell) {
  const int32_t v = cell->i32;
  Consume(cell);
  return v;
}

// The 8-bit item sizes of the static types.
inline uint8_t ItemSize(int type) {
  const int s = VM_TypeStackSize(type);
  return static_cast<uint8_t>(s == 0 ? 16 : s);
}

// Errors. VM_Fail formats the message, raises it through VM_Error and, when
// errors are caught, ends the code (f->abort).
[[gnu::format(printf, 2, 3)]] void VM_Fail(VMFrame* f, const char* format, ...);

// Branch to byte offset `target`; false (and an error) when no instruction
// starts there.
bool VM_JumpTo(VMFrame* f, int64_t target);

// Counts a branch: every 4096 branches the message pump runs (and the
// branch limit is checked).
extern uint64_t g_vmBranches;
void VM_BranchPump(VMFrame* f);
inline void VM_CountBranch(VMFrame* f) {
  if ((++g_vmBranches & 4095u) == 0) VM_BranchPump(f);
}

// Calls and returns.
RValue* VM_CallScriptNumber(VMFrame* f, RValue* sp, int scriptNumber, int argc);
// Enters `code` with the argc arguments at sp. `locals` null: a new locals
// object (or none, by the code's flags); given: used, and freed on return
// when `freeLocals`.
RValue* VM_CallScriptCode(VMFrame* f, RValue* sp, CCode* code, int argc, TWObjectBase* locals, bool freeLocals);
RValue* VM_ReturnFromCall(VMFrame* f, RValue* sp, bool withValue, bool releaseItems = true);
TWObjectBase* VM_NewLocals(int count);
int VM_LocalsFor(const VMBuffer* buffer);
void VM_CallBuiltin(VMFrame* f, RValue* args, int argc, int id, RValue* result);

// Byte-counted forms: the number of cells whose bytecode sizes cover
// `bytes` from `from` upwards (-1 when they would pass the call level's
// floor).
int64_t VM_CellsForBytes(VMFrame* f, const RValue* from, int64_t bytes);
// Moves the top `top` cells below the `next` cells under them.
void VM_RotateItems(VMFrame* f, RValue* sp, int64_t top, int64_t next);
// The swap form of pop: the top item (itemBytes) moves below the next
// `belowBytes`; then the stack pointer moves by `moveBytes`.
RValue* VM_SwapItems(VMFrame* f, RValue* sp, int itemBytes, int belowBytes, int moveBytes);
// A container key as an array index.
int32_t VM_KeyIndex(const RValue* key);

// Handler table by slot.
extern const VMHandler kVMSlotHandlers[32];
VMHandler VM_SpecialHandler(uint32_t word, const uint8_t* operand);

// Handlers of each family.
RValue* DoPush(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoPushLocal(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoPushGlobal(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoPushBuiltin(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoPushImmediate(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoPop(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoDup(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoPopNull(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* FastPopLocal(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* FastPushLocal(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* FastPushDouble(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* FastPushInt(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* FastPushArg(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* FastPushSelf(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* FastPopSelf(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* FastPushLocalIndexed(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* FastPopLocalIndexed(uint32_t, RValue*, const uint8_t*, VMFrame*);
// The shared string value of string-table entry `index` (made on first use).
const RValue* VM_StringConstant(uint32_t index, const char* text);
RValue* DoConv(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* FastConvIntToVar(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoMul(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoDiv(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoRem(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoMod(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoAdd(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoSub(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoAnd(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoOr(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoXor(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoNeg(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoNot(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoShl(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoShr(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoSet(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoBranch(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoBranchTrue(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoBranchFalse(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoCall(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* FastCallBuiltin(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* FastCallScript(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoPushEnv(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoPopEnv(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoRet(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoExit(uint32_t, RValue*, const uint8_t*, VMFrame*);
RValue* DoBreak(uint32_t, RValue*, const uint8_t*, VMFrame*);

}  // namespace kv
