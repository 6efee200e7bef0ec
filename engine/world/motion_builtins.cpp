// The motion built-ins of the calling instance. Coordinates, speeds and
// directions are read as floats; flags as booleans; path, end action and
// the move_random snaps as 32-bit integers. None returns a value.
#include <cstdint>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/world/collision_queries.h"
#include "engine/world/instance.h"
#include "engine/world/motion.h"

namespace kv {
namespace {


KV_BUILTIN(F_motion_set) {
  if (!self) return;
  self->SetDirection(ArgToFloat(args, 0));
  self->SetSpeed(ArgToFloat(args, 1));
}
KV_BUILTIN(F_motion_add) {
  if (self) self->AddMotion(ArgToFloat(args, 0), ArgToFloat(args, 1));
}
KV_BUILTIN(F_move_towards_point) {
  if (self) Motion_TowardsPoint(self, ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2));
}
KV_BUILTIN(F_move_snap) {
  if (self) Motion_Snap(self, ArgToFloat(args, 0), ArgToFloat(args, 1));
}
KV_BUILTIN(F_move_random) {
  if (self) Motion_Random(self, ArgToInt32(args, 0), ArgToInt32(args, 1));
}
KV_BUILTIN(F_move_contact_solid) {
  if (self) Motion_MoveContact(self, ArgToFloat(args, 0), ArgToFloat(args, 1), false);
}
KV_BUILTIN(F_move_contact_all) {
  if (self) Motion_MoveContact(self, ArgToFloat(args, 0), ArgToFloat(args, 1), true);
}
KV_BUILTIN(F_move_contact) {
  if (!self) return;
  if (Collision_PlaceFree(self, self->x, self->y)) {
    Motion_MoveContact(self, ArgToFloat(args, 0), -1, false);
  } else {
    Motion_MoveOutside(self, ArgToFloat(args, 0), -1, false);
  }
}
KV_BUILTIN(F_move_outside_solid) {
  if (self) Motion_MoveOutside(self, ArgToFloat(args, 0), ArgToFloat(args, 1), false);
}
KV_BUILTIN(F_move_outside_all) {
  if (self) Motion_MoveOutside(self, ArgToFloat(args, 0), ArgToFloat(args, 1), true);
}
KV_BUILTIN(F_move_bounce_solid) {
  if (self) Motion_Bounce(self, ArgToBool(args, 0), false);
}
KV_BUILTIN(F_move_bounce_all) {
  if (self) Motion_Bounce(self, ArgToBool(args, 0), true);
}
KV_BUILTIN(F_move_wrap) {
  if (self) Motion_Wrap(self, ArgToBool(args, 0), ArgToBool(args, 1), ArgToFloat(args, 2));
}
KV_BUILTIN(F_path_start) {
  if (self) self->StartPath(ArgToInt32(args, 0), ArgToFloat(args, 1), 1.0f, 0.0f, !ArgToBool(args, 3), ArgToInt32(args, 2));
}
KV_BUILTIN(F_path_end) {
  if (self) self->StartPath(-1, 0.0f, 1.0f, 0.0f, false, 0);
}

}  // namespace

void RegisterMotionBuiltins() {
  static constexpr BuiltinRow kMotionBuiltins[] = {
      {"motion_set", F_motion_set, 2, 0},
      {"motion_add", F_motion_add, 2, 0},
      {"move_towards_point", F_move_towards_point, 3, 0},
      {"move_snap", F_move_snap, 2, 0},
      {"move_random", F_move_random, 2, 0},
      {"move_contact_solid", F_move_contact_solid, 2, 0},
      {"move_contact_all", F_move_contact_all, 2, 0},
      {"move_contact", F_move_contact, 1, 0},
      {"move_outside_solid", F_move_outside_solid, 2, 0},
      {"move_outside_all", F_move_outside_all, 2, 0},
      {"move_bounce", F_move_bounce_solid, 1, 0},
      {"move_bounce_solid", F_move_bounce_solid, 1, 0},
      {"move_bounce_all", F_move_bounce_all, 1, 0},
      {"move_wrap", F_move_wrap, 3, 0},
      {"path_start", F_path_start, 4, 0},
      {"path_end", F_path_end, 0, 0},
  };
  RegisterBuiltinRows(kMotionBuiltins);
}

}  // namespace kv
