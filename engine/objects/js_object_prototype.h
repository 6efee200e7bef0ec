// The methods every plain object inherits from Object.prototype.
#pragma once
#include "engine/core/builtin_function.h"

namespace kv {

KV_BUILTIN(ObjectPrototype_toString);
KV_BUILTIN(ObjectPrototype_toLocaleString);
KV_BUILTIN(ObjectPrototype_valueOf);
KV_BUILTIN(ObjectPrototype_hasOwnProperty);
KV_BUILTIN(ObjectPrototype_isPrototypeOf);
KV_BUILTIN(ObjectPrototype_propertyIsEnumerable);

}  // namespace kv
