// Property iteration and the for-in hooks.
#include "engine/objects/js_iterator.h"

#include <cstring>
#include <string>

#include "engine/core/collector.h"
#include "engine/core/error.h"
#include "engine/core/globals.h"
#include "engine/core/variable_names.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_object.h"

namespace kv {

namespace {


TWObjectBase* ElementStore(TWObjectBase* object) {
  const RValue* slot = JS_FindInternalSlot(object, 1);
  return slot != nullptr && KindOf(slot) == KIND_OBJECT ? slot->obj : nullptr;
}

const char* kInbalance = "For-in loop stack inbalance - expecting the iterator to be on top of the stack at this point";

}  // namespace

PropertyIterator::~PropertyIterator() { delete nested; }

void PropertyIterator::Init(TWObjectBase* o, uint32_t f) {
  object = o;
  filter = f;
  state = 0;
  position = 0;
  walkPrototypes = false;
  includeInternal = false;
  origin = nullptr;
  delete nested;
  nested = nullptr;
  // Own properties are listed whenever the object has a map (its slot count
  // says nothing about its named properties here).
  if (o == nullptr || o->propertyMap == nullptr) state = ElementStore(o) != nullptr ? 1 : 2;
}

bool PropertyIterator::Step(RValue* name, RValue* value) {
  if (state == 0) {
    PropertyMap* map = object->propertyMap;
    // Internal slots live under negative keys and are no properties.
    int32_t key = -1;
    RValue** cell = nullptr;
    while (position < map->Count()) {
      cell = map->GetNth(position, &key);
      ++position;
      if (key >= 0) break;
      cell = nullptr;
    }
    if (position >= map->Count()) {
      position = 0;
      state = ElementStore(object) != nullptr ? 1 : 2;
    }
    if (cell == nullptr) {
      MakeUnset(value);
      AssignString(name, "");
      return true;
    }
    *value = **cell;
    // The global object outside collector mode keys its properties by
    // global-variable slot; every other object by instance-name slot.
    const int kind = object == Variable_GlobalObject() && !Collector_Mode() ? kVariableScopeGlobal : kVariableScopeSelf;
    AssignString(name, Variable_GetName(kind, key + kVariableIdBase));
    return true;
  }
  if (state == 1) {
    TWObjectBase* store = ElementStore(object);
    if (store != nullptr && store->slots != nullptr && position < store->slotCount) {
      AssignString(name, std::to_string(position).c_str());
      *value = store->slots[position];
      ++position;
      if (position >= store->slotCount) state = 2;
    } else {
      AssignString(name, "");
      MakeUnset(value);
      state = 2;
    }
    return true;
  }
  return false;
}

bool PropertyIterator::Next(RValue* name) {
  while (state != 2) {
    RValue v;
    MakeUnset(&v);
    Step(name, &v);
    const char* text = JS_StringText(name);
    bool accept = text != nullptr && KindOf(&v) != KIND_UNSET &&
                  ((filter & 1) == 0 || (filter & v.flags) != 0);
    if (accept && !includeInternal && std::strlen(text) > 2 && std::strncmp(text, "[[", 2) == 0) accept = false;
    if (accept && origin != nullptr) {
      RValue a, b;
      MakeUnset(&a);
      MakeUnset(&b);
      Object_GetProperty(origin, &a, text);
      Object_GetProperty(object, &b, text);
      accept = KindOf(&a) == KindOf(&b) && a.i64 == b.i64;
    }
    if (accept) return true;
    FreeValue(name);
    MakeUndefined(name);
  }
  if (!walkPrototypes) return false;
  if (nested == nullptr) {
    if (object == nullptr || object->prototype == nullptr) return false;
    nested = new PropertyIterator;
    nested->Init(object->prototype, filter);
    nested->walkPrototypes = true;
    nested->includeInternal = false;
    nested->origin = origin != nullptr ? origin : object;
  }
  const bool r = nested->Next(name);
  if (!r) {
    delete nested;
    nested = nullptr;
  }
  return r;
}

KV_BUILTIN(F_JS_ForInIterator) {
  const uint32_t kind = argc > 0 ? KindOf(&args[0]) : KIND_UNSET;
  if (kind == KIND_UNDEFINED || kind == KIND_NULL || kind == KIND_UNSET) {
    FreeValue(&result);
    MakeUndefined(&result);
    return;
  }
  RValue object;
  MakeUndefined(&object);
  if (F_JS_ToObject(&object, &args[0]) != 0) {
    JS_ThrowTypeError("Cannot convert argument of for-in loop to an object");
    return;
  }
  auto* it = new PropertyIterator;
  it->Init(object.obj, 1);
  it->walkPrototypes = true;
  it->includeInternal = false;
  FreeValue(&result);
  result.ptr = it;
  result.flags = 0;
  result.kind = KIND_ITERATOR;
}

KV_BUILTIN(F_JS_ForInIteratorGetNext) {
  if (argc < 1 || KindOf(&args[0]) != KIND_ITERATOR) {
    RaiseRuntimeError("%s", kInbalance);
    return;
  }
  auto* it = static_cast<PropertyIterator*>(args[0].ptr);
  if (it == nullptr || !it->Next(&result)) {
    FreeValue(&result);
    MakeUndefined(&result);
  }
}

KV_BUILTIN(F_JS_ForInIteratorDelete) {
  if (argc < 1 || KindOf(&args[0]) == KIND_UNDEFINED) return;
  if (KindOf(&args[0]) != KIND_ITERATOR) {
    RaiseRuntimeError("%s", kInbalance);
    return;
  }
  delete static_cast<PropertyIterator*>(args[0].ptr);
  args[0].ptr = nullptr;
  MakeUndefined(&args[0]);
}

}  // namespace kv
