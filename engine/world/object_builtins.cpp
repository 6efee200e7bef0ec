// Object resource built-ins: properties, parents, events and the object
// table.
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/world/object_lists.h"
#include "engine/world/object_table.h"
#include "engine/world/resource_builtin_util.h"
#include "engine/world/world_resource_builtins.h"

namespace kv {

namespace {

CObject* ObjectArg(RValue* args, int i = 0) { return Object_Get(ArgToInt32(args, i)); }
template <typename Fn>
void ObjectQuery(RValue& result, RValue* args, Fn fn) {
  const CObject* o = ObjectArg(args);
  Result_Real(result, o != nullptr ? static_cast<double>(fn(*o)) : -1.0);
}
void FlagQuery(RValue& result, RValue* args, uint8_t bit) {
  ObjectQuery(result, args, [bit](const CObject& o) { return (o.flags & bit) != 0 ? 1 : 0; });
}
void FlagSet(RValue* args, uint8_t bit) {
  CObject* o = ObjectArg(args);
  if (o == nullptr) return;
  if (ArgToBool(args, 1)) {
    o->flags = static_cast<uint8_t>(o->flags | bit);
  } else {
    o->flags = static_cast<uint8_t>(o->flags & ~bit);
  }
}
// True when `ancestor` is on the chain of parents above `object` (the object
// itself does not count). The chain ends at the first parent that is not an
// existing object, which counts as -1. A walk longer than the table is cut
// short so a loop cannot hang it.
bool OnParentChain(int object, int ancestor) {
  const CObject* o = Object_Get(object);
  for (int steps = 0; o != nullptr && steps <= Object_Count(); ++steps) {
    const int parent = o->parent;
    if (parent >= 0 && parent == ancestor) return true;
    if (parent < 0 || !Object_Exists(parent)) return ancestor == -1;
    o = Object_Get(parent);
  }
  return false;
}
KV_BUILTIN(F_object_exists) { Result_Flag(result, Object_Exists(ArgToInt32(args, 0))); }
KV_BUILTIN(F_object_name) { Result_ResourceName(result, Object_GetName(ArgToInt32(args, 0))); }
KV_BUILTIN(F_object_get_sprite) { ObjectQuery(result, args, [](const CObject& o) { return o.sprite; }); }
KV_BUILTIN(F_object_get_depth) { ObjectQuery(result, args, [](const CObject& o) { return o.depth; }); }
KV_BUILTIN(F_object_get_mask) { ObjectQuery(result, args, [](const CObject& o) { return o.mask; }); }
KV_BUILTIN(F_object_get_parent) { ObjectQuery(result, args, [](const CObject& o) { return o.parent; }); }
KV_BUILTIN(F_object_get_solid) { FlagQuery(result, args, OBJECT_SOLID); }
KV_BUILTIN(F_object_get_visible) { FlagQuery(result, args, OBJECT_VISIBLE); }
KV_BUILTIN(F_object_get_persistent) { FlagQuery(result, args, OBJECT_PERSISTENT); }
KV_BUILTIN(F_object_get_physics) { ObjectQuery(result, args, [](const CObject& o) { return o.uses_physics ? 1 : 0; }); }
KV_BUILTIN(F_object_is_ancestor) {
  Result_Flag(result, Object_Exists(ArgToInt32(args, 0)) && OnParentChain(ArgToInt32(args, 0), ArgToInt32(args, 1)));
}
KV_BUILTIN(F_object_set_sprite) { if (CObject* o = ObjectArg(args)) o->sprite = ArgToInt32(args, 1); }
KV_BUILTIN(F_object_set_depth) { if (CObject* o = ObjectArg(args)) o->depth = ArgToInt32(args, 1); }
KV_BUILTIN(F_object_set_mask) { if (CObject* o = ObjectArg(args)) o->mask = ArgToInt32(args, 1); }
KV_BUILTIN(F_object_set_solid) { FlagSet(args, OBJECT_SOLID); }
KV_BUILTIN(F_object_set_visible) { FlagSet(args, OBJECT_VISIBLE); }
KV_BUILTIN(F_object_set_persistent) { FlagSet(args, OBJECT_PERSISTENT); }
KV_BUILTIN(F_object_set_collisions) { FlagSet(args, OBJECT_COLLISIONS_ENABLED); }
KV_BUILTIN(F_object_set_parent) {
  const int object = ArgToInt32(args, 0);
  const int parent = ArgToInt32(args, 1);
  CObject* o = Object_Get(object);
  if (object == parent || o == nullptr) return;
  if (parent < 0) {
    o->parent = -1;
  } else if (!Object_Exists(parent)) {
    ShowError("Setting a non-existing parent.", false);
    return;
  } else if (OnParentChain(parent, object)) {
    ShowError("Creating a cycle in the parent relation.", false);
    return;
  } else {
    o->parent = parent;
  }
  Object_LinkParents();
  ObjectLists_Rebuild();
}
// The event's own clear operation is empty in this engine (the event keeps
// its code); the lookup and the rebuild of the object lists still happen.
KV_BUILTIN(F_object_event_clear) {
  const CObject* o = ObjectArg(args);
  const int type = ArgToInt32(args, 1);
  const int number = ArgToInt32(args, 2);
  if (o == nullptr || type < 0 || type >= kObjectEventTypes) return;
  const auto& events = o->events[type];
  if (number < 0 || static_cast<size_t>(number) >= events.size() || events[static_cast<size_t>(number)] == nullptr) return;
  ObjectLists_Rebuild();
}
KV_BUILTIN(F_object_event_add) { DebugConsole().Output("%s", "object_event_add :: deprecated function\n"); }
KV_BUILTIN(F_object_add) { Result_Real(result, Object_Add()); }
KV_BUILTIN(F_object_delete) {
  if (!Object_Exists(ArgToInt32(args, 0))) {
    ShowError("Trying to delete non-existing object.", false);
    Result_Real(result, 0);
    return;
  }
  Result_Flag(result, Object_Delete(ArgToInt32(args, 0)));
}

constexpr BuiltinRow kObjectBuiltins[] = {
    {"object_name", F_object_name, 1, 0},
    {"object_exists", F_object_exists, 1, 0},
    {"object_get_name", F_object_name, 1, 0},
    {"object_get_sprite", F_object_get_sprite, 1, 0},
    {"object_get_solid", F_object_get_solid, 1, 0},
    {"object_get_visible", F_object_get_visible, 1, 0},
    {"object_get_depth", F_object_get_depth, 1, 0},
    {"object_get_persistent", F_object_get_persistent, 1, 0},
    {"object_get_mask", F_object_get_mask, 1, 0},
    {"object_get_parent", F_object_get_parent, 1, 0},
    {"object_get_physics", F_object_get_physics, 1, 0},
    {"object_is_ancestor", F_object_is_ancestor, 2, 0},
    {"object_set_sprite", F_object_set_sprite, 2, 1},
    {"object_set_solid", F_object_set_solid, 2, 1},
    {"object_set_visible", F_object_set_visible, 2, 1},
    {"object_set_depth", F_object_set_depth, 2, 1},
    {"object_set_persistent", F_object_set_persistent, 2, 1},
    {"object_set_mask", F_object_set_mask, 2, 1},
    {"object_set_parent", F_object_set_parent, 2, 1},
    {"object_set_collisions", F_object_set_collisions, 2, 1},
    {"object_add", F_object_add, 0, 1},
    {"object_delete", F_object_delete, 1, 1},
    {"object_event_clear", F_object_event_clear, 3, 1},
    {"object_event_add", F_object_event_add, 4, 1},
};

}  // namespace

void RegisterObjectBuiltins() { RegisterBuiltinRows(kObjectBuiltins); }

}  // namespace kv
