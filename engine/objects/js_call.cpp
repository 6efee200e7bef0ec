// Method calls, accessor calls, Arguments objects and the sort comparator.
#include "engine/objects/js_call.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/builtin_variables.h"
#include "engine/core/code.h"
#include "engine/core/context_stack.h"
#include "engine/core/script_ref.h"
#include "engine/core/variable_names.h"
#include "engine/objects/js_array.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_exception.h"
#include "engine/objects/js_object.h"
#include "engine/objects/js_object_prototype.h"

namespace kv {

namespace {

JsScriptExecutor g_executor = JS_DefaultScriptExecutor;
int g_lengthKey = -1;

bool IsFunctionValue(const RValue* v) {
  return KindOf(v) == KIND_OBJECT && v->obj != nullptr && v->obj->objectClass == OBJECT_CLASS_SCRIPT_REF;
}

int CodeFlags(const CScriptRef* fn) { return fn->code != nullptr ? fn->code->codeFlags : 0; }

// A number of any number-like kind; NaN for the others.
double RealOf(const RValue* v) {
  switch (KindOf(v)) {
    case KIND_NUMBER: case KIND_BOOL: return v->real;
    case KIND_INT32: return v->i32;
    case KIND_INT64: return static_cast<double>(v->i64);
    default: return std::nan("");
  }
}

TWObjectBase* NewLocals(CScriptRef* fn) {
  TWObjectBase* locals = NewLocalsObject(JsRuntime().localVariableCount);
  if (KindOf(&fn->capturedScope) == KIND_OBJECT) locals->scopeLink = fn->capturedScope.obj;
  return locals;
}

void RunScript(CScriptRef* fn, TWObjectBase* self, RValue* result, int argc, RValue* args, bool withArguments,
               bool freeLocalsUnlessKept, int keepMask) {
  TWObjectBase* locals = NewLocals(fn);
  RValue argumentsValue;
  MakeUndefined(&argumentsValue);
  TWObjectBase* argumentsObject = nullptr;
  if (withArguments && (CodeFlags(fn) & 1) != 0) {
    CreateArgumentsObject(&argumentsValue, fn, argc, args, false);
    argumentsObject = argumentsValue.obj;
  }
  JsScriptRun run{fn, self, result, locals, argc, args, argumentsObject};
  g_executor(run);
  if (freeLocalsUnlessKept && (CodeFlags(fn) & keepMask) == 0 && run.localsKept == 0) FreeObjectBase(locals);
}

}  // namespace

void JS_SetScriptExecutor(JsScriptExecutor executor) {
  g_executor = executor != nullptr ? executor : JS_DefaultScriptExecutor;
}

void JS_DefaultScriptExecutor(JsScriptRun& run) {
  CCode* code = run.function->code;
  if (code == nullptr || code->compiledRow == nullptr || code->compiledRow->script == nullptr) return;
  JsFrame frame;
  frame.locals = run.locals;
  frame.argumentsObject = run.argumentsObject;
  JsFrameScope scope(&frame);
  std::vector<RValue*> pointers(static_cast<size_t>(run.argc));
  for (int i = 0; i < run.argc; ++i) pointers[static_cast<size_t>(i)] = &run.args[i];
  code->compiledRow->script(JS_AsSelf(run.self), JS_AsSelf(run.self), run.result, run.argc, pointers.data());
  run.localsKept = frame.localsKept;
}

void JS_ForgetLengthKey() { g_lengthKey = -1; }

int Method_Call(TWObjectBase* self, RValue* result, CScriptRef* fn, int argc, RValue* args) {
  if (KindOf(&fn->boundSelf) == KIND_OBJECT && fn->boundSelf.obj != nullptr) self = fn->boundSelf.obj;
  std::vector<RValue> withBound;
  if (fn->tag == kJsBoundFunctionTag) {
    // A bound function's arguments go before the call's own.
    const RValue* boundArgs = fn->FindPropertyRef("[[BoundArgs]]");
    TWObjectBase* store = boundArgs != nullptr && KindOf(boundArgs) == KIND_OBJECT ? Array_Store(boundArgs->obj) : nullptr;
    if (store != nullptr && store->slotCount > 0) {
      withBound.assign(store->slots, store->slots + store->slotCount);
      for (RValue& v : withBound)
        if (KindOf(&v) == KIND_UNSET) MakeUndefined(&v);
      withBound.insert(withBound.end(), args, args + argc);
      argc = static_cast<int>(withBound.size());
      args = withBound.data();
    }
  }
  if (fn->code != nullptr) {
    if (g_lengthKey < 0) g_lengthKey = Variable_FindSlotByName(fn, "length");
    double n = std::nan("");
    if (g_lengthKey >= 0) n = RealOf(GetObjectVarRef(fn, g_lengthKey));
    std::vector<RValue> padded;
    int count = argc;
    RValue* array = args;
    if (n > argc && argc < static_cast<int>(std::trunc(n))) {
      const int c = static_cast<int>(std::trunc(n));
      padded.resize(static_cast<size_t>(c));
      for (int i = 0; i < c; ++i) {
        if (i < argc) {
          padded[static_cast<size_t>(i)] = args[i];
        } else {
          MakeUndefined(&padded[static_cast<size_t>(i)]);
        }
      }
      count = c;
      array = padded.data();
    }
    RunScript(fn, self, result, count, array, true, true, 3);
  } else if (fn->routine != nullptr) {
    ContextStackPush(self);
    fn->routine(*result, JS_AsSelf(self), JS_AsSelf(self), argc, args);
    ContextStackPop();
  }
  return JS_Exceptions().unwinding ? 2 : 0;
}

int CallMethodValue(TWObjectBase* self, RValue* result, const RValue* function, int argc, RValue* args) {
  if (!IsFunctionValue(function)) return 1;
  return Method_Call(self, result, static_cast<CScriptRef*>(function->obj), argc, args);
}

namespace {

// The common road of getters (slot 0, no argument) and setters (slot 1,
// one argument).
void CallAccessor(TWObjectBase* self, RValue* result, const RValue* accessor, int slot, RValue* value) {
  if (!JS_IsAccessorProperty(accessor)) return;
  const RValue* cell = JS_FindInternalSlot(accessor->obj, slot);
  if (cell == nullptr || KindOf(cell) == KIND_UNSET) {
    if (slot == 0) result->kind = KIND_UNDEFINED;
    return;
  }
  auto* fn = static_cast<CScriptRef*>(cell->obj);
  if (fn == nullptr || fn->objectClass != OBJECT_CLASS_SCRIPT_REF) return;
  const int argc = value != nullptr ? 1 : 0;
  if (fn->code != nullptr) {
    ContextScope scope(self);
    RunScript(fn, self, result, argc, value, true, true, 2);
  } else if (fn->routine != nullptr) {
    ContextScope scope(self);
    fn->routine(*result, JS_AsSelf(self), JS_AsSelf(self), argc, value);
  } else if (RValue* builtin = fn->FindPropertyRef("[[Call_Cpp_Builtin]]");
             builtin != nullptr && KindOf(builtin) == KIND_PTR && builtin->ptr != nullptr) {
    ContextScope scope(self);
    if (slot == 0) {
      reinterpret_cast<BuiltinGetter>(builtin->ptr)(JS_AsSelf(self), 0, result);
    } else {
      reinterpret_cast<BuiltinSetter>(builtin->ptr)(JS_AsSelf(self), 0, value);
    }
  }
}

}  // namespace

void Accessor_CallGetter(TWObjectBase* self, RValue* result, const RValue* accessor) {
  CallAccessor(self, result, accessor, 0, nullptr);
}

void Accessor_CallSetter(TWObjectBase* self, const RValue* value, const RValue* accessor) {
  RValue discard;
  MakeUndefined(&discard);
  RValue arg = *value;
  CallAccessor(self, &discard, accessor, 1, &arg);
  FreeValue(&discard);
}

void CreateArgumentsObject(RValue* result, CScriptRef* fn, int argc, RValue* args, bool strict) {
  TWObjectBase* object = Object_NewPlain(result);
  ContextScope scope(object);
  object->className = "Arguments";
  object->ownPropertyHook = Arguments_GetOwnProperty;
  object->AddIntProperty("length", argc, JS_ATTR_HIDDEN);
  RValue lengthValue;
  MakeUnset(&lengthValue);
  Object_GetProperty(fn, &lengthValue, "length");
  const double l = RealOf(&lengthValue);
  const int size = l > argc ? static_cast<int>(std::trunc(l)) : argc;
  TWObjectBase* store = AllocObjectBase(size, KIND_UNDEFINED, true);
  RValue* storeSlot = JS_InternalSlot(object, 1);
  MakeObject(storeSlot, store);
  for (int i = argc - 1; i >= 0; --i) {
    ContextScope storeScope(store);
    RValue* cell = JS_InternalSlot(store, i);
    FreeValue(cell);
    CopyValue(cell, &args[i]);
    if (KindOf(cell) == KIND_ARRAY && cell->arr != nullptr && cell->arr->owner == nullptr) cell->arr->owner = cell;
    cell->flags = JS_ATTR_ALL;
  }
  if (!strict) {
    RValue callee;
    MakeObject(&callee, fn);
    callee.flags = JS_ATTR_HIDDEN;
    Object_DefineOwnProperty(object, "callee", &callee, false);
  }
}

int Sort_CallComparator(const RValue* compare, const RValue* a, const RValue* b) {
  RValue pair[2] = {*a, *b};
  if (!IsFunctionValue(compare)) return -5;
  RValue r;
  MakeUndefined(&r);
  const int status = Method_Call(nullptr, &r, static_cast<CScriptRef*>(compare->obj), 2, pair);
  double x = 0.0;
  if (KindOf(&r) == KIND_NUMBER || KindOf(&r) == KIND_BOOL) x = r.real;
  FreeValue(&r);
  if (status == 2) return -4;
  const double t = std::trunc(x);
  return t < 0 ? -1 : (t > 0 ? 1 : 0);
}

KV_BUILTIN(Array_toString) {
  TWObjectBase* object = JS_SelfObject(self);
  RValue join;
  MakeUnset(&join);
  if (object != nullptr) Object_GetValue(object, &join, "join");
  if (!JS_IsCallable(&join)) {
    ObjectPrototype_toString(result, self, other, argc, args);
    return;
  }
  Method_Call(object, &result, static_cast<CScriptRef*>(join.obj), 0, nullptr);
}

}  // namespace kv
