// The bytecode interpreter: runs the bytecode of code objects (archives
// whose code entries carry instructions) against a self and an other
// instance.
//
//   VMBuffer* b = VMBuffer_Create(bytes, size, /*copy=*/true, locals, argWord);
//   code->vmBuffer = b;                     // CCode frees it through the hooks
//   VM_Execute(code, self, other, &result, nullptr, argc, args);
//
// Stack design (64-bit): every stack item is one 16-byte cell holding a
// complete value (RValue): doubles, int64 and pointers (strings, arrays,
// objects) use the cell's 8-byte payload, so nothing is ever kept in 32
// bits. Beside each cell one byte records the size the item has in the
// bytecode's own layout (4 for int32, bool, float and string items, 8 for
// double and int64, 16 for values), so the byte-counted forms (dup, popz
// and the swap form of pop) address exactly the items the compiler meant.
// Because every cell is a valid value, bytecode that reads an item with the
// wrong type gets a wrong number, never a wild pointer. Call records and
// with records live in arrays beside the value stack, out of the code's
// reach. Main thread only.
#pragma once
#include <cstdint>

#include "engine/core/value.h"

namespace kv {

class CCode;
class CInstance;
class TWObjectBase;
struct VMBuffer;

// A code buffer. `copy` false: the bytes must outlive the buffer (the
// loaded archive); true: the buffer keeps its own copy. `size` is cut down
// to a multiple of 4. `argField`: argument count in bits 0-12, code flags
// in bits 13-15.
VMBuffer* VMBuffer_Create(const uint8_t* code, int size, bool copy, int localCount, int argField);
void VMBuffer_Free(VMBuffer* buffer);
int VMBuffer_Size(const VMBuffer* buffer);
const uint8_t* VMBuffer_Code(const VMBuffer* buffer);
// True when an instruction starts at byte offset `offset` (the end of the
// code does not count).
bool VMBuffer_IsInstructionStart(VMBuffer* buffer, int offset);

// Runs the code's bytecode to its end; the value left on top of the stack
// (when any) is copied into `result`. `locals` null: a new locals object.
// The args are copied (the caller keeps its own). False when the code has
// no bytecode or an error ended it.
bool VM_Execute(CCode* code, CInstance* self, CInstance* other, RValue* result, TWObjectBase* locals, int argc,
                RValue* args);

// Start-up and shutdown: clears the breakpoints and the debugger poll.
void VM_Init();
void VM_ShutdownStub();

// What the interpreter needs of the loaded archive and the runner.
struct VMEnvironment {
  // The archive's string table (push of ".s" constants by index).
  const char* const* strings = nullptr;
  int stringCount = 0;
  // The largest local count of the archive's variable chunk (0: each code's own).
  int maxLocalCount = 0;
  // The window's message pump, run once every 4096 branches (null: none).
  void (*pumpMessages)() = nullptr;
  // Collector mode (archive header flag): unset reads are not errors.
  bool collectorMode = false;
  // "VMBadRefsIgnore": reads through an undefined object give undefined and
  // stores to one are dropped, without an error.
  bool badRefsIgnore = false;
  // A watchdog for untrusted code (0: none): after this many branches the
  // running code ends with "Branch limit reached in <code name>". Checked
  // when the message pump is due, so it costs nothing per branch.
  uint64_t branchLimit = 0;
  // "-trace": prints "script = %s" and "script call = %s".
  bool trace = false;
};
void VM_SetEnvironment(const VMEnvironment& environment);
const VMEnvironment& VM_Environment();

// The name of the code running now (its locals lists are looked up by
// it), or null when no bytecode runs.
const char* VM_RunningCodeName();

// Diagnostics for tests and the debugger.
int VM_FrameDepth();              // nested VM_Execute calls running now
uint64_t VM_MessagePumpCount();   // pumps run by branches since start
void VM_ResetCounters();          // branch counter and pump count to 0

// Limits: a call chain whose value stack would pass this many cells, or
// more than this many nested VM_Execute calls, ends with "Stack overflow
// detected - <code name>".
constexpr int kVMMaxStackCells = 1 << 22;
constexpr int kVMMaxNesting = 256;

}  // namespace kv
