// Shared pieces of the built-ins over the world's resources (scripts,
// paths, time lines, objects, rooms).
#pragma once
#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/world/resource_table.h"

namespace kv {

// A resource's name as the result; a missing one reads "<undefined>".
inline void Result_ResourceName(RValue& result, const char* name) {
  Result_String(result, name != nullptr ? name : kUndefinedResourceName);
}

}  // namespace kv
