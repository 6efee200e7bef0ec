// The breakpoint table of the interpreter: up to 255 breakpoints, each on
// one instruction of one code buffer, with an optional condition that the
// debugger service evaluates. Inserting the breakpoints replaces their
// instructions with the break word (0xFFFF0000) in the buffer's decoded
// table; restoring puts the saved words back. Main thread only.
#pragma once
#include <cstdint>
#include <vector>

namespace kv {

struct VMBuffer;

constexpr int kBreakpointEntries = 256;
constexpr int kBreakpointSettable = 255;
constexpr uint32_t kBreakWord = 0xFFFF0000u;
constexpr uint32_t kStepStopWord = 0xFF0F0000u;

struct Breakpoint {
  uint32_t savedWord = 0;
  VMBuffer* buffer = nullptr;  // null: a free entry
  int offset = -1;             // byte offset of the instruction
  std::vector<uint8_t> condition;  // the entry's own copy (empty: none)
};

// Nothing when the place already has an entry or none of the 255 is free;
// takes the word currently there and a copy of the condition bytes. Does
// not insert the break word.
void Breakpoint_Add(VMBuffer* buffer, int offset, int conditionLength, const uint8_t* condition);
Breakpoint* Breakpoint_Find(VMBuffer* buffer, int offset);
void Breakpoint_Remove(VMBuffer* buffer, int offset);
void Breakpoint_ClearAll();
// Frees every entry of a code buffer that is going away.
void Breakpoint_ForgetBuffer(const VMBuffer* buffer);
int Breakpoint_Count();
void Breakpoints_Insert();
void Breakpoints_Restore();  // from the last entry to the first

// The word a break word replaced at that place; false when none.
bool Breakpoint_SavedWord(VMBuffer* buffer, int offset, uint32_t* word);

// The debugger's pause request: called when a break word is reached (the
// condition, when there is one, is the hook's to evaluate). Null: the
// pause flag is only set.
using BreakpointPauseHook = void (*)(const Breakpoint* entry);
void Breakpoint_SetPauseHook(BreakpointPauseHook hook);
void Breakpoint_Hit(VMBuffer* buffer, int offset);
bool& Breakpoint_PauseRequested();

}  // namespace kv
