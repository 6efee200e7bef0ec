// The physics group of the instance variables (phy_*). Their values live in
// the instance's physics body; this runner builds no physics bodies yet, so
// every instance is one without a body: the getters read undefined and the
// setters report why nothing can be set. The contact variables need only the
// room's physics world, which has no contacts to report.
#include "engine/world/instance_builtin_variables.h"

#include "engine/core/builtin_variables.h"
#include "engine/core/error.h"
#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "engine/world/object_table.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

bool RoomHasPhysicsWorld() {
  const CRoom* room = World_CurrentRoom();
  return room && room->physicsWorld;
}

bool ReadUndefined(CInstance*, int, RValue* out) {
  FreeValue(out);
  MakeUndefined(out);
  return true;
}

// Every physics setter: no world, or no body on the instance, is reported.
bool RefuseWrite(CInstance* self, int, RValue*) {
  if (!RoomHasPhysicsWorld()) {
    RaiseRuntimeError("Can not set any physics properties as physics has not been in this room.");
    return false;
  }
  if (!self || !self->physics_object) {
    const char* name = self ? Object_GetName(self->object_index) : "<undefined>";
    RaiseRuntimeError(
        "Can not set the physics property for object \"%s\", as physics have not been enabled for this object.",
        name ? name : "<undefined>");
    return false;
  }
  return false;
}

bool GetContactCount(CInstance*, int, RValue* out) {
  FreeValue(out);
  if (!RoomHasPhysicsWorld()) {
    MakeUndefined(out);
  } else {
    MakeReal(out, 0);  // no current contact
  }
  return true;
}
// No contact point exists, so `out` is left as it was (undefined without a
// world).
bool GetContactValue(CInstance*, int, RValue* out) {
  if (!RoomHasPhysicsWorld()) {
    FreeValue(out);
    MakeUndefined(out);
  }
  return true;
}

constexpr const char* kWritable[] = {"phy_rotation",        "phy_position_x",        "phy_position_y",
                                     "phy_angular_velocity", "phy_linear_velocity_x", "phy_linear_velocity_y",
                                     "phy_speed_x",          "phy_speed_y",           "phy_angular_damping",
                                     "phy_linear_damping",   "phy_bullet",            "phy_fixed_rotation",
                                     "phy_active"};
constexpr const char* kReadOnly[] = {"phy_mass",     "phy_inertia",   "phy_com_x",      "phy_com_y",
                                     "phy_speed",    "phy_dynamic",   "phy_kinematic",  "phy_sleeping",
                                     "phy_position_xprevious", "phy_position_yprevious"};
constexpr const char* kContactValues[] = {"phy_collision_x", "phy_collision_y", "phy_col_normal_x",
                                          "phy_col_normal_y"};

}  // namespace

int InstallPhysicsVariableAccessors() {
  int installed = 0;
  for (const char* name : kWritable) installed += BuiltinVariable_SetAccessors(name, ReadUndefined, RefuseWrite);
  for (const char* name : kReadOnly) installed += BuiltinVariable_SetAccessors(name, ReadUndefined, nullptr);
  installed += BuiltinVariable_SetAccessors("phy_collision_points", GetContactCount, nullptr);
  for (const char* name : kContactValues) installed += BuiltinVariable_SetAccessors(name, GetContactValue, nullptr);
  return installed;
}

}  // namespace kv
