// The reaction chain at the wall, first match only: a thrown body or an
// element being captured bounces (and goes straight on to the entity
// reactions); the player hitting the wall too fast (thrown, stunned or
// sliding above walking speed, or above the stun speed in any movement but
// Free; not swimming or asleep, not just out of a fire) stops sliding or is
// knocked back, and its begin step ends; a panicking, targeting or charging
// NPC in the air at panic speed bounces and its begin step ends; a slow
// ally villager jumping or swimming against a bank climbs out; any other
// body stops wanting to move, and either walks on at mantle speed (a
// following or panicking body that has cleared the wall) or goes on to the
// slide-or-stop test.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies::throwable {

namespace {

// The runtime's comparison epsilon: a speed counts as above a limit when it
// exceeds it by more than twice this.
constexpr double kEpsilon = 1e-10;

bool PlayerHitsTooFast(Ctx& c) {
  if (!truthy_int(c[v::player])) return false;
  const Val body = c[v::bodyState];
  if (body == body_state::kSleepFall || body == body_state::kSleepWake || body == body_state::kSwimming) return false;
  const Val speed = bi::abs(c, c[v::hsp]);
  const bool fast =
      ((c[v::movementState] == movement_state::kMaintain || body == body_state::kStunned ||
        body == body_state::kSliding) &&
       speed - c[v::moveSpeedWalk] - kEpsilon > kEpsilon) ||
      (speed - c[v::moveSpeedStun] - kEpsilon > kEpsilon && c[v::movementState] != movement_state::kFree);
  return fast && !exists(c, c[v::jumpFire]) && !(c[v::timeSinceJumpFire] < c[v::timeSinceJumpFireMax]);
}

bool NpcBouncesInAir(Ctx& c) {
  return truthy_int(c[v::npc]) &&
         (c[v::state] == awareness::kPanic || c[v::movementState] == movement_state::kTarget ||
          (c[v::class_] == npc_class::kHeavy && c[v::bodyState] == body_state::kAttacking)) &&
         !(c[v::moveSpeed] < c[v::moveSpeedPanic]) && !exists(c, c[v::vC]) &&
         c[v::bodyState] != body_state::kSwimming;
}

bool WallAt(Ctx& c, const Val& x, const Val& y) {
  return truthy(bi::collision_point(c, x, y, obj::obj_wall_filler, false, false));
}

bool AllyClimbsOut(Ctx& c) {
  if (!(c[v::class_] == npc_class::kAllyVillager &&
        (c[v::state] == awareness::kFollow || c[v::state] == awareness::kPanic) && c[v::vsp] != 0 &&
        (truthy_int(c[v::jumping]) || c[v::bodyState] == body_state::kSwimming) && c[v::moveSpeed] < 1 &&
        !exists(c, c[v::vC]))) {
    return false;
  }
  const Val ahead = c[v::collisionSide] + 2 * c[v::dir];
  if (!(truthy(bi::place_meeting(c, c[bv::x], c[bv::y] + 32, obj::obj_water_tile)) ||
        !WallAt(c, ahead, c[bv::bbox_top]))) {
    return false;
  }
  return !truthy(bi::collision_rectangle(c, c[bv::bbox_left] + c[v::hsp] - 1, c[bv::bbox_top] + c[v::vsp] - 1,
                                         c[bv::bbox_right] + c[v::hsp] + 1, c[bv::bbox_bottom] + c[v::vsp] + 1,
                                         obj::obj_wall_filler, false, false));
}

}  // namespace

Flow StageReactionChain(Ctx& c, BeginStepLocals& l) {
  if ((truthy_int(c[v::isThrowable]) && c[v::movementState] == movement_state::kMaintain) ||
      (truthy_int(c[v::isElement]) && truthy_int(c[v::capturing]))) {
    scr::scr_bounce_horizontal(c);
    l.wallChainNext = WallChainNext::kEntityWallHandling;
    return Flow::kContinue;
  }
  if (PlayerHitsTooFast(c)) {
    c[v::launchTime] = 0;
    if (c[v::collisionType] == 2) c[v::collisionType] = 0;
    if (c[v::bodyState] == body_state::kSliding) {
      if (c[v::movementState] == movement_state::kMaintain) c[v::movementState] = movement_state::kDecay;
      c[v::moveSpeed] = 0;
    } else {
      scr::scr_bounce_off_wall(c);
    }
    c[v::hC] = k::noone;
    return Flow::kExitEvent;
  }
  if (NpcBouncesInAir(c)) {
    scr::scr_bounce_off_wall(c);
    c[v::vsp] = 0;
    c[v::hC] = k::noone;
    return Flow::kExitEvent;
  }
  if (AllyClimbsOut(c)) {
    const Val ledgeWall =
        bi::collision_point(c, c[v::collisionSide] + 2 * c[v::dir], c[bv::bbox_bottom], obj::obj_wall_filler, false, false);
    if (exists(c, ledgeWall) && !truthy(inst(c, ledgeWall)[v::passable])) {
      c[bv::y] = (inst(c, ledgeWall)[bv::bbox_top] - 1) - (c[bv::bbox_bottom] - c[bv::y]);
    }
    c[v::moveSpeed] = c[v::moveSpeedMantle];
    c[v::moveSpeedIntended] = c[v::moveSpeedMantle];
    l.wallChainNext = WallChainNext::kCaptureDestroy;
    return Flow::kContinue;
  }
  c[v::moveSpeedIntended] = 0;
  if ((c[v::state] == awareness::kFollow || c[v::state] == awareness::kPanic) && c[v::moveSpeed] < 1 &&
      c[v::vsp] != 0 &&
      !truthy(bi::place_meeting(c, c[bv::x] + c[v::moveSpeedMantle] * c[v::dir], c[bv::y], obj::obj_wall_filler))) {
    c[v::moveSpeedIntended] = c[v::moveSpeedMantle];
    c[v::moveSpeed] = c[v::moveSpeedMantle];
    c[v::hsp] = c[v::moveSpeed] * c[v::dir];
    l.wallChainNext = WallChainNext::kCaptureDestroy;
    return Flow::kContinue;
  }
  l.wallChainNext = WallChainNext::kSlideOrStop;
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
