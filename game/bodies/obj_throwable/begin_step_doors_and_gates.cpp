// Locked doors, the snap against the wall, and gate switches. A body with a
// key for the locked door in hC opens it (the player with its highest key
// slot; an NPC, unless idle, suspicious or patrolling, with its own key)
// and leaves the section for the horizontal move. Otherwise the body is set
// flush against the wall (not in levels with surface collisions). A
// searching NPC stopped by a closed, unlocked gate heads for a switch it
// can see (the first preferred): a free guard takes the lantern pose and
// goes on; any other turns towards the switch and ends the begin step.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies::throwable {

namespace {

bool LockedDoorAhead(Ctx& c) {
  const Val wall = c[v::hC];
  return exists(c, wall) && truthy(inst(c, wall)[v::door]) && truthy(inst(c, wall)[v::locked]);
}

bool InSight(Ctx& c, const Val& target) {
  return exists(c, target) && !truthy(bi::collision_line(c, c[bv::x], c[bv::y], inst(c, target)[bv::x],
                                                         inst(c, target)[bv::y], obj::obj_wall_filler, false, false));
}

bool SearchingAtGate(Ctx& c) {
  if (!truthy_int(c[v::npc])) return false;
  const Val wall = c[v::hC];
  if (!(exists(c, wall) && truthy(inst(c, wall)[v::door]) && !truthy(inst(c, wall)[v::locked]))) return false;
  if (!(truthy(scr::scr_is(c, wall, obj::obj_gate)) || truthy(scr::scr_is(c, wall, obj::obj_gate_wood)) ||
        truthy(scr::scr_is(c, wall, obj::obj_gate_platinum)))) {
    return false;
  }
  return (exists(c, inst(c, wall)[v::gateSwitch]) || exists(c, inst(c, wall)[v::gateSwitch2])) &&
         c[v::state] == awareness::kSearch;
}

}  // namespace

Flow StageDoorKeys(Ctx& c, BeginStepLocals& l) {
  Val hasKey = 0;
  Val keyIndex = 0;
  if (LockedDoorAhead(c)) {
    if (truthy_int(c[v::npc]) && exists(c, c[v::key])) hasKey = 1;
    if (truthy(c[v::player])) {
      // Every slot is visited: the highest slot holding a key is used.
      for (Val i = 0; i < bi::array_length_1d(c, c[v::keyArray]); i += 1) {
        if (c[v::keyArray][i32(i)] != -4) {
          keyIndex = i;
          hasKey = 1;
        }
      }
    }
  }
  const bool mayUnlock = truthy_int(c[v::player]) ||
                         (truthy_int(c[v::npc]) && c[v::state] != awareness::kIdle &&
                          c[v::state] != awareness::kSuspicious && c[v::state] != awareness::kPatrol);
  if (mayUnlock && truthy_int(hasKey) && LockedDoorAhead(c)) {
    scr::scr_hc_open_door(c, keyIndex);
    l.wallSectionLeft = true;
  }
  return Flow::kContinue;
}

Flow StageWallSnap(Ctx& c, BeginStepLocals&) {
  scr::scr_adjust_collision_horizontal(c);
  return Flow::kContinue;
}

Flow StageGateSwitch(Ctx& c, BeginStepLocals&) {
  if (!SearchingAtGate(c)) return Flow::kContinue;
  const Target gate = inst(c, c[v::hC]);
  Val switchTarget = k::noone;
  if (InSight(c, gate[v::gateSwitch])) {
    switchTarget = gate[v::gateSwitch];
  } else if (InSight(c, gate[v::gateSwitch2])) {
    switchTarget = gate[v::gateSwitch2];
  }
  if (!exists(c, switchTarget)) return Flow::kContinue;
  const Target target = inst(c, switchTarget);
  if (c[v::bodyState] != body_state::kTurning &&
      (c[v::myPreviousLastKnownPositionX] != target[bv::x] || c[v::myPreviousLastKnownPositionY] != target[bv::y])) {
    c[v::myPreviousLastKnownPositionX] = c[v::myLastKnownPositionX];
    c[v::myPreviousLastKnownPositionY] = c[v::myLastKnownPositionY];
  }
  c[v::myLastKnownPositionX] = target[bv::x];
  c[v::myLastKnownPositionY] = target[bv::y];
  c[v::subObject] = switchTarget;
  c[v::rememberedObject] = c[v::hC];
  c[v::allowTurn] = 1;
  c[v::moveSpeed] = c[v::moveSpeedDefault];
  c[v::moveSpeedChange] = 1;
  if (c[v::class_] == npc_class::kGuard && c[v::bodyState] == body_state::kFree) {
    c[v::temporaryLanternPose] = 1;
    return Flow::kContinue;
  }
  scr::scr_turn(c, target[bv::x] < c[bv::x] ? -1 : 1);
  return Flow::kExitEvent;
}

}  // namespace kv::game::bodies::throwable
