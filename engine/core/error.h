// Run-time errors of scripts, the call-stack frames every compiled function
// keeps, and the error hook tests use to catch fatal errors.
#pragma once
#include <cstdarg>
#include <exception>
#include <string>

namespace kv {

// One frame of the game's call stack; lives on the machine stack of each
// compiled function. The head of the list is process-wide.
struct ScriptFrame {
  ScriptFrame* previous;
  const char* name;
  int line;
  const char* file;  // the source file of `line` when the code names it (compiled game code), else null
};

ScriptFrame*& ScriptFrameHead();
void ScriptFrame_Push(ScriptFrame* frame, const char* name);
void ScriptFrame_Pop(ScriptFrame* frame);

// RAII form used by compiled functions: pushes on entry, pops on every exit.
class ScopedScriptFrame {
 public:
  explicit ScopedScriptFrame(const char* name) { ScriptFrame_Push(&frame_, name); }
  ~ScopedScriptFrame() { ScriptFrame_Pop(&frame_); }
  ScopedScriptFrame(const ScopedScriptFrame&) = delete;
  ScopedScriptFrame& operator=(const ScopedScriptFrame&) = delete;
  void SetLine(int line) { frame_.line = line; }
  void SetFile(const char* file) { frame_.file = file; }
  ScriptFrame& frame() { return frame_; }

 private:
  ScriptFrame frame_;
};

// Raises a script error. Returns only when errors are being caught or the
// run was started by a game change; otherwise the error form is shown and
// the process ends (or, with a fatal-error hook installed, the hook throws).
[[gnu::format(printf, 1, 2)]] void RaiseRuntimeError(const char* format, ...);
void RaiseRuntimeErrorV(const char* format, va_list args);

// The interpreter's variant. Sets the error-pending flag first; while
// errors are caught it makes the interpreter leave its code at once (through
// `leave`) and returns; otherwise as RaiseRuntimeError, but the process ends
// with exit code -1.
struct VMErrorFrame {
  void (*leave)(void* context) = nullptr;  // jump to the end of the code, stack depth 0
  void* context = nullptr;
};
[[gnu::format(printf, 2, 3)]] void VM_Error(const VMErrorFrame* frame, const char* format, ...);

// The creation-site text recorded by new script objects when object-creation
// tracing is on: always the empty text.
const char* ObjectCreationSiteName();

// Error state.
bool& ErrorCatchFlag();       // true while errors are caught quietly
bool& ErrorPendingFlag();     // set whenever an error was raised
bool& StartedByGameChange();  // a fatal error then ends the game, not the process

// The text of the call stack, innermost first: "called from - %s (line %d)\n".
std::string FormatCallStack();

// A fatal script error as a C++ exception (thrown only by the test hook).
class ScriptError : public std::exception {
 public:
  ScriptError(std::string message, std::string callStack)
      : message_(std::move(message)), callStack_(std::move(callStack)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const { return message_; }
  const std::string& callStack() const { return callStack_; }

 private:
  std::string message_;
  std::string callStack_;
};

// When set, a fatal run-time error calls this hook (with the message and
// the call-stack text) instead of showing the error form and exiting.
// Test harnesses install a hook that throws ScriptError.
using FatalErrorHook = void (*)(const std::string& message, const std::string& callStack);
void SetFatalErrorHook(FatalErrorHook hook);
FatalErrorHook GetFatalErrorHook();
[[noreturn]] void ThrowScriptErrorHook(const std::string& message, const std::string& callStack);

}  // namespace kv
