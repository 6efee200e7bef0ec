// Debug output and switches: show_debug_message, show_debug_overlay,
// debug_event and debug_get_callstack, with the switches debug_event sets
// and the runner's debug display flags. Main thread only.
#pragma once
#include <cstdint>

#include "engine/core/builtin_function.h"

namespace kv {

// The process-wide switches of debug_event (read by the interpreter and
// the collector when they exist).
struct DebugEventSwitches {
  bool bytecodeTrace = false;    // "VMTraceOn" / "VMTraceOff"
  bool badRefsIgnore = false;    // "VMBadRefsIgnore" 1 / "VMBadRefsCrash" 0
  bool multithreadedGC = false;  // "MultithreadGCOn" / "MultithreadGCOff"
};
DebugEventSwitches& Debug_EventSwitches();

// The runner's debug display flags; bit 1 (value 2) shows the debug
// overlay.
constexpr uint32_t kDebugOverlayFlag = 2;
uint32_t& Debug_DisplayFlags();

// The text of a value on the debug console: a string's own text (a string
// without text prints as empty), anything else its text form. Up to 1024
// characters it is one "%s\n" line; a longer text of n characters goes out
// as (n - 1) / 1024 pieces of 1023 characters ("%s") and the rest with
// "%s\n". Also a debugger tag of kind 1 when the archive wants tags.
void ShowDebugMessage(const RValue* value);

// Writes the text to the event trace, then acts on the first fixed text
// whose leading characters match (over the stated count): "DumpMemory" (6)
// prints the memory total, "VMTraceOn" (9), "VMTraceOff" (10),
// "VMBadRefsIgnore" (15), "VMBadRefsCrash" (14), "MultithreadGCOn" (15),
// "MultithreadGCOff" (15) set the switches, "SaveGif" (7) does nothing;
// finally the text is a debugger tag when the archive wants tags.
void Debug_Event(const char* text);

KV_BUILTIN(F_ShowDebugMessage);
KV_BUILTIN(F_ShowDebugOverlay);
KV_BUILTIN(F_DebugEvent);
// An array of "<script>:<line>" texts of the script call stack, innermost
// first.
KV_BUILTIN(F_DebugGetCallstack);

}  // namespace kv
