// The methods of Array.prototype: generic ones through properties, store
// ones on the element store, and the callback methods.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/script_ref.h"
#include "engine/objects/js_array.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_exception.h"
#include "engine/objects/js_object.h"

namespace kv {

namespace {

// A value holder released at scope end.
struct Held {
  RValue v;
  Held() { MakeUnset(&v); }
  ~Held() { FreeValue(&v); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
};

std::string Name(uint32_t k) { return std::to_string(k); }

void Get(TWObjectBase* self, uint32_t k, Held* out) {
  FreeValue(&out->v);
  JS_GetCopy(self, &out->v, Name(k).c_str());
}

bool Present(TWObjectBase* self, uint32_t k) {
  RValue v;
  MakeUnset(&v);
  Object_GetProperty(self, &v, Name(k).c_str());
  return KindOf(&v) != KIND_UNSET;
}

void Put(TWObjectBase* self, uint32_t k, const RValue* v) { Object_Put(self, v, Name(k).c_str(), false); }

void Delete(TWObjectBase* self, uint32_t k) {
  RValue out;
  MakeUndefined(&out);
  JS_Delete(self, &out, Name(k).c_str(), true);
}

void PutLength(TWObjectBase* self, double n) {
  RValue v;
  MakeReal(&v, n);
  Object_Put(self, &v, "length", false);
}

uint32_t GenericLength(TWObjectBase* self) {
  Held length;
  JS_GetCopy(self, &length.v, "length");
  return ArgToUInt32(&length.v, 0);
}

// A relative index: negative values count from the end.
int64_t Relative(RValue* args, int index, uint32_t len) {
  const int64_t r = ArgToInt32(args, index);
  if (r < 0) return std::max<int64_t>(static_cast<int64_t>(len) + r, 0);
  return std::min<int64_t>(r, len);
}

// Appends the text of a value; false (after throwing `message` on status 1)
// when it has none.
bool AppendText(std::string* out, const RValue* v, const char* message) {
  RValue text;
  MakeUnset(&text);
  const int status = JS_ToString(&text, v);
  if (status == 0) out->append(JS_StringText(&text));
  FreeValue(&text);
  if (status == 1) JS_ThrowTypeError(message);
  return status == 0;
}

void JoinWith(RValue& result, TWObjectBase* self, const std::string& separator, bool locale) {
  const uint32_t len = GenericLength(self);
  std::string text;
  bool previousAbsent = false;
  for (uint32_t k = 0; k < len; ++k) {
    if (k > 0 && !previousAbsent) text += separator;
    Held v;
    Get(self, k, &v);
    previousAbsent = KindOf(&v.v) == KIND_UNSET;
    const uint32_t kind = KindOf(&v.v);
    if (previousAbsent || kind == KIND_UNDEFINED || kind == KIND_NULL) continue;
    if (!locale) {
      if (!AppendText(&text, &v.v, "Array.join : toString on element caused exception")) return;
      continue;
    }
    Held object;
    if (F_JS_ToObject(&object.v, &v.v) != 0) {
      JS_ThrowTypeError("Array.toLocaleString : toString on element caused exception");
      return;
    }
    Held method;
    JS_GetCopy(object.v.obj, &method.v, "toLocaleString");
    if (!JS_IsCallable(&method.v)) continue;
    Held r;
    MakeUndefined(&r.v);
    if (Method_Call(object.v.obj, &r.v, static_cast<CScriptRef*>(method.v.obj), 0, nullptr) == 2) return;
    RValue arg = r.v;
    const char* piece = ArgToString(&arg, 0);
    if (piece != nullptr) text += piece;
  }
  Result_String(result, text.c_str());
}

TWObjectBase* StoreOrThrow(CInstance* self) {
  TWObjectBase* store = Array_Store(JS_SelfObject(self));
  if (store == nullptr) JS_ThrowTypeError("NoMessage");
  return store;
}

int DefaultCompare(const RValue*, const RValue* a, const RValue* b) {
  if (KindOf(a) == KIND_UNDEFINED) return 1;
  if (KindOf(b) == KIND_UNDEFINED) return -1;
  RValue ta, tb;
  MakeUnset(&ta);
  MakeUnset(&tb);
  int status = JS_ToString(&ta, a);
  if (status == 0) status = JS_ToString(&tb, b);
  int r = Sort_StatusToCode(status);
  if (r == 0) {
    const int c = std::strcmp(JS_StringText(&ta), JS_StringText(&tb));
    r = c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  FreeValue(&ta);
  FreeValue(&tb);
  return r;
}

enum class Walk { Every, Some, ForEach, Map, Filter };

struct CallbackNames {
  const char* first;
  const char* second;
};

void CallbackMethod(Walk walk, const CallbackNames& names, RValue& result, CInstance* self, int argc, RValue* args) {
  FreeValue(&result);
  if (walk == Walk::Every) Result_Bool(result, false);
  else if (walk == Walk::Some) Result_Bool(result, true);
  else MakeUndefined(&result);
  if (argc < 1 || !JS_IsCallable(&args[0])) {
    JS_ThrowTypeError(names.first);
    return;
  }
  TWObjectBase* array = JS_SelfObject(self);
  TWObjectBase* store = StoreOrThrow(self);
  if (store == nullptr) return;
  TWObjectBase* made = nullptr;
  if (walk == Walk::Map || walk == Walk::Filter) made = Array_New(&result, 0);
  TWObjectBase* thisObject = argc > 1 && KindOf(&args[1]) == KIND_OBJECT ? args[1].obj : nullptr;
  const uint32_t len = static_cast<uint32_t>(store->slotCount);
  for (uint32_t k = 0; k < len; ++k) {
    if (k >= static_cast<uint32_t>(store->slotCount)) break;
    if (KindOf(&store->slots[k]) == KIND_UNSET) {
      if (walk == Walk::Map) Array_EnsureLength(Array_Store(made), k + 1);  // a hole there too
      continue;
    }
    if (!JS_IsCallable(&args[0])) {
      JS_ThrowTypeError(names.second);
      return;
    }
    Held element;
    CopyValue(&element.v, &store->slots[k]);
    RValue callArgs[3] = {element.v, {}, {}};
    MakeReal(&callArgs[1], k);
    MakeObject(&callArgs[2], array);
    Held r;
    MakeUndefined(&r.v);
    if (Method_Call(thisObject, &r.v, static_cast<CScriptRef*>(args[0].obj), 3, callArgs) == 2) return;
    switch (walk) {
      case Walk::Every:
        if (!JS_ToBoolean(&r.v)) return;
        break;
      case Walk::Some:
        if (JS_ToBoolean(&r.v)) return;
        break;
      case Walk::ForEach:
        break;
      case Walk::Map:
        Array_SetElement(Array_Store(made), k, &r.v);
        break;
      case Walk::Filter:
        if (JS_ToBoolean(&r.v) && k < static_cast<uint32_t>(store->slotCount)) {
          TWObjectBase* out = Array_Store(made);
          Array_SetElement(out, static_cast<uint32_t>(out->slotCount), &store->slots[k]);
        }
        break;
    }
  }
  if (walk == Walk::Every) Result_Bool(result, true);
  if (walk == Walk::Some) Result_Bool(result, false);
}

void Reduce(bool right, const CallbackNames& names, RValue& result, CInstance* self, int argc, RValue* args) {
  FreeValue(&result);
  MakeUndefined(&result);
  if (argc < 1 || !JS_IsCallable(&args[0])) {
    JS_ThrowTypeError(names.first);
    return;
  }
  TWObjectBase* array = JS_SelfObject(self);
  TWObjectBase* store = StoreOrThrow(self);
  if (store == nullptr) return;
  const int64_t len = static_cast<uint32_t>(store->slotCount);
  int64_t k = right ? len - 1 : 0;
  const int64_t step = right ? -1 : 1;
  Held acc;
  if (argc >= 2) {
    CopyValue(&acc.v, &args[1]);
  } else {
    if (len == 0) {
      MakeUnset(&result);
      return;
    }
    CopyValue(&acc.v, &store->slots[k]);
    k += step;
  }
  for (; k >= 0 && k < len; k += step) {
    if (k >= store->slotCount || KindOf(&store->slots[k]) == KIND_UNSET) continue;
    if (!JS_IsCallable(&args[0])) {
      JS_ThrowTypeError(names.second);
      return;
    }
    Held element;
    CopyValue(&element.v, &store->slots[k]);
    RValue callArgs[4] = {acc.v, element.v, {}, {}};
    MakeReal(&callArgs[2], static_cast<double>(k));
    MakeObject(&callArgs[3], array);
    Held r;
    MakeUndefined(&r.v);
    if (Method_Call(nullptr, &r.v, static_cast<CScriptRef*>(args[0].obj), 4, callArgs) == 2) return;
    FreeValue(&acc.v);
    acc.v = r.v;
    MakeUnset(&r.v);
  }
  FreeValue(&result);
  result = acc.v;
  MakeUnset(&acc.v);
}

}  // namespace

KV_BUILTIN(Array_join) {
  std::string separator = ",";
  if (argc > 0) {
    RValue text;
    MakeUnset(&text);
    const int status = JS_ToString(&text, &args[0]);
    if (status == 0) separator = JS_StringText(&text);
    FreeValue(&text);
    if (status == 1) JS_ThrowTypeError("Array.join : toString on seperator caused exception");
    if (status != 0) return;
  }
  JoinWith(result, JS_SelfObject(self), separator, false);
}

KV_BUILTIN(Array_toLocaleString) {
  JoinWith(result, JS_SelfObject(self), ",", true);
}

KV_BUILTIN(Array_concat) {
  TWObjectBase* out = Array_Store(Array_New(&result, 0));
  for (int i = -1; i < argc; ++i) {
    RValue item;
    if (i < 0) {
      MakeObject(&item, JS_SelfObject(self));
    } else {
      item = args[i];
    }
    TWObjectBase* store = KindOf(&item) == KIND_OBJECT ? Array_Store(item.obj) : nullptr;
    if (store != nullptr) {
      for (int k = 0; k < store->slotCount; ++k)
        if (KindOf(&store->slots[k]) != KIND_UNSET)
          Array_SetElement(out, static_cast<uint32_t>(out->slotCount), &store->slots[k]);
      continue;
    }
    RValue text;
    MakeUnset(&text);
    const int status = JS_ToString(&text, &item);
    if (status == 0) Array_SetElement(out, static_cast<uint32_t>(out->slotCount), &text);
    FreeValue(&text);
    if (status == 1) JS_ThrowTypeError("Array.concat : toString on element caused exception");
    if (status != 0) return;
  }
}

KV_BUILTIN(Array_push) {
  TWObjectBase* object = JS_SelfObject(self);
  TWObjectBase* store = Array_Store(object);
  if (store != nullptr && argc == 1) {
    Array_SetElement(store, static_cast<uint32_t>(store->slotCount), &args[0]);
    FreeValue(&result);
    Result_Real(result, static_cast<uint32_t>(store->slotCount));
    return;
  }
  uint32_t n = GenericLength(object);
  for (int i = 0; i < argc; ++i) Put(object, n++, &args[i]);
  PutLength(object, n);
  FreeValue(&result);
  Result_Real(result, n);
}

KV_BUILTIN(Array_pop) {
  TWObjectBase* object = JS_SelfObject(self);
  const uint32_t len = GenericLength(object);
  FreeValue(&result);
  MakeUndefined(&result);
  if (len == 0) return;
  Held v;
  Get(object, len - 1, &v);
  result = v.v;
  MakeUnset(&v.v);
  Delete(object, len - 1);
  PutLength(object, len - 1);
}

KV_BUILTIN(Array_shift) {
  TWObjectBase* object = JS_SelfObject(self);
  const uint32_t len = GenericLength(object);
  FreeValue(&result);
  MakeUndefined(&result);
  if (len == 0) {
    PutLength(object, 0);
    return;
  }
  Held first;
  Get(object, 0, &first);
  for (uint32_t k = 1; k < len; ++k) {
    if (Present(object, k)) {
      Held v;
      Get(object, k, &v);
      Put(object, k - 1, &v.v);
    } else {
      Delete(object, k - 1);
    }
  }
  Delete(object, len - 1);
  PutLength(object, len - 1);
  result = first.v;
  MakeUnset(&first.v);
}

KV_BUILTIN(Array_reverse) {
  TWObjectBase* object = JS_SelfObject(self);
  const uint32_t len = GenericLength(object);
  for (uint32_t lower = 0; lower < len / 2; ++lower) {
    const uint32_t upper = len - lower - 1;
    Held lowerValue, upperValue;
    Get(object, lower, &lowerValue);
    Get(object, upper, &upperValue);
    const bool lowerPresent = Present(object, lower);
    const bool upperPresent = Present(object, upper);
    if (lowerPresent) {
      Put(object, upper, &lowerValue.v);
      if (!upperPresent) {
        Delete(object, lower);
      } else {
        Put(object, lower, &upperValue.v);
      }
    } else if (upperPresent) {
      Put(object, lower, &upperValue.v);
      Delete(object, upper);
    }
  }
  FreeValue(&result);
  MakeObject(&result, object);
}

KV_BUILTIN(Array_slice) {
  TWObjectBase* object = JS_SelfObject(self);
  RValue made;
  MakeUndefined(&made);
  TWObjectBase* out = Array_New(&made, 0);
  const uint32_t len = GenericLength(object);
  const int64_t start = argc >= 1 ? Relative(args, 0, len) : 0;
  const int64_t end = argc >= 2 ? Relative(args, 1, len) : len;
  uint32_t n = 0;
  for (int64_t k = start; k < end; ++k, ++n) {
    if (!Present(object, static_cast<uint32_t>(k))) continue;
    Held v;
    Get(object, static_cast<uint32_t>(k), &v);
    Put(out, n, &v.v);
  }
  FreeValue(&result);
  result = made;
}

KV_BUILTIN(Array_splice) {
  TWObjectBase* object = JS_SelfObject(self);
  RValue made;
  MakeUndefined(&made);
  TWObjectBase* removed = Array_New(&made, 0);
  FreeValue(&result);
  result = made;
  const uint32_t len = GenericLength(object);
  const int64_t start = Relative(args, 0, len);
  int64_t d = argc >= 2 ? ArgToInt32(args, 1) : 0;
  d = std::min<int64_t>(std::max<int64_t>(d, 0), static_cast<int64_t>(len) - start);
  const int64_t c = argc > 2 ? argc - 2 : 0;
  for (int64_t k = 0; k < d; ++k) {
    if (!Present(object, static_cast<uint32_t>(start + k))) continue;
    Held v;
    Get(object, static_cast<uint32_t>(start + k), &v);
    Put(removed, static_cast<uint32_t>(k), &v.v);
  }
  if (c < d) {
    for (int64_t k = start; k < static_cast<int64_t>(len) - d; ++k) {
      if (Present(object, static_cast<uint32_t>(k + d))) {
        Held v;
        Get(object, static_cast<uint32_t>(k + d), &v);
        Put(object, static_cast<uint32_t>(k + c), &v.v);
      } else {
        Delete(object, static_cast<uint32_t>(k + c));
      }
    }
    for (int64_t k = static_cast<int64_t>(len) - 1; k >= static_cast<int64_t>(len) - d + c; --k)
      Delete(object, static_cast<uint32_t>(k));
  } else if (c > d) {
    for (int64_t k = static_cast<int64_t>(len) - d; k > start; --k) {
      if (Present(object, static_cast<uint32_t>(k + d - 1))) {
        Held v;
        Get(object, static_cast<uint32_t>(k + d - 1), &v);
        Put(object, static_cast<uint32_t>(k + c - 1), &v.v);
      } else {
        Delete(object, static_cast<uint32_t>(k + c - 1));
      }
    }
  }
  for (int64_t i = 0; i < c; ++i) Put(object, static_cast<uint32_t>(start + i), &args[2 + i]);
  PutLength(object, static_cast<double>(static_cast<int64_t>(len) - d + c));
}

KV_BUILTIN(Array_sort) {
  ArrayComparator comparator = DefaultCompare;
  const RValue* context = nullptr;
  if (argc > 0) {
    if (!JS_IsCallable(&args[0])) {
      JS_ThrowTypeError("Could not call comparison function from Array.prototype.sort");
      return;
    }
    comparator = Sort_CallComparator;
    context = &args[0];
  }
  TWObjectBase* store = StoreOrThrow(self);
  if (store == nullptr) return;
  const int code = Array_QuickSort(store->slots, 0, store->slotCount - 1, context, comparator);
  if (code == -5) {
    JS_ThrowTypeError("Could not convert array entry to string in call to Array.prototype.sort.");
    return;
  }
  if (code == -4) return;
  FreeValue(&result);
  MakeObject(&result, JS_SelfObject(self));
}

#define KV_ARRAY_NAMES(method)                                                  \
  CallbackNames {                                                               \
    "Could not call comparison function from Array.prototype." method,          \
        "Type error occurred in function called by Array.prototype." method     \
  }

KV_BUILTIN(Array_every) {
  CallbackMethod(Walk::Every, KV_ARRAY_NAMES("every"), result, self, argc, args);
}
KV_BUILTIN(Array_some) {
  CallbackMethod(Walk::Some, KV_ARRAY_NAMES("some"), result, self, argc, args);
}
KV_BUILTIN(Array_forEach) {
  CallbackMethod(Walk::ForEach, KV_ARRAY_NAMES("forEach"), result, self, argc, args);
}
KV_BUILTIN(Array_map) {
  CallbackMethod(Walk::Map, KV_ARRAY_NAMES("map"), result, self, argc, args);
}
KV_BUILTIN(Array_filter) {
  CallbackMethod(Walk::Filter, KV_ARRAY_NAMES("filter"), result, self, argc, args);
}
KV_BUILTIN(Array_reduce) {
  Reduce(false, KV_ARRAY_NAMES("reduce"), result, self, argc, args);
}
KV_BUILTIN(Array_reduceRight) {
  Reduce(true, KV_ARRAY_NAMES("reduceRight"), result, self, argc, args);
}

}  // namespace kv
