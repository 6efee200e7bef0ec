// The resource family: the built-ins of sounds (engine/audio/legacy),
// scripts, paths, time lines, objects and rooms (engine/world), in that
// order, then asset lookup by name (asset_get_index, asset_get_type).
#pragma once

namespace kv {

// Registers the family (run once through BuiltinFamilies).
void InitResourceFunctions();

// The index of the first resource named `name`, in asset_get_index's kind
// order, or -1. Also installed as the constant table's resource resolver.
int Resource_FindIndex(const char* name);
// The asset kind of the first match in asset_get_type's order, or -1.
int Resource_FindType(const char* name);

}  // namespace kv
