// The methods every plain object inherits from Object.prototype.
#pragma once
#include "engine/core/builtin_function.h"

namespace kv {

void ObjectPrototype_toString(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void ObjectPrototype_toLocaleString(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void ObjectPrototype_valueOf(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void ObjectPrototype_hasOwnProperty(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void ObjectPrototype_isPrototypeOf(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void ObjectPrototype_propertyIsEnumerable(RValue& result, CInstance* self, CInstance* other, int argc,
                                          RValue* args);

}  // namespace kv
