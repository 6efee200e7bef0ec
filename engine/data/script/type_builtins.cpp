// Type tests and typeof. A test compares the whole kind word, so a value
// carrying a data-structure mark is none of the plain kinds.
#include "engine/core/builtin_result.h"
#include "engine/data/script/math_routines.h"
#include "engine/data/script/script_util.h"

namespace kv::math_routines {

namespace {

inline void KindTest(RValue& result, const RValue* args, uint32_t kind) {
  Result_Flag(result, args[0].kind == kind);
}

}  // namespace

KV_BUILTIN(IsBool) { KindTest(result, args, KIND_BOOL); }
KV_BUILTIN(IsReal) { KindTest(result, args, KIND_NUMBER); }
KV_BUILTIN(IsString) { KindTest(result, args, KIND_STRING); }
KV_BUILTIN(IsArray) { KindTest(result, args, KIND_ARRAY); }
KV_BUILTIN(IsUndefined) {
  KindTest(result, args, KIND_UNDEFINED);
}
KV_BUILTIN(IsInt32) { KindTest(result, args, KIND_INT32); }
KV_BUILTIN(IsInt64) { KindTest(result, args, KIND_INT64); }
KV_BUILTIN(IsPtr) { KindTest(result, args, KIND_PTR); }
KV_BUILTIN(IsVec3) { KindTest(result, args, KIND_VEC3); }
KV_BUILTIN(IsVec4) { KindTest(result, args, KIND_VEC4); }
KV_BUILTIN(IsMatrix) { KindTest(result, args, KIND_VEC44); }

KV_BUILTIN(TypeOf) {
  Result_String(result, ValueKindName(&args[0]));
}

}  // namespace kv::math_routines
