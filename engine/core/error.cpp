#include "engine/core/error.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/error_report.h"

namespace kv {

namespace {

ScriptFrame* g_frameHead = nullptr;
bool g_catch = false;
bool g_pending = false;
bool g_startedByGameChange = false;
FatalErrorHook g_fatalHook = nullptr;

constexpr size_t kMessageBytes = 1024;

// Formats into the 1024-byte message buffer. A longer message is cut at
// the last whole UTF-8 character that fits.
void FormatMessage(char (&out)[kMessageBytes], const char* format, va_list args) {
  if (format == nullptr) {
    out[0] = '\0';
    return;
  }
  const int n = std::vsnprintf(out, kMessageBytes, format, args);
  if (n < 0) {
    out[0] = '\0';
    return;
  }
  if (static_cast<size_t>(n) >= kMessageBytes) {
    size_t end = kMessageBytes - 1;
    // Step back over continuation bytes, then drop the lead byte whose
    // sequence was cut.
    size_t i = end;
    while (i > 0 && (static_cast<unsigned char>(out[i - 1]) & 0xC0) == 0x80) --i;
    if (i > 0) {
      const unsigned char lead = static_cast<unsigned char>(out[i - 1]);
      size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      if (lead >= 0xC0 && (end - (i - 1)) < need) end = i - 1;
    }
    out[end] = '\0';
  }
}

[[noreturn]] void EndProcess(int code) {
  std::fflush(nullptr);
  std::_Exit(code);
}

// Shared tail of RaiseRuntimeError and VM_Error once the message is made.
void RaiseFormatted(const char* message, int exitCode) {
  if (g_fatalHook != nullptr) {
    g_fatalHook(message, FormatCallStack());
    return;
  }
  ShowError(message, true);
  if (g_startedByGameChange) {
    RequestPendingRoomCode(-100);
    return;
  }
  EndProcess(exitCode);
}

}  // namespace

ScriptFrame*& ScriptFrameHead() { return g_frameHead; }

void ScriptFrame_Push(ScriptFrame* frame, const char* name) {
  frame->previous = g_frameHead;
  frame->name = name;
  frame->line = 0;
  frame->file = nullptr;
  g_frameHead = frame;
}

void ScriptFrame_Pop(ScriptFrame* frame) { g_frameHead = frame->previous; }

bool& ErrorCatchFlag() { return g_catch; }
bool& ErrorPendingFlag() { return g_pending; }
bool& StartedByGameChange() { return g_startedByGameChange; }

std::string FormatCallStack() {
  std::string out;
  char line[512];
  for (const ScriptFrame* f = g_frameHead; f != nullptr; f = f->previous) {
    const char* name = f->name ? f->name : "";
    if (f->line < 0)
      std::snprintf(line, sizeof line, "called from - %s\n", name);
    else if (f->file != nullptr)
      std::snprintf(line, sizeof line, "called from - %s (line %d) in %s\n", name, f->line, f->file);
    else
      std::snprintf(line, sizeof line, "called from - %s (line %d)\n", name, f->line);
    out += line;
  }
  return out;
}

void RaiseRuntimeError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  RaiseRuntimeErrorV(format, args);
  va_end(args);
}

void RaiseRuntimeErrorV(const char* format, va_list args) {
  g_pending = true;
  if (g_catch) return;
  char message[kMessageBytes];
  FormatMessage(message, format, args);
  // Formatting may have started a watch evaluation that catches errors.
  if (g_catch) return;
  RaiseFormatted(message, 1);
}

void VM_Error(const VMErrorFrame* frame, const char* format, ...) {
  g_pending = true;
  if (g_catch) {
    if (frame != nullptr && frame->leave != nullptr) frame->leave(frame->context);
    return;
  }
  char message[kMessageBytes];
  va_list args;
  va_start(args, format);
  FormatMessage(message, format, args);
  va_end(args);
  if (g_catch) return;
  RaiseFormatted(message, -1);
}

const char* ObjectCreationSiteName() {
  const ScriptFrame* f = g_frameHead;
  while (f != nullptr && f->previous != nullptr) f = f->previous;
  return "";
}

void SetFatalErrorHook(FatalErrorHook hook) { g_fatalHook = hook; }
FatalErrorHook GetFatalErrorHook() { return g_fatalHook; }

void ThrowScriptErrorHook(const std::string& message, const std::string& callStack) {
  throw ScriptError(message, callStack);
}

}  // namespace kv
