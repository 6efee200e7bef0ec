// The property iterator of the script-object runtime: every walk over an
// object's property names (for-in, Object.keys and its kin, JSON output,
// the debugger) lists the own properties in the order of the object's
// property map, then the elements of its element store (arrays, Arguments
// objects) as decimal names, then, when asked, each prototype's names that
// a nearer object does not hide. Unset (deleted) properties are never
// given; names that begin with "[[" only when asked for; internal slots
// never. Main thread only.
#pragma once
#include <cstdint>

#include "engine/core/builtin_function.h"
#include "engine/core/value.h"

namespace kv {

class TWObjectBase;

class PropertyIterator {
 public:
  PropertyIterator() = default;
  ~PropertyIterator();
  PropertyIterator(const PropertyIterator&) = delete;
  PropertyIterator& operator=(const PropertyIterator&) = delete;

  // filter: property-flag mask; bit 0 set keeps enumerable properties only,
  // 0 keeps every set value.
  void Init(TWObjectBase* object, uint32_t filter);
  void InitOwnEnumerable(TWObjectBase* object) { Init(object, 1); }
  // One raw entry (no filtering): false once the walk is over. `name`
  // holds a valid value (assigned); `value` receives a raw copy.
  bool Step(RValue* name, RValue* value);
  // The next accepted name as a string in `name` (a valid value, assigned);
  // false when the walk is over.
  bool Next(RValue* name);

  TWObjectBase* object = nullptr;
  int32_t state = 2;     // 0 own properties, 1 elements, 2 finished
  int32_t position = 0;
  uint32_t filter = 0;
  bool walkPrototypes = false;
  bool includeInternal = false;
  TWObjectBase* origin = nullptr;
  PropertyIterator* nested = nullptr;
};

// The for-in hooks (built-in function shape).
KV_BUILTIN(F_JS_ForInIterator);
KV_BUILTIN(F_JS_ForInIteratorGetNext);
KV_BUILTIN(F_JS_ForInIteratorDelete);

}  // namespace kv
