// The Object function and the functions stored on it (getPrototypeOf,
// create, defineProperty, defineProperties, getOwnPropertyDescriptor,
// getOwnPropertyNames, keys, preventExtensions, seal, freeze, isExtensible,
// isSealed, isFrozen). Every TypeError is "NoMessage" unless a routine
// says otherwise; the result is then left as it was. Main thread only.
#pragma once
#include "engine/core/builtin_function.h"

namespace kv {

void Object_Call(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Object_Construct(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Object_getPrototypeOf(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Object_getOwnPropertyDescriptor(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Object_getOwnPropertyNames(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Object_create(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Object_defineProperty(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Object_defineProperties(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Object_seal(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Object_freeze(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Object_preventExtensions(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Object_isSealed(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Object_isFrozen(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Object_isExtensible(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Object_keys(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

}  // namespace kv
