// Try handlers, the exception state and the handler search.
#include "engine/objects/js_exception.h"

#include "engine/core/args.h"
#include "engine/core/context_stack.h"
#include "engine/core/error.h"
#include "engine/core/object_base.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_object.h"

namespace kv {

namespace {

JsFrame*& CurrentFrameRef() {
  static JsFrame* current = nullptr;
  return current;
}

void FreeHandlers(JsCallRecord* record) {
  while (record->handlers != nullptr) {
    TryHandler* h = record->handlers;
    record->handlers = h->next;
    delete h;
  }
}

}  // namespace

JsExceptionState& JS_Exceptions() {
  static JsExceptionState state = [] {
    JsExceptionState s;
    MakeUndefined(&s.exceptionValue);
    return s;
  }();
  return state;
}

void JS_ResetExceptions() {
  JsExceptionState& s = JS_Exceptions();
  FreeValue(&s.exceptionValue);
  MakeUndefined(&s.exceptionValue);
  s.exceptionPending = false;
  s.unwinding = false;
  s.handlerFrame = nullptr;
  s.resumeStack = 0;
}

JsFrame* JS_CurrentFrame() { return CurrentFrameRef(); }

JsFrameScope::JsFrameScope(JsFrame* frame) : frame_(frame), saved_(CurrentFrameRef()) {
  frame_->outer = saved_;
  if (frame_->call == nullptr) frame_->call = &frame_->record;
  CurrentFrameRef() = frame_;
}

JsFrameScope::~JsFrameScope() {
  while (frame_->nestedDepth > 0) JS_ReturnFromCall(frame_);
  FreeHandlers(&frame_->record);
  if (JS_Exceptions().handlerFrame == frame_) JS_Exceptions().handlerFrame = nullptr;
  CurrentFrameRef() = saved_;
}

void JS_PushCall(JsFrame* frame, JsCallRecord* record, int stackPosition) {
  record->handlers = nullptr;
  record->caller = frame->call;
  record->stackPosition = stackPosition;
  frame->call = record;
  ++frame->nestedDepth;
}

int JS_ReturnFromCall(JsFrame* frame) {
  if (frame->nestedDepth <= 0) return frame->call != nullptr ? frame->call->stackPosition : 0;
  JsCallRecord* returning = frame->call;
  if (TryHandler* top = returning->handlers) {
    returning->handlers = top->next;
    delete top;
  }
  FreeHandlers(returning);
  frame->call = returning->caller;
  --frame->nestedDepth;
  return frame->call->stackPosition;
}

bool JS_ResumeInHandler(JsFrame* frame, RValue* thrown) {
  JsExceptionState& s = JS_Exceptions();
  if (!s.unwinding || s.handlerFrame != frame) return false;
  *thrown = s.exceptionValue;
  s.unwinding = false;
  return true;
}

void JS_FindHandler() {
  JsExceptionState& s = JS_Exceptions();
  bool found = false;
  for (JsFrame* frame = CurrentFrameRef(); frame != nullptr;) {
    JsCallRecord* record = frame->call;
    int stack = record != nullptr ? record->stackPosition : 0;
    if (frame->nestedDepth > 0) {
      while (record != nullptr && record->handlers == nullptr) {
        stack = JS_ReturnFromCall(frame);
        record = frame->call;
        if (frame->nestedDepth == 0) break;
      }
    }
    s.resumeStack = stack;
    s.unwinding = true;
    if (record != nullptr && record->handlers != nullptr) {
      const TryHandler* top = record->handlers;
      const int32_t position = top->catchPosition != -1 ? top->catchPosition : top->finallyPosition;
      if (position != -1) {
        frame->position = position;
        s.handlerFrame = frame;
        found = true;
      }
    }
    frame = frame->outer;
    if (found) return;
  }
  s.unwinding = false;
  RValue text;
  MakeUnset(&text);
  JS_ToString(&text, &s.exceptionValue);
  if (KindOf(&text) != KIND_STRING) {
    FreeValue(&text);
    return;
  }
  const char* stackText = "NO CALLSTACK";
  if (KindOf(&s.exceptionValue) == KIND_OBJECT && s.exceptionValue.obj != nullptr &&
      s.exceptionValue.obj->HasProperty("callstack")) {
    const RValue* cs = s.exceptionValue.obj->FindPropertyRef("callstack");
    if (cs != nullptr && KindOf(cs) == KIND_STRING) stackText = JS_StringText(cs);
  }
  RaiseRuntimeError("Unable to find a handler for exception %s\n%s\n", JS_StringText(&text), stackText);
  FreeValue(&text);
}

KV_BUILTIN(F_JS_TryHook) {
  JsFrame* frame = CurrentFrameRef();
  if (frame == nullptr || frame->call == nullptr) return;
  auto* handler = new TryHandler;
  handler->next = frame->call->handlers;
  handler->catchPosition = ArgToInt32(args, 0);
  handler->finallyPosition = ArgToInt32(args, 1);
  frame->call->handlers = handler;
}

KV_BUILTIN(F_JS_TryUnhook) {
  JsFrame* frame = CurrentFrameRef();
  if (frame == nullptr || frame->call == nullptr || frame->call->handlers == nullptr) return;
  TryHandler* top = frame->call->handlers;
  frame->call->handlers = top->next;
  delete top;
}

KV_BUILTIN(F_JS_Throw) {
  JsExceptionState& s = JS_Exceptions();
  // Copy before releasing: the thrown value may be the held one.
  RValue copy;
  CopyValue(&copy, &args[0]);
  FreeValue(&s.exceptionValue);
  s.exceptionValue = copy;
  if (KindOf(&copy) == KIND_ARRAY && copy.arr != nullptr && copy.arr->owner == nullptr)
    s.exceptionValue.arr->owner = &s.exceptionValue;
  if (KindOf(&copy) == KIND_OBJECT) ObjectRefCopyHook(ContextStackTop(), copy.obj);
  s.exceptionPending = true;
  JS_FindHandler();
}

KV_BUILTIN(F_JS_FinishCatch) {
  JsExceptionState& s = JS_Exceptions();
  s.exceptionPending = false;
  s.handlerFrame = nullptr;
}

KV_BUILTIN(F_JS_FinishFinally) {
  JsExceptionState& s = JS_Exceptions();
  if (!s.exceptionPending) return;
  JS_FindHandler();
  result = s.exceptionValue;
}

}  // namespace kv
