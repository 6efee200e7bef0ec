// Fixture of the script-object runtime tests: the objects layer and the
// core at their start state (every object a test made is freed by the
// reset after it), the core runtime started, fatal errors thrown as
// ScriptError. Helpers build objects, functions and values.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "engine/core/builtin_variables.h"
#include "engine/core/collector.h"
#include "engine/core/object_base.h"
#include "engine/core/script_ref.h"
#include "engine/core/variable_names.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_exception.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_object.h"
#include "engine/objects/js_runtime.h"
#include "tests/engine/core/value_test_support.h"
#include "engine/objects/objects_reset.h"

namespace kv::test {

class JsTest : public ScriptErrorsThrow {
 public:
  static std::string TextOf(const RValue& v) { return Text(&v); }

 protected:
  void ResetEngine() override { Objects_Reset(); }  // every object a test made goes too
  void SetUp() override {
    ScriptErrorsThrow::SetUp();
    BuiltinVariable_Init();
    JS_StartRuntime(nullptr);
  }

  static RValue Num(double d) { RValue v; MakeReal(&v, d); return v; }
  static RValue Bool(bool b) { RValue v; MakeBool(&v, b); return v; }
  static RValue Undef() { RValue v; MakeUndefined(&v); return v; }
  static RValue Null() { RValue v; MakeUndefined(&v); v.kind = KIND_NULL; return v; }
  static RValue I32(int32_t i) { RValue v; MakeInt32(&v, i); return v; }
  static RValue I64(int64_t i) { RValue v; MakeInt64(&v, i); return v; }
  // Strings live until the test ends.
  RValue Str(const char* text) {
    RValue v;
    MakeString(&v, text);
    strings_.push_back(v);
    return v;
  }
  static RValue Obj(TWObjectBase* o) { RValue v; MakeObject(&v, o); return v; }

  TWObjectBase* Plain() {
    RValue v;
    return Object_NewPlain(&v);
  }
  // A function object for an engine routine.
  CScriptRef* Fn(BuiltinRoutine routine, int length = 0) {
    RValue v;
    return JS_MakeFunction(&v, routine, length, false);
  }
  // Defines a data property with the given attributes.
  static void Put(TWObjectBase* o, const char* name, RValue value, uint32_t flags) {
    value.flags = flags;
    Object_DefineOwnProperty(o, name, &value, false);
  }
  // An accessor property with the given getter / setter (either null).
  static void PutAccessor(TWObjectBase* o, const char* name, CScriptRef* getter, CScriptRef* setter, uint32_t flags) {
    TWObjectBase* acc = JS_NewAccessorObject();
    if (getter != nullptr) { RValue* s = JS_InternalSlot(acc, 0); s->obj = getter; s->flags = 0; s->kind = KIND_ACCESSOR; }
    if (setter != nullptr) { RValue* s = JS_InternalSlot(acc, 1); s->obj = setter; s->flags = 0; s->kind = KIND_ACCESSOR; }
    RValue d = Obj(acc);
    d.flags = flags;
    Object_DefineOwnProperty(o, name, &d, false);
  }
  // The own-map cell of a name (null when absent).
  static RValue* Cell(TWObjectBase* o, const char* name) {
    const int key = Variable_FindSlotByName(o, name);
    return key < 0 ? nullptr : o->FindVarRef(key);
  }
  static std::string Text(const RValue* v) {
    RValue t;
    MakeUnset(&t);
    if (JS_ToString(&t, v) != 0) return "<status>";
    std::string s = JS_StringText(&t);
    FreeValue(&t);
    return s;
  }
  // The message of the fatal error `fn` raises ("" when none).
  static std::string FatalOf(const std::function<void()>& fn) {
    try {
      fn();
    } catch (const ScriptError& e) {
      return e.message();
    }
    return "";
  }

  ~JsTest() override {
    for (RValue& v : strings_) FreeValue(&v);
  }

 private:
  std::vector<RValue> strings_;
};

// Runs `body` as the code of a frame with a catch handler at position 1:
// returns true and the thrown value (owned by the exception state) when a
// throw reached the handler.
inline bool CatchIn(const std::function<void()>& body, RValue* thrown) {
  JsFrame frame;
  JsFrameScope scope(&frame);
  RValue dummy;
  MakeUndefined(&dummy);
  RValue args[2];
  MakeReal(&args[0], 1);
  MakeReal(&args[1], -1);
  F_JS_TryHook(dummy, nullptr, nullptr, 2, args);
  body();
  if (JS_ResumeInHandler(&frame, thrown)) {
    EXPECT_EQ(frame.position, 1);
    F_JS_FinishCatch(dummy, nullptr, nullptr, 0, nullptr);
    return true;
  }
  F_JS_TryUnhook(dummy, nullptr, nullptr, 0, nullptr);
  return false;
}

}  // namespace kv::test
