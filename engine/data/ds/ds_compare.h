// The one equality and order test of the data structures: the value
// comparison with the data-structure precision.
#pragma once
#include "engine/core/value.h"
#include "engine/core/value_compare.h"

namespace kv {

inline int32_t DsCompare(const RValue* a, const RValue* b) { return CompareValues(a, b, DsPrecision()); }

// Called with every value a structure holds, for the object collector.
using DsValueVisitor = void (*)(RValue* value, void* context);

}  // namespace kv
