#include "engine/vm/vm_breakpoints.h"

#include "engine/vm/vm_internal.h"

namespace kv {

namespace {

Breakpoint g_table[kBreakpointEntries];
BreakpointPauseHook g_pauseHook = nullptr;
bool g_pause = false;

// Writes `word` over the decoded instruction at the entry's place.
void WriteWord(const Breakpoint& b, uint32_t word) {
  VMBuffer* buffer = b.buffer;
  buffer->BuildHandlerTable();
  buffer->Unfuse();  // a fused run must not step over a break word
  const int n = buffer->InstructionAt(b.offset);
  if (n < 0 || n >= buffer->instrCount) return;
  VMInstr& in = buffer->instrs[n];
  in.word = word;
  in.handler = VM_SpecialHandler(word, buffer->code + b.offset + 4);
}

uint32_t CurrentWord(VMBuffer* buffer, int offset) {
  buffer->BuildHandlerTable();
  buffer->Unfuse();
  const int n = buffer->InstructionAt(offset);
  return n >= 0 && n < buffer->instrCount ? buffer->instrs[n].word : 0;
}

}  // namespace

void Breakpoint_Add(VMBuffer* buffer, int offset, int conditionLength, const uint8_t* condition) {
  if (buffer == nullptr) return;
  if (Breakpoint_Find(buffer, offset) != nullptr) return;
  for (int i = 0; i < kBreakpointSettable; ++i) {
    Breakpoint& b = g_table[i];
    if (b.buffer != nullptr) continue;
    b.buffer = buffer;
    b.offset = offset;
    if (condition != nullptr && conditionLength > 0) b.condition.assign(condition, condition + conditionLength);
    b.savedWord = CurrentWord(buffer, offset);
    return;
  }
}

Breakpoint* Breakpoint_Find(VMBuffer* buffer, int offset) {
  for (int i = 0; i < kBreakpointSettable; ++i) {
    if (g_table[i].buffer == buffer && g_table[i].offset == offset && buffer != nullptr) return &g_table[i];
  }
  return nullptr;
}

void Breakpoint_Remove(VMBuffer* buffer, int offset) {
  if (Breakpoint* b = Breakpoint_Find(buffer, offset)) *b = Breakpoint();
}

void Breakpoint_ClearAll() {
  for (Breakpoint& b : g_table) b = Breakpoint();
}

void Breakpoint_ForgetBuffer(const VMBuffer* buffer) {
  if (buffer == nullptr) return;
  for (Breakpoint& b : g_table) {
    if (b.buffer == buffer) b = Breakpoint();
  }
}

int Breakpoint_Count() {
  int n = 0;
  for (const Breakpoint& b : g_table) n += b.buffer != nullptr ? 1 : 0;
  return n;
}

void Breakpoints_Insert() {
  for (const Breakpoint& b : g_table) {
    if (b.buffer != nullptr) WriteWord(b, kBreakWord);
  }
}

void Breakpoints_Restore() {
  for (int i = kBreakpointEntries - 1; i >= 0; --i) {
    if (g_table[i].buffer != nullptr) WriteWord(g_table[i], g_table[i].savedWord);
  }
}

bool Breakpoint_SavedWord(VMBuffer* buffer, int offset, uint32_t* word) {
  const Breakpoint* b = Breakpoint_Find(buffer, offset);
  if (b == nullptr) return false;
  *word = b->savedWord;
  return true;
}

void Breakpoint_SetPauseHook(BreakpointPauseHook hook) { g_pauseHook = hook; }
bool& Breakpoint_PauseRequested() { return g_pause; }

void Breakpoint_Hit(VMBuffer* buffer, int offset) {
  g_pause = true;
  if (g_pauseHook != nullptr) g_pauseHook(Breakpoint_Find(buffer, offset));
}

}  // namespace kv
