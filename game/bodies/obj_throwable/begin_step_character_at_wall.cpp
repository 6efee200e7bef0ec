// A living character at the wall (not dead): the wall's mantle
// coordinates, the automatic run up a low wall, the ally villager's hop
// (fleeing, or following while a blocked low gap lies ahead or while
// swimming; never at a door), the bounce of an NPC charging or decaying at
// panic speed (which ends the begin step), then hanging, mantling or
// climbing unless the level uses surface collisions.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies::throwable {

namespace {

bool AllyHopGate(Ctx& c) {
  if (c[v::class_] != npc_class::kAllyVillager) return false;
  const Val gap = c[v::forceCrouchGap];
  const bool followingIntoGap =
      c[v::state] == awareness::kFollow && exists(c, c[v::followParent]) &&
      ((exists(c, gap) && !truthy(inst(c, gap)[v::passable])) || c[v::bodyState] == body_state::kSwimming);
  return (c[v::state] == awareness::kPanic || followingIntoGap) && !truthy(inst(c, c[v::hC])[v::door]);
}

bool WallAt(Ctx& c, const Val& x, const Val& y) {
  return truthy(bi::collision_point(c, x, y, obj::obj_wall_filler, false, false));
}

}  // namespace

Flow StageCharacterAtWall(Ctx& c, BeginStepLocals& l) {
  scr::scr_hc_mantling_coordinates(c);
  scr::scr_hc_auto_run_up_wall(c);
  if (AllyHopGate(c)) GAME_SUBSTAGE(StageAllyHop, c, l);
  if (truthy_int(c[v::npc]) &&
      (c[v::movementState] == movement_state::kTarget || c[v::movementState] == movement_state::kDecay ||
       (c[v::class_] == npc_class::kHeavy && c[v::bodyState] == body_state::kAttacking)) &&
      !(c[v::moveSpeed] < c[v::moveSpeedPanic]) && c[v::bodyState] != body_state::kSwimming) {
    GAME_SUBSTAGE(StageChargingNpcBounce, c, l);
  }
  if (!truthy(c[v::surfaceCollisions])) scr::scr_hc_hang_or_mantle(c);
  return Flow::kContinue;
}

// The hop up a low wall: once per run of attempts, standing or swimming,
// when nothing stands on the wall block within 64 pixels of its origin; a
// two-block wall takes the higher jump on land. A slow ally gets the mantle
// speed along its facing when there is room for it.
Flow StageAllyHop(Ctx& c, BeginStepLocals&) {
  const Target wall = inst(c, c[v::hC]);
  if (!(!truthy(c[v::jumping]) && c[v::jumpAttempts] == 0 &&
        (exists(c, c[v::vC]) || c[v::bodyState] == body_state::kSwimming) &&
        !WallAt(c, wall[bv::x], wall[bv::y] - 64))) {
    return Flow::kContinue;
  }
  if (WallAt(c, wall[bv::x], wall[bv::y] - 32) && c[v::bodyState] != body_state::kSwimming) {
    c[v::vsp] -= 7.7;
  } else {
    c[v::vsp] -= 5.5;
  }
  if (c[v::moveSpeed] < 1 &&
      !truthy(bi::place_meeting(c, c[bv::x] + c[v::moveSpeedMantle] * c[v::dir], c[bv::y], obj::obj_wall_filler))) {
    c[v::moveSpeed] = c[v::moveSpeedMantle];
    c[v::moveSpeedIntended] = c[v::moveSpeed];
    c[v::hsp] = c[v::moveSpeed] * c[v::dir];
  }
  c[v::allowTurn] = 0;
  c[v::jumping] = 1;
  c[v::jumpAttempts] += 1;
  return Flow::kContinue;
}

Flow StageChargingNpcBounce(Ctx& c, BeginStepLocals&) {
  scr::scr_bounce_off_wall(c);
  c[v::vsp] = 0;
  c[v::hC] = k::noone;
  return Flow::kExitEvent;
}

}  // namespace kv::game::bodies::throwable
