// Ledge catching in mid-air, after the full wall probe, while the global
// switch playerMantlingSafety is on. A jumping player falling forward
// catches the top of a wall block just ahead (23 pixels from its origin
// plus one or two frames of speed) and hangs from it; a falling NPC reaches
// a block at head height 16 pixels ahead of its leading side and mantles it
// (in room_village_movement2 only bobcats do; in room_tut_panic an NPC
// bounces off instead). Each half leaves the block it may catch in
// playerMantleSafety, else noone, so after both the field holds a block
// only for an NPC that reached one; a caught block stays in hC.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies::throwable {

namespace {

bool PlayerMayCatch(Ctx& c) {
  if (!(truthy_int(global[v::playerMantlingSafety]) && truthy_int(c[v::player]))) return false;
  const Val wall = c[v::hC];
  if (!exists(c, wall)) {
    if (!(c[v::move] != 0 || truthy_int(c[v::key_up]))) return false;
  } else {
    const Target w = inst(c, wall);
    const bool reachesIn = (c[bv::x] < w[bv::x] && c[bv::bbox_right] > w[bv::bbox_left]) ||
                           (c[bv::x] > w[bv::x] && c[bv::bbox_left] < w[bv::bbox_right]);
    if (!(c[v::move] == 0 || c[v::hsp] == 0 || reachesIn)) return false;
  }
  return !exists(c, c[v::vC]) && c[v::vsp] > 0 && truthy_int(c[v::jumping]) && !truthy(c[v::key_down]) &&
         c[v::bodyState] == body_state::kFree && c[v::temperature] > -100;
}

// A ledge the player may hold: solid, unbroken, mantleable, at most 4
// pixels above the body, free on top, and no block of its own kind one cell
// back towards the player and one down.
bool PlayerLedgeHolds(Ctx& c, const Val& block) {
  const Target b = inst(c, block);
  const Val ledgeTolerance = 4;
  const Val ledgeObject = b[bv::object_index];
  return !truthy(b[v::passable]) && !truthy(b[v::broken]) && truthy(b[v::allowMantle]) &&
         c[bv::bbox_top] <= b[bv::bbox_top] + ledgeTolerance && c[bv::bbox_bottom] <= b[bv::bbox_bottom] + ledgeTolerance &&
         !truthy(bi::collision_point(c, b[bv::x], b[bv::y] - 32, obj::obj_wall_filler, false, false)) &&
         !truthy(bi::collision_point(c, b[bv::x] - 32 * c[v::dir], b[bv::y] + 32, ledgeObject, false, false));
}

Val NpcLedgeProbe(Ctx& c) {
  return bi::collision_point(c, c[v::collisionSide] + c[v::playerMantleSafetyDistance] * c[v::dir] + c[v::hsp],
                             c[bv::bbox_top] + 6, obj::obj_wall, false, false);
}

bool NpcMayCatch(Ctx& c) {
  if (!(truthy_int(global[v::playerMantlingSafety]) && truthy_int(c[v::npc]))) return false;
  if (c[v::class_] == npc_class::kAllyVillager) return false;
  if (!(c[v::class_] != npc_class::kBobcat || !(c[v::fireDistance] < c[v::fireDistanceMin]))) return false;
  if (exists(c, c[v::hC]) && !((c[v::move] == 0 || c[v::hsp] == 0) && c[v::vsp] != 0)) return false;
  if (!(!exists(c, c[v::vC]) && c[v::moveSpeed] < c[v::moveSpeedSprint] && c[v::vsp] > 0 && c[v::vsp] < 8 &&
        c[v::temperature] > -100)) {
    return false;
  }
  if (c[v::bodyState] != body_state::kFree && c[v::bodyState] != body_state::kWallClimbing) return false;
  if (c[v::state] == awareness::kSurprise) return false;
  return c[v::state] != awareness::kPanic ||
         (!truthy(c[v::onFire]) && c[v::moveSpeed] < c[v::moveSpeedPanic] &&
          (exists(c, c[v::hC]) || truthy(NpcLedgeProbe(c))));
}

bool NpcLedgeHolds(Ctx& c, const Val& block) {
  const Target b = inst(c, block);
  return !truthy(b[v::passable]) && !truthy(b[v::broken]) && truthy(b[v::allowMantle]) &&
         c[bv::bbox_top] <= b[bv::bbox_top] && c[bv::bbox_bottom] <= b[bv::bbox_bottom] &&
         (c[gv::room] != rm::room_village_movement2 || c[v::class_] == npc_class::kBobcat) &&
         !truthy(bi::collision_point(c, b[bv::x], b[bv::bbox_top] - 17, obj::obj_wall, false, false));
}

}  // namespace

Flow StagePlayerLedgeCatch(Ctx& c, BeginStepLocals&) {
  if (!PlayerMayCatch(c)) {
    c[v::playerMantleSafety] = k::noone;
    return Flow::kContinue;
  }
  Val mantleLead = c[v::hsp];
  if (c[v::moveSpeed] > 3) mantleLead = c[v::hsp] * 2;
  c[v::playerMantleSafety] =
      bi::collision_point(c, c[bv::x] + 7 * c[v::dir] + c[v::playerMantleSafetyDistance] * c[v::dir] + mantleLead,
                          c[bv::y] + 1, obj::obj_wall_filler, false, false);
  const Val block = c[v::playerMantleSafety];
  if (!exists(c, block)) return Flow::kContinue;
  if (!PlayerLedgeHolds(c, block)) {
    c[v::playerMantleSafety] = k::noone;
    return Flow::kContinue;
  }
  if (truthy(bi::collision_rectangle(c, c[bv::bbox_left], c[bv::bbox_top], c[bv::bbox_right], c[bv::bbox_bottom],
                                     obj::obj_water_tile, false, false))) {
    c[v::playerMantleSafety] = k::noone;  // no catch in water
    return Flow::kContinue;
  }
  c[v::moveSpeedBeforeMantle] = bi::abs(c, c[v::hsp]);
  c[v::hC] = block;
  c[v::hangingSpriteOffset] = inst(c, c[v::hC])[v::myHangingSpriteOffset];
  scr::scr_body_state_change(c, body_state::kHanging);
  scr::scr_hc_mantling_coordinates(c);
  if (c[v::vsp] > 0.1) c[v::vsp] = 0.1;
  return Flow::kContinue;
}

Flow StageNpcLedgeCatch(Ctx& c, BeginStepLocals&) {
  if (!NpcMayCatch(c)) {
    c[v::playerMantleSafety] = k::noone;
    return Flow::kContinue;
  }
  c[v::playerMantleSafety] = NpcLedgeProbe(c);
  const Val block = c[v::playerMantleSafety];
  if (!exists(c, block)) return Flow::kContinue;
  if (!NpcLedgeHolds(c, block)) {
    c[v::playerMantleSafety] = k::noone;
    return Flow::kContinue;
  }
  c[v::hC] = block;
  scr::scr_hc_mantling_coordinates(c);
  if (c[v::vsp] > 0.1) c[v::vsp] = 0.1;
  if (c[v::class_] == npc_class::kBobcat && c[gv::room] == rm::room_village_movement2) {
    const Val mantledWall = c[v::hC];
    scr::scr_body_state_change(c, body_state::kMantling);
    c[v::vC] = mantledWall;  // the bobcat stands on the block it climbs
  } else if (c[gv::room] == rm::room_tut_panic) {
    c[v::vsp] = 0;
    c[v::hC] = k::noone;
    scr::scr_bounce_off_wall(c);
  } else {
    scr::scr_body_state_change(c, body_state::kMantling);
  }
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
