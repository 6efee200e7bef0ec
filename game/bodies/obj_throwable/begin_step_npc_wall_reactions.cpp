// The last wall reactions, for entities: an alert guard, bobcat, heavy or
// demon blocked by a breakable wall (not exactly a gate) strikes it; an NPC
// in the air at panic speed (panicking, thrown, targeting, or a charging
// heavy) bounces off; an NPC thrown or running faster than its sprint at
// the wall bounces off unless a bobcat climbs it; each of these ends the
// begin step. Last, a body short of the wall on a still floor (or none)
// takes the wall's mantle coordinates and the NPC ledge-jump decision.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies::throwable {

namespace {

bool StrikesWall(Ctx& c) {
  const Val cls = c[v::class_];
  const Val wall = c[v::hC];
  return truthy(c[v::npc]) &&
         (cls == npc_class::kGuard || cls == npc_class::kBobcat || cls == npc_class::kHeavy ||
          cls == npc_class::kDemon) &&
         c[v::hp] > 0 && exists(c, wall) && truthy(inst(c, wall)[v::breakable]) &&
         !truthy(scr::scr_is(c, wall, obj::obj_gate)) && c[v::state] == awareness::kAlert &&
         exists(c, c[v::alertTarget]) && c[v::bodyState] == body_state::kFree;
}

bool BouncesInAir(Ctx& c) {
  return truthy(c[v::npc]) &&
         (c[v::state] == awareness::kPanic || c[v::movementState] == movement_state::kTarget ||
          c[v::movementState] == movement_state::kMaintain ||
          (c[v::class_] == npc_class::kHeavy && c[v::bodyState] == body_state::kAttacking)) &&
         c[v::moveSpeed] >= c[v::moveSpeedPanic] && !exists(c, c[v::vC]) && c[v::bodyState] != body_state::kSwimming;
}

bool RunsAtWall(Ctx& c) {
  return truthy(c[v::npc]) && (c[v::movementState] == movement_state::kMaintain || c[v::moveSpeed] > c[v::moveSpeedSprint]) &&
         c[v::bodyState] != body_state::kDead && c[v::bodyState] != body_state::kSwimming &&
         c[v::state] != awareness::kFollow &&
         (c[v::class_] != npc_class::kBobcat || c[v::fireDistance] >= c[v::fireDistanceMax]);
}

// A bobcat climbs a wall that goes on 60 pixels above the block's origin
// (any wall when it is friendly), outside room_village_movement2 and while
// no climb is being ignored; a friendly bobcat thrown at a wall always does.
bool BobcatClimbs(Ctx& c) {
  if (c[v::class_] != npc_class::kBobcat || !truthy(c[v::allowWallClimbing]) ||
      c[v::bodyState] == body_state::kWallClimbing) {
    return false;
  }
  const Target wall = inst(c, c[v::hC]);
  const bool first = c[gv::room] != rm::room_village_movement2 && c[v::wallClimbingIgnore] <= -1 &&
                     (truthy(bi::collision_point(c, wall[bv::x], wall[bv::y] - 60, obj::obj_wall_filler, false, false)) ||
                      c[v::alignment] == 0);
  const bool second = c[v::alignment] == 0 && c[v::movementState] == movement_state::kMaintain;
  return first || second;
}

bool FloorMoves(Ctx& c) {
  const Val floor = c[v::vC];
  return exists(c, floor) &&
         (truthy(inst(c, floor)[v::moving]) || inst(c, floor)[bv::y] != inst(c, floor)[bv::yprevious]);
}

}  // namespace

Flow StageAlertStrike(Ctx& c, BeginStepLocals&) {
  if (!StrikesWall(c)) return Flow::kContinue;
  c[v::detectionTimer] = 0;
  c[v::detectionLostTimer] = 0;
  c[v::keepAlertTarget] = 1;
  Val sound = bi::choose(c, snd::snd_step_wood_0, snd::snd_step_wood_1, snd::snd_step_wood_2, snd::snd_step_wood_3,
                         snd::snd_step_wood_4, snd::snd_step_wood_5);
  if (exists(c, c[v::hC]) && inst(c, c[v::hC])[v::surface] == 6) {  // ice
    sound = bi::choose(c, snd::snd_ice_melt_1, snd::snd_ice_melt_2, snd::snd_ice_melt_3);
  }
  scr::scr_body_state_change(c, body_state::kAttacking);
  scr::scr_screenshake(c, 1, 2);
  scr::scr_sound(c, sound, c[v::emitterLoud], 10, false, 0.8, 1.2, false, 1);
  c[v::hC] = k::noone;
  return Flow::kExitEvent;
}

Flow StageAirbornePanicBounce(Ctx& c, BeginStepLocals&) {
  if (!BouncesInAir(c)) return Flow::kContinue;
  scr::scr_bounce_off_wall(c);
  c[v::vsp] = 0;
  c[v::hC] = k::noone;
  return Flow::kExitEvent;
}

Flow StageFastRunAtWall(Ctx& c, BeginStepLocals&) {
  if (!RunsAtWall(c)) return Flow::kContinue;
  if (BobcatClimbs(c)) {
    c[v::vC] = k::noone;
    scr::scr_body_state_change(c, body_state::kWallClimbing);
    c[v::vC] = k::noone;
    return Flow::kContinue;
  }
  c[v::launchTime] = 0;
  if (c[v::collisionType] == 2) c[v::collisionType] = 0;
  scr::scr_bounce_off_wall(c);
  c[v::vsp] = 0;
  return Flow::kExitEvent;  // hC stays
}

Flow StageLedgeJumpHandOver(Ctx& c, BeginStepLocals&) {
  if (!exists(c, c[v::hC])) return Flow::kContinue;
  const Target wall = inst(c, c[v::hC]);
  if ((c[v::dir] == 1 && c[bv::bbox_right] >= wall[bv::bbox_left]) ||
      (c[v::dir] == -1 && c[bv::bbox_left] <= wall[bv::bbox_right]) || FloorMoves(c)) {
    return Flow::kContinue;
  }
  scr::scr_hc_mantling_coordinates(c);
  scr::scr_hc_npc_jump_up_ledge(c);
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
