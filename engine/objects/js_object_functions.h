// The Object function and the functions stored on it (getPrototypeOf,
// create, defineProperty, defineProperties, getOwnPropertyDescriptor,
// getOwnPropertyNames, keys, preventExtensions, seal, freeze, isExtensible,
// isSealed, isFrozen). Every TypeError is "NoMessage" unless a routine
// says otherwise; the result is then left as it was. Main thread only.
#pragma once
#include "engine/core/builtin_function.h"

namespace kv {

KV_BUILTIN(Object_Call);
KV_BUILTIN(Object_Construct);
KV_BUILTIN(Object_getPrototypeOf);
KV_BUILTIN(Object_getOwnPropertyDescriptor);
KV_BUILTIN(Object_getOwnPropertyNames);
KV_BUILTIN(Object_create);
KV_BUILTIN(Object_defineProperty);
KV_BUILTIN(Object_defineProperties);
KV_BUILTIN(Object_seal);
KV_BUILTIN(Object_freeze);
KV_BUILTIN(Object_preventExtensions);
KV_BUILTIN(Object_isSealed);
KV_BUILTIN(Object_isFrozen);
KV_BUILTIN(Object_isExtensible);
KV_BUILTIN(Object_keys);

}  // namespace kv
