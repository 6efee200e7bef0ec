// Exceptions of the script-object runtime: try handlers, the one
// process-wide exception state, the handler search and the five hook
// routines compiled code calls for try / catch / finally / throw.
//
// Script frames. The engine runs game code as compiled functions, not
// bytecode, so a "frame" is what the code runner of a script function sets
// up (JsFrameScope): a link to the frame outside it, the call record of
// the running call (whose handler list the try hooks push on), nested
// call records for calls made inside the same frame, and the position the
// handler search sets. A throw finds the innermost frame with a handler,
// sets its position to the handler's catch (else finally) position and
// raises `unwinding`. Code between the throw and that frame sees
// `unwinding` (Method_Call returns 2) and returns; the frame that owns the
// handler calls JS_ResumeInHandler after each call it makes, which gives
// it the thrown value and clears `unwinding`, and then continues at its
// `position`.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/core/builtin_function.h"
#include "engine/core/value.h"

namespace kv {

class TWObjectBase;

struct TryHandler {
  TryHandler* next = nullptr;
  int32_t catchPosition = -1;
  int32_t finallyPosition = -1;
};

// The record of one call: its handler list (empty when the call starts).
struct JsCallRecord {
  TryHandler* handlers = nullptr;
  JsCallRecord* caller = nullptr;  // the record the nested call returns to
  int stackPosition = 0;           // operand-stack position of the call
};

struct JsFrame {
  JsFrame* outer = nullptr;       // the frame of the enclosing run
  JsCallRecord record;            // the frame's own call
  JsCallRecord* call = nullptr;   // the current (innermost) call record
  int nestedDepth = 0;            // nested calls above `record`
  int position = 0;               // where execution goes on (set by the handler search)
  TWObjectBase* locals = nullptr;
  TWObjectBase* argumentsObject = nullptr;
  int localsKept = 0;             // non-zero: functions made here keep `locals` as their scope
};

// The process-wide exception state.
struct JsExceptionState {
  bool exceptionPending = false;
  RValue exceptionValue{};         // the last thrown value (holds its own reference)
  bool unwinding = false;
  JsFrame* handlerFrame = nullptr;
  int resumeStack = 0;
};
JsExceptionState& JS_Exceptions();
// Releases the exception value and clears the state (tests, shutdown).
void JS_ResetExceptions();

JsFrame* JS_CurrentFrame();

// Makes `frame` the current frame for the scope; on leaving, every handler
// still on its records is freed and the previous frame is current again.
class JsFrameScope {
 public:
  explicit JsFrameScope(JsFrame* frame);
  ~JsFrameScope();
  JsFrameScope(const JsFrameScope&) = delete;
  JsFrameScope& operator=(const JsFrameScope&) = delete;

 private:
  JsFrame* frame_;
  JsFrame* saved_;
};

// A nested call inside the current frame: pushes `record` (empty handler
// list) as the frame's current call.
void JS_PushCall(JsFrame* frame, JsCallRecord* record, int stackPosition);
// Pops the innermost nested call: frees the top handler still on its
// record, restores the caller's record and returns the caller's stack
// position. Nothing (returns the current position) at depth 0.
int JS_ReturnFromCall(JsFrame* frame);

// What the interpreter does after each instruction: when `unwinding` is set
// and `frame` is the handler's frame, `thrown` (fresh storage) receives a
// raw copy of the exception value, `unwinding` is cleared and true is
// returned (go on at frame->position); otherwise false (when unwinding,
// the frame must stop and return).
bool JS_ResumeInHandler(JsFrame* frame, RValue* thrown);

// The handler search of a throw.
void JS_FindHandler();

// The hook routines (built-in function shape).
KV_BUILTIN(F_JS_TryHook);
KV_BUILTIN(F_JS_TryUnhook);
KV_BUILTIN(F_JS_Throw);
KV_BUILTIN(F_JS_FinishCatch);
KV_BUILTIN(F_JS_FinishFinally);

}  // namespace kv
