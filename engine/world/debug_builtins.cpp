// show_debug_message, show_debug_overlay, debug_event, debug_get_callstack.
#include "engine/world/debug_builtins.h"

#include <cstring>
#include <string>

#include "engine/core/args.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/memory.h"
#include "engine/core/runtime_helpers.h"
#include "engine/world/game_builtins.h"

namespace kv {
namespace {

constexpr size_t kLineLimit = 1024;
constexpr size_t kPieceLength = 1023;
constexpr int kMaxCallStackFrames = 100000;  // bounds the walk of a damaged frame list

void TagWhenWanted(const char* text) {
  const ControlServices& c = World_ControlServices();
  if (c.addDebuggerTag && c.debuggerTagsWanted && c.debuggerTagsWanted()) c.addDebuggerTag(1, text);
}

bool Starts(const char* text, const char* fixed, size_t count) { return std::strncmp(text, fixed, count) == 0; }

}  // namespace

DebugEventSwitches& Debug_EventSwitches() {
  static DebugEventSwitches switches;
  return switches;
}

uint32_t& Debug_DisplayFlags() {
  static uint32_t flags = 0;
  return flags;
}

void ShowDebugMessage(const RValue* value) {
  std::string text;
  if (value && KindOf(value) == KIND_STRING) {
    const char* own = StringValueText(value);
    if (own) text = own;
  } else if (value) {
    char* made = ValueToText(value);
    if (made) {
      text = made;
      Code_MemFree(made);
    }
  }
  const size_t n = text.size();
  tagIConsole& console = DebugConsole();
  if (n <= kLineLimit) {
    console.Output("%s\n", text.c_str());
  } else {
    const size_t pieces = (n - 1) / kLineLimit;
    for (size_t p = 0; p < pieces; ++p) {
      console.Output("%s", text.substr(p * kPieceLength, kPieceLength).c_str());
    }
    console.Output("%s\n", text.substr(pieces * kPieceLength).c_str());
  }
  TagWhenWanted(text.c_str());
}

void Debug_Event(const char* text) {
  if (!text) text = "";
  EventTrace_Log("%s", text);
  DebugEventSwitches& s = Debug_EventSwitches();
  if (Starts(text, "DumpMemory", 6)) {
    MemDumpTotal();
  } else if (Starts(text, "VMTraceOn", 9)) {
    s.bytecodeTrace = true;
  } else if (Starts(text, "VMTraceOff", 10)) {
    s.bytecodeTrace = false;
  } else if (Starts(text, "VMBadRefsIgnore", 15)) {
    s.badRefsIgnore = true;
  } else if (Starts(text, "VMBadRefsCrash", 14)) {
    s.badRefsIgnore = false;
  } else if (Starts(text, "MultithreadGCOn", 15)) {
    s.multithreadedGC = true;
  } else if (Starts(text, "MultithreadGCOff", 15)) {
    s.multithreadedGC = false;
  }
  // "SaveGif" and anything else: nothing more.
  TagWhenWanted(text);
}

KV_BUILTIN(F_ShowDebugMessage) { ShowDebugMessage(&args[0]); }

KV_BUILTIN(F_ShowDebugOverlay) {
  if (ArgToBool(args, 0)) {
    Debug_DisplayFlags() |= kDebugOverlayFlag;
  } else {
    Debug_DisplayFlags() &= ~kDebugOverlayFlag;
  }
}

KV_BUILTIN(F_DebugEvent) { Debug_Event(ArgToString(args, 0)); }

KV_BUILTIN(F_DebugGetCallstack) {
  result.arr = CreateArrayRecord(&result);
  result.flags = 0;
  result.kind = KIND_ARRAY;
  int index = 0;
  for (const ScriptFrame* f = ScriptFrameHead(); f && index < kMaxCallStackFrames; f = f->previous, ++index) {
    const std::string entry = std::string(f->name ? f->name : "") + ":" + std::to_string(f->line);
    RValue text;
    MakeString(&text, entry.c_str());
    ArraySetElement(&result, &text, index);
    FreeValue(&text);
  }
}

}  // namespace kv
