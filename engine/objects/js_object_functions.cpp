// The Object function and the Object functions.
#include "engine/objects/js_object_functions.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/builtin_result.h"
#include "engine/core/context_stack.h"
#include "engine/objects/js_array.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_iterator.h"
#include "engine/objects/js_object.h"

namespace kv {

namespace {

// The first argument's object, or null after the TypeError.
TWObjectBase* ObjectArg(int argc, RValue* args) {
  if (argc < 1 || KindOf(&args[0]) != KIND_OBJECT || args[0].obj == nullptr) {
    JS_ThrowTypeError("NoMessage");
    return nullptr;
  }
  return args[0].obj;
}

// The names an own-property walk gives (filter 0: every set property; 1:
// enumerable ones), internal names skipped.
std::vector<std::string> OwnNames(TWObjectBase* object, uint32_t filter) {
  std::vector<std::string> names;
  PropertyIterator it;
  it.Init(object, filter);
  RValue name;
  MakeUndefined(&name);
  while (it.Next(&name)) names.emplace_back(JS_StringText(&name));
  FreeValue(&name);
  return names;
}

// The pairs Object.defineProperties collects before it defines anything:
// each holds its own copy of the name and of the descriptor's value.
class PairList {
 public:
  ~PairList() { Clear(); }
  void Append(const char* name, const RValue& descriptor) {
    Pair p;
    MakeString(&p.name, name);
    CopyValue(&p.descriptor, &descriptor);
    pairs_.push_back(p);
  }
  void Clear() {
    for (Pair& p : pairs_) {
      FreeValue(&p.name);
      FreeValue(&p.descriptor);
    }
    pairs_.clear();
  }
  struct Pair {
    RValue name;
    RValue descriptor;
  };
  std::vector<Pair>& pairs() { return pairs_; }

 private:
  std::vector<Pair> pairs_;
};

// Object.defineProperties on `target` with the properties object value;
// false after a TypeError.
bool DefineProperties(TWObjectBase* target, const RValue* properties) {
  RValue props;
  if (JS_ToObjectNoWrap(&props, properties) != 0) {
    JS_ThrowTypeError("NoMessage");
    return false;
  }
  PairList list;
  for (const std::string& name : OwnNames(props.obj, 1)) {
    RValue v;
    MakeUnset(&v);
    JS_GetCopy(props.obj, &v, name.c_str());
    if (KindOf(&v) == KIND_UNSET) continue;
    RValue desc;
    MakeUnset(&desc);
    const int status = JS_ToPropertyDescriptor(&desc, &v);
    if (status != 0) {
      FreeValue(&v);
      JS_ThrowTypeError("NoMessage");
      return false;
    }
    list.Append(name.c_str(), desc);  // takes its own reference on a data value
    FreeValue(&v);
  }
  for (PairList::Pair& p : list.pairs()) {
    if (Object_DefineOwnPropertyByValue(target, &p.name, &p.descriptor, true) == 2) {
      JS_ThrowTypeError("NoMessage");
      return false;
    }
  }
  return true;
}

// seal (clear configurable) or freeze (clear configurable and writable).
void Restrict(RValue& result, int argc, RValue* args, uint32_t clear) {
  TWObjectBase* o = ObjectArg(argc, args);
  if (o == nullptr) return;
  for (const std::string& name : OwnNames(o, 0)) {
    RValue own;
    MakeUnset(&own);
    Object_GetOwnProperty(o, &own, name.c_str());
    own.flags &= ~clear;
    if (Object_DefaultDefineOwnProperty(o, name.c_str(), &own, true) == 2) {
      JS_ThrowTypeError("NoMessage");
      return;
    }
  }
  o->flags &= ~OBJECT_EXTENSIBLE;
  AssignValue(&result, &args[0]);
}

// isSealed / isFrozen: looks only at enumerable own properties.
void Test(RValue& result, int argc, RValue* args, bool frozen) {
  TWObjectBase* o = ObjectArg(argc, args);
  if (o == nullptr) return;
  for (const std::string& name : OwnNames(o, 1)) {
    RValue own;
    MakeUnset(&own);
    Object_GetOwnProperty(o, &own, name.c_str());
    if ((own.flags & FLAG_CONFIGURABLE) != 0) {
      Result_Bool(result, false);
      return;
    }
    if (frozen && KindOf(&own) != KIND_UNSET && !JS_IsAccessorProperty(&own) && (own.flags & FLAG_WRITABLE) != 0) {
      Result_Bool(result, false);
      return;
    }
  }
  Result_Bool(result, !o->IsExtensible());
}

void Names(RValue& result, int argc, RValue* args, uint32_t filter) {
  TWObjectBase* o = ObjectArg(argc, args);
  if (o == nullptr) return;
  const std::vector<std::string> names = OwnNames(o, filter);
  RValue made;
  MakeUndefined(&made);
  TWObjectBase* store = Array_Store(Array_New(&made, static_cast<uint32_t>(names.size())));
  ContextScope scope(store);
  for (size_t k = 0; k < names.size(); ++k) {
    RValue name;
    MakeString(&name, names[k].c_str());
    Array_SetElement(store, static_cast<uint32_t>(k), &name);
    store->slots[k].flags = JS_ATTR_ALL;
    FreeValue(&name);
  }
  FreeValue(&result);
  result = made;
}

}  // namespace

KV_BUILTIN(Object_Call) {
  if (argc >= 1 && args[0].kind != KIND_UNDEFINED && args[0].kind != KIND_NULL) {
    if (F_JS_ToObjectBuiltin(result, self, other, argc, args) == 1) JS_ThrowTypeError("NoMessage");
    return;
  }
  FreeValue(&result);
  Object_NewPlain(&result);
}

KV_BUILTIN(Object_Construct) {
  if (argc >= 1) {
    switch (KindOf(&args[0])) {
      case KIND_NUMBER: case KIND_STRING: case KIND_INT32: case KIND_INT64: case KIND_BOOL:
        if (F_JS_ToObject(&result, &args[0]) != 0) JS_ThrowTypeError("Could not convert argument to new Object");
        return;
      case KIND_OBJECT:
        AssignValue(&result, &args[0]);
        return;
      default:
        break;
    }
  }
  FreeValue(&result);
  Object_NewPlain(&result);
}

KV_BUILTIN(Object_getPrototypeOf) {
  TWObjectBase* o = ObjectArg(argc, args);
  if (o == nullptr) return;
  FreeValue(&result);
  if (o->prototype != nullptr) {
    MakeObject(&result, o->prototype);
  } else {
    MakeUndefined(&result);
    result.kind = KIND_NULL;
  }
}

KV_BUILTIN(Object_isExtensible) {
  TWObjectBase* o = ObjectArg(argc, args);
  if (o != nullptr) Result_Bool(result, o->IsExtensible());
}

KV_BUILTIN(Object_preventExtensions) {
  TWObjectBase* o = ObjectArg(argc, args);
  if (o == nullptr) return;
  o->flags &= ~OBJECT_EXTENSIBLE;
  AssignValue(&result, &args[0]);
}

KV_BUILTIN(Object_isSealed) { Test(result, argc, args, false); }
KV_BUILTIN(Object_isFrozen) { Test(result, argc, args, true); }
KV_BUILTIN(Object_seal) {
  Restrict(result, argc, args, FLAG_CONFIGURABLE);
}
KV_BUILTIN(Object_freeze) {
  Restrict(result, argc, args, FLAG_CONFIGURABLE | FLAG_WRITABLE);
}

KV_BUILTIN(Object_getOwnPropertyDescriptor) {
  TWObjectBase* o = ObjectArg(argc, args);
  if (o == nullptr) return;
  RValue undefined;
  MakeUndefined(&undefined);
  RValue name;
  MakeUnset(&name);
  const int status = JS_ToString(&name, argc > 1 ? &args[1] : &undefined);
  if (status == 2) return;
  if (status == 1) {
    JS_ThrowTypeError("Could not convert property name to a string");
    return;
  }
  RValue d;
  MakeUndefined(&d);
  Object_GetOwnProperty(o, &d, JS_StringText(&name));
  FreeValue(&name);
  RValue made;
  JS_FromPropertyDescriptor(&made, &d);
  FreeValue(&result);
  result = made;
}

KV_BUILTIN(Object_defineProperty) {
  TWObjectBase* o = ObjectArg(argc, args);
  if (o == nullptr) return;
  RValue undefined;
  MakeUndefined(&undefined);
  RValue name;
  MakeUnset(&name);
  const int status = JS_ToString(&name, argc > 1 ? &args[1] : &undefined);
  if (status == 2) return;
  if (status == 1) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  RValue desc;
  MakeUnset(&desc);
  if (JS_ToPropertyDescriptor(&desc, argc > 2 ? &args[2] : &undefined) != 0) {
    FreeValue(&name);
    JS_ThrowTypeError("NoMessage");
    return;
  }
  const int defined = Object_DefineOwnPropertyByValue(o, &name, &desc, true);
  FreeValue(&name);
  if (defined == 2) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  AssignValue(&result, &args[0]);
}

KV_BUILTIN(Object_defineProperties) {
  TWObjectBase* o = ObjectArg(argc, args);
  if (o == nullptr) return;
  RValue undefined;
  MakeUndefined(&undefined);
  if (!DefineProperties(o, argc > 1 ? &args[1] : &undefined)) return;
  AssignValue(&result, &args[0]);
}

KV_BUILTIN(Object_create) {
  if (argc < 1 || (KindOf(&args[0]) != KIND_OBJECT && KindOf(&args[0]) != KIND_NULL)) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  RValue made;
  TWObjectBase* o = Object_NewPlain(&made);
  o->prototype = KindOf(&args[0]) == KIND_OBJECT ? args[0].obj : nullptr;
  FreeValue(&result);
  result = made;
  if (argc >= 2) DefineProperties(o, &args[1]);
}

KV_BUILTIN(Object_getOwnPropertyNames) {
  Names(result, argc, args, 0);
}
KV_BUILTIN(Object_keys) { Names(result, argc, args, 1); }

}  // namespace kv
