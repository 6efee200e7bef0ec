// Type tests and typeof. A test compares the whole kind word, so a value
// carrying a data-structure mark is none of the plain kinds.
#include "engine/data/script/math_routines.h"
#include "engine/data/script/script_util.h"

namespace kv::math_routines {

namespace {

inline void KindTest(RValue& result, const RValue* args, uint32_t kind) {
  MakeReal(&result, args[0].kind == kind ? 1.0 : 0.0);
}

}  // namespace

void IsBool(RValue& result, CInstance*, CInstance*, int, RValue* args) { KindTest(result, args, KIND_BOOL); }
void IsReal(RValue& result, CInstance*, CInstance*, int, RValue* args) { KindTest(result, args, KIND_NUMBER); }
void IsString(RValue& result, CInstance*, CInstance*, int, RValue* args) { KindTest(result, args, KIND_STRING); }
void IsArray(RValue& result, CInstance*, CInstance*, int, RValue* args) { KindTest(result, args, KIND_ARRAY); }
void IsUndefined(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  KindTest(result, args, KIND_UNDEFINED);
}
void IsInt32(RValue& result, CInstance*, CInstance*, int, RValue* args) { KindTest(result, args, KIND_INT32); }
void IsInt64(RValue& result, CInstance*, CInstance*, int, RValue* args) { KindTest(result, args, KIND_INT64); }
void IsPtr(RValue& result, CInstance*, CInstance*, int, RValue* args) { KindTest(result, args, KIND_PTR); }
void IsVec3(RValue& result, CInstance*, CInstance*, int, RValue* args) { KindTest(result, args, KIND_VEC3); }
void IsVec4(RValue& result, CInstance*, CInstance*, int, RValue* args) { KindTest(result, args, KIND_VEC4); }
void IsMatrix(RValue& result, CInstance*, CInstance*, int, RValue* args) { KindTest(result, args, KIND_VEC44); }

void TypeOf(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  SetStringResult(result, ValueKindName(&args[0]));
}

}  // namespace kv::math_routines
