// The language hooks and their registration.
#include "engine/objects/js_hooks.h"

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/console.h"
#include "engine/core/context_stack.h"
#include "engine/core/error.h"
#include "engine/core/script_ref.h"
#include "engine/core/variable_names.h"
#include "engine/objects/js_array.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_exception.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_iterator.h"
#include "engine/objects/js_object.h"

namespace kv {

KV_BUILTIN(F_JS_Print) {
  const char* text = ArgToString(args, 0);
  if (text != nullptr) DebugConsole().Output("%s", text);
}

KV_BUILTIN(F_JS_Fail) {
  const char* text = ArgToString(args, 0);
  if (text != nullptr) RaiseRuntimeError("%s", text);
}

KV_BUILTIN(F_JS_TypeOf) {
  const char* text;
  switch (KindOf(&args[0])) {
    case KIND_NUMBER: case KIND_INT32: case KIND_INT64: text = "number"; break;
    case KIND_STRING: text = "string"; break;
    case KIND_UNDEFINED: case KIND_UNSET: text = "undefined"; break;
    case KIND_OBJECT:
      text = args[0].obj != nullptr && args[0].obj->objectClass == OBJECT_CLASS_SCRIPT_REF ? "function" : "object";
      break;
    case KIND_NULL: text = "object"; break;
    case KIND_BOOL: text = "boolean"; break;
    default: text = "[[unknown]]"; break;
  }
  Result_String(result, text);
}

KV_BUILTIN(F_JS_New) {
  if (argc > 0 && KindOf(&args[0]) == KIND_OBJECT) {
    TWObjectBase* object = args[0].obj;
    if (object == nullptr || object->objectClass != OBJECT_CLASS_SCRIPT_REF) {
      JS_ThrowTypeError("Trying to construct something that isn't a function");
      return;
    }
    auto* fn = static_cast<CScriptRef*>(object);
    if (fn->construct == nullptr) {
      JS_ThrowTypeError("Trying to construct something that does not have a constructor");
      return;
    }
    ContextScope scope(fn);
    fn->construct(result, JS_AsSelf(fn), other, argc - 1, args + 1);
    return;
  }
  if (argc > 0 && KindOf(&args[0]) == KIND_UNSET) {
    JS_ThrowReferenceError("Trying to find a constructor which does not exist");
    return;
  }
  JS_ThrowTypeError("Trying to construct something which isn't an object");
}

KV_BUILTIN(F_JS_Delete) {
  ReleaseValue(&args[0]);
  MakeUndefined(&args[0]);
  MakeUndefined(&result);
}

KV_BUILTIN(F_JS_InstanceOf) {
  if (KindOf(&args[1]) == KIND_UNSET) {
    JS_ThrowReferenceError("lhs of instanceof does not exist");
    return;
  }
  if (KindOf(&args[0]) == KIND_UNSET) {
    JS_ThrowReferenceError("rhs of instanceof does not exist");
    return;
  }
  FreeValue(&result);
  Result_Bool(result, false);
  if (KindOf(&args[0]) != KIND_OBJECT) {
    JS_ThrowTypeError("Trying to look for instances of something which isn't an object");
    return;
  }
  TWObjectBase* object = args[0].obj;
  if (object == nullptr) return;
  if (object->objectClass != OBJECT_CLASS_SCRIPT_REF) {
    JS_ThrowTypeError("Trying to find instances of something which isn't a function (2)");
    return;
  }
  auto* fn = static_cast<CScriptRef*>(object);
  if (fn->hasInstance == nullptr) {
    JS_ThrowTypeError("Trying to find instances of something which isn't a function (1)");
    return;
  }
  const int r = fn->hasInstance(fn, &args[1]);
  if (r == 2) {
    JS_ThrowTypeError("Left-hand side of instanceof is not an object");
    return;
  }
  result.real = r == 1 ? 1.0 : 0.0;
}

KV_BUILTIN(F_JS_This) {
  result.obj = JS_SelfObject(self);
  result.kind = KIND_OBJECT;
}

KV_BUILTIN(F_JS_Null) {
  result.i64 = 0;
  result.kind = KIND_NULL;
}

KV_BUILTIN(F_JS_Other) {
  result.obj = JS_SelfObject(other);
  result.kind = KIND_OBJECT;
}

KV_BUILTIN(F_JS_GlobalScope) {
  result.obj = JsRuntime().global;
  result.kind = KIND_OBJECT;
}

KV_BUILTIN(F_JS_NewQVSArray) {
  FreeValue(&result);
  result.arr = CreateArrayRecord(&result);
  result.flags = 0;
  result.kind = KIND_ARRAY;
  ContextScope scope(nullptr);
  for (int i = 0; i < argc; ++i) ArraySetElement(&result, &args[i], i);
}

KV_BUILTIN(F_JS_NewObject) {
  FreeValue(&result);
  TWObjectBase* object = Object_NewPlain(&result);
  ContextScope scope(object);
  for (int i = 0; i + 1 < argc; i += 2) {
    const char* name = JS_StringText(&args[i]);
    if (name == nullptr) continue;
    const int key = Variable_GetOrAddSlotByName(object, name);
    if (key < 0) continue;
    RValue* cell = GetObjectVarRef(object, key);
    RValue copy;
    CopyValue(&copy, &args[i + 1]);
    FreeValue(cell);
    *cell = copy;
    if (KindOf(cell) == KIND_ARRAY && cell->arr != nullptr && (cell->arr->owner == nullptr || cell->arr->owner == &copy))
      cell->arr->owner = cell;
    if (KindOf(cell) == KIND_OBJECT) ObjectRefCopyHook(ContextStackTop(), cell->obj);
    cell->flags = JS_ATTR_ALL;
  }
}

KV_BUILTIN(F_JS_NewProperty) {
  TWObjectBase* accessor = JS_NewAccessorObject();
  auto functionOf = [&](int i) -> TWObjectBase* {
    if (i >= argc || KindOf(&args[i]) != KIND_OBJECT || args[i].obj == nullptr) return nullptr;
    return args[i].obj->objectClass == OBJECT_CLASS_SCRIPT_REF ? args[i].obj : nullptr;
  };
  RValue* getter = JS_InternalSlot(accessor, 0);
  getter->obj = functionOf(1);
  getter->flags = 0;
  getter->kind = KIND_ACCESSOR;
  RValue* setter = JS_InternalSlot(accessor, 1);
  setter->obj = functionOf(0);
  setter->flags = 0;
  setter->kind = KIND_ACCESSOR;
  FreeValue(&result);
  MakeObject(&result, accessor);
}

void JS_RegisterLanguageHooks() {
  static const BuiltinRow kLanguageHookBuiltins[] = {
      {"$PRINT", F_JS_Print, 1, 1},
      {"$FAIL", F_JS_Fail, 1, 1},
      {"$ERROR", F_JS_Fail, 1, 1},
      {"ERROR", F_JS_Fail, 1, 1},
      {"testFailed", F_JS_Fail, 1, 1},
      {"@@typeof@@", F_JS_TypeOf, 1, 1},
      {"@@new@@", F_JS_New, 1, 1},
      {"@@delete@@", F_JS_Delete, 1, 1},
      {"@@try_hook@@", F_JS_TryHook, 2, 1},
      {"@@try_unhook@@", F_JS_TryUnhook, 0, 1},
      {"@@throw@@", F_JS_Throw, 1, 1},
      {"@@finish_catch@@", F_JS_FinishCatch, 0, 1},
      {"@@finish_finally@@", F_JS_FinishFinally, 0, 1},
      {"@@script_ref@@", F_JS_ScriptRef, 0, 1},
      {"@@instanceof@@", F_JS_InstanceOf, 2, 1},
      {"@@This@@", F_JS_This, 0, 1},
      {"@@Null@@", F_JS_Null, 0, 1},
      {"@@Other@@", F_JS_Other, 0, 1},
      {"@@GlobalScope@@", F_JS_GlobalScope, 0, 1},
      {"@@NewQVSArray@@", F_JS_NewQVSArray, 0, 1},
      {"@@NewArray@@", Array_NewFromArguments, 0, 1},
      {"@@NewObject@@", F_JS_NewObject, 0, 1},
      {"@@NewProperty@@", F_JS_NewProperty, 0, 1},
      {"@@ForInIterator@@", F_JS_ForInIterator, 0, 1},
      {"@@ForInIteratorGetNext@@", F_JS_ForInIteratorGetNext, 0, 1},
      {"@@ForInIteratorDelete@@", F_JS_ForInIteratorDelete, 0, 1},
  };
  RegisterBuiltinRows(kLanguageHookBuiltins);
}

}  // namespace kv
