// Function objects, the instance test, construction, Function.prototype.
#include "engine/objects/js_function.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/code.h"
#include "engine/core/script_ref.h"
#include "engine/objects/js_array.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_exception.h"
#include "engine/objects/js_object.h"

namespace kv {

namespace {

JsScriptLookup g_scriptLookup = nullptr;

void SetAccessorSlot(TWObjectBase* accessor, int slot, TWObjectBase* function) {
  RValue* cell = JS_InternalSlot(accessor, slot);
  cell->obj = function;
  cell->flags = 0;
  cell->kind = KIND_ACCESSOR;
}

CScriptRef* AsFunction(CInstance* self) {
  TWObjectBase* object = JS_SelfObject(self);
  return object != nullptr && object->objectClass == OBJECT_CLASS_SCRIPT_REF ? static_cast<CScriptRef*>(object) : nullptr;
}

// The this object of apply / call / bind: an object as it is, a primitive
// wrapped, anything else (and undefined or null) the global scope object.
TWObjectBase* ThisObject(int argc, RValue* args) {
  if (argc > 0 && KindOf(&args[0]) == KIND_OBJECT) return args[0].obj;
  if (argc > 0 && JS_IsPrimitive(&args[0])) {
    RValue o;
    MakeUndefined(&o);
    if (F_JS_ToObject(&o, &args[0]) == 0) return o.obj;
  }
  return JsRuntime().global;
}

}  // namespace

CScriptRef* JS_MakeFunction(RValue* out, BuiltinRoutine routine, int length, bool withConstruct) {
  CScriptRef* fn = CreateScriptRefValue(out);
  JS_SetUpPlain(fn);
  fn->prototype = JsRuntime().functionPrototype;
  fn->className = "Function";
  fn->routine = routine;
  fn->argCount = length;
  fn->hasInstance = JS_HasInstance;
  if (withConstruct) fn->construct = JS_ConstructPlain;
  fn->AddIntProperty("length", length, 0);
  return fn;
}

CScriptRef* JS_MakeBuiltinVariableFunction(RValue* out, void* routine, int length) {
  CScriptRef* fn = CreateScriptRefValue(out);
  fn->AddPtrProperty("[[Call_Cpp_Builtin]]", routine, 0);
  fn->hasInstance = JS_HasInstance;
  fn->construct = JS_ConstructPlain;
  fn->AddIntProperty("length", length, 0);
  return fn;
}

TWObjectBase* JS_MakeBuiltinVariableAccessor(BuiltinGetter getter, BuiltinSetter setter) {
  TWObjectBase* accessor = JS_NewAccessorObject();
  RValue fn;
  if (getter != nullptr) SetAccessorSlot(accessor, 0, JS_MakeBuiltinVariableFunction(&fn, reinterpret_cast<void*>(getter), 0));
  if (setter != nullptr) SetAccessorSlot(accessor, 1, JS_MakeBuiltinVariableFunction(&fn, reinterpret_cast<void*>(setter), 1));
  return accessor;
}

TWObjectBase* JS_MakeRoutineAccessor(BuiltinRoutine getter, BuiltinRoutine setter) {
  TWObjectBase* accessor = JS_NewAccessorObject();
  RValue fn;
  SetAccessorSlot(accessor, 0, JS_MakeFunction(&fn, getter, 0, false));
  SetAccessorSlot(accessor, 1, JS_MakeFunction(&fn, setter, 0, false));
  return accessor;
}

int JS_HasInstance(CScriptRef* function, const RValue* value) {
  if (KindOf(value) != KIND_OBJECT || value->obj == nullptr) return 0;
  const RValue* slot = JS_FindInternalSlot(function, 0);
  if (slot == nullptr || KindOf(slot) != KIND_OBJECT || slot->obj == nullptr) return 2;
  for (TWObjectBase* p = value->obj->prototype; p != nullptr; p = p->prototype)
    if (p == slot->obj) return 1;
  return 0;
}

KV_BUILTIN(JS_ConstructPlain) {
  FreeValue(&result);
  Object_NewPlain(&result);
}

KV_BUILTIN(JS_ScriptFunctionConstruct) {
  FreeValue(&result);
  TWObjectBase* made = Object_NewPlain(&result);
  CScriptRef* fn = AsFunction(self);
  if (fn == nullptr) return;
  const RValue* slot = JS_FindInternalSlot(fn, 0);
  made->prototype = slot != nullptr && KindOf(slot) == KIND_OBJECT ? slot->obj : nullptr;
  if (fn->code == nullptr) return;
  RValue r;
  MakeUnset(&r);
  Method_Call(made, &r, fn, argc, args);
  FreeValue(&r);  // whatever the function gives, the result is the new object
}

KV_BUILTIN(JS_FunctionPrototypeBody) { result.kind = KIND_UNDEFINED; }
KV_BUILTIN(JS_FunctionConstructorBody) {}

KV_BUILTIN(FunctionPrototype_toString) {
  CScriptRef* fn = AsFunction(self);
  TWObjectBase* object = JS_SelfObject(self);
  if (object == nullptr || object->className == nullptr || std::string(object->className) != "Function" || fn == nullptr) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  char text[1024];
  if (fn->script != nullptr) {
    std::snprintf(text, sizeof text, "function %s() {}", fn->code != nullptr && fn->code->name != nullptr ? fn->code->name : "");
  } else {
    std::snprintf(text, sizeof text, "function %p() {}", reinterpret_cast<void*>(fn->routine));
  }
  Result_String(result, text);
}

KV_BUILTIN(FunctionPrototype_apply) {
  CScriptRef* fn = AsFunction(self);
  if (fn == nullptr) {
    JS_ThrowTypeError("Using Function.prototype.apply on a non-callable object");
    return;
  }
  TWObjectBase* thisObject = ThisObject(argc, args);
  const uint32_t listKind = argc > 1 ? KindOf(&args[1]) : KIND_UNDEFINED;
  if (listKind == KIND_NULL || listKind == KIND_UNDEFINED) {
    Method_Call(thisObject, &result, fn, 0, nullptr);
    return;
  }
  if (listKind != KIND_OBJECT) {
    JS_ThrowTypeError("Second argument to Function.prototype.apply is not an object");
    return;
  }
  TWObjectBase* list = args[1].obj;
  RValue lengthValue;
  MakeUnset(&lengthValue);
  JS_GetCopy(list, &lengthValue, "length");
  double length = KindOf(&lengthValue) == KIND_NUMBER || KindOf(&lengthValue) == KIND_BOOL ? lengthValue.real : 0;
  FreeValue(&lengthValue);
  const int n = length > 0 ? static_cast<int>(std::min(std::trunc(length), 268435455.0)) : 0;
  std::vector<RValue> values(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    MakeUnset(&values[static_cast<size_t>(i)]);
    JS_GetCopy(list, &values[static_cast<size_t>(i)], std::to_string(i).c_str());
    if (KindOf(&values[static_cast<size_t>(i)]) == KIND_UNSET) MakeUndefined(&values[static_cast<size_t>(i)]);
  }
  Method_Call(thisObject, &result, fn, n, values.data());
  for (RValue& v : values) FreeValue(&v);
}

KV_BUILTIN(FunctionPrototype_call) {
  CScriptRef* fn = AsFunction(self);
  if (fn == nullptr) {
    JS_ThrowTypeError("Using Function.prototype.call on a non-callable object");
    return;
  }
  TWObjectBase* thisObject = ThisObject(argc, args);
  Method_Call(thisObject, &result, fn, argc > 0 ? argc - 1 : 0, argc > 1 ? args + 1 : nullptr);
}

KV_BUILTIN(FunctionPrototype_bind) {
  CScriptRef* target = AsFunction(self);
  if (target == nullptr) {
    JS_ThrowTypeError("Using Function.prototype.bind on a non-callable object");
    return;
  }
  RValue made;
  CScriptRef* bound = CreateScriptRefValue(&made);
  bound->CopyVariableMap(target);
  // The bound function reaches the target's code: it runs the same routine
  // or script, with the same prototype, class name and hooks.
  bound->prototype = target->prototype;
  bound->className = target->className;
  bound->ownPropertyHook = target->ownPropertyHook;
  bound->defineOwnPropertyHook = target->defineOwnPropertyHook;
  bound->deleteHook = target->deleteHook;
  bound->routine = target->routine;
  bound->code = target->code;
  bound->script = target->script;
  CopyValue(&bound->capturedScope, &target->capturedScope);
  bound->hasInstance = target->hasInstance;
  bound->construct = target->construct;
  bound->argCount = target->argCount;
  bound->tag = kJsBoundFunctionTag;
  for (const char* name : {"caller", "arguments"}) {
    TWObjectBase* thrower = JS_MakeRoutineAccessor(JS_ThrowNoMessageTypeError, JS_ThrowNoMessageTypeError);
    bound->AddObjectProperty(name, thrower, 0);
  }
  if (RValue* length = bound->FindPropertyRef("length"); length != nullptr && KindOf(length) != KIND_UNSET) {
    RValue old = *length;
    const int64_t n = std::max<int64_t>(static_cast<int64_t>(ValueToInt32(&old)) - (argc - 1 > 0 ? argc - 1 : 0), 0);
    const uint32_t flags = length->flags;
    FreeValue(length);
    MakeReal(length, static_cast<double>(n));
    length->flags = flags;
  }
  TWObjectBase* thisObject = ThisObject(argc, args);
  MakeObject(&bound->boundSelf, thisObject);
  RValue boundArgs;
  MakeUndefined(&boundArgs);
  if (argc > 1) {
    Array_Construct(boundArgs, self, nullptr, argc - 1, args + 1);
    // One argument to Array would be a length: store it as the one element.
    if (argc - 1 == 1) {
      FreeValue(&boundArgs);
      MakeUndefined(&boundArgs);
      Array_New(&boundArgs, 1);
      Array_SetElement(Array_Store(boundArgs.obj), 0, &args[1]);
    }
  } else {
    Array_New(&boundArgs, 0);
  }
  bound->AddValueProperty("[[BoundArgs]]", &boundArgs, 0);
  FreeValue(&result);
  result = made;
}

void JS_SetScriptLookup(JsScriptLookup lookup) { g_scriptLookup = lookup; }

KV_BUILTIN(F_JS_ScriptRef) {
  if (argc < 1 || g_scriptLookup == nullptr) return;
  JsScriptInfo info;
  if (!g_scriptLookup(ArgToInt32(args, 0) - 100000, &info) || info.script == nullptr) return;
  RValue made;
  CScriptRef* fn = CreateScriptRefValue(&made);
  JS_SetUpPlain(fn);
  fn->prototype = JsRuntime().functionPrototype;
  fn->className = "Function";
  fn->routine = nullptr;
  fn->hasInstance = JS_HasInstance;
  JsFrame* frame = JS_CurrentFrame();
  if (frame != nullptr && frame->locals != nullptr) {
    MakeObject(&fn->capturedScope, frame->locals);
    ++frame->localsKept;
  } else {
    MakeObject(&fn->capturedScope, nullptr);
  }
  fn->code = info.code;
  fn->script = info.script;
  fn->AddIntProperty("length", info.code != nullptr ? info.code->argCount : 0, 0);
  fn->construct = JS_ScriptFunctionConstruct;
  TWObjectBase* proto = AllocObjectBase(fn->slotCount, KIND_UNSET, false);
  proto->AddObjectProperty("constructor", fn, JS_ATTR_HIDDEN);
  proto->prototype = JsRuntime().objectPrototype;
  proto->className = "FunctionPrototype";
  RValue* slot = JS_InternalSlot(fn, 0);
  MakeObject(slot, proto);
  slot->flags = JS_ATTR_HIDDEN;
  FreeValue(&result);
  result = made;
}

}  // namespace kv
