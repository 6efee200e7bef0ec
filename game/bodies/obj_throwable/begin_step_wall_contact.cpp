// The wall-contact section: the body's reactions to the wall in hC, in one
// fixed order. Its gate: collisions on, an existing unbroken wall that
// counts for this body (a passable one only while the body is not rising
// and its bottom is at or above the wall's top), not while grappling. Many
// stages end the begin step (the body then neither moves nor lands this
// frame); unlocking a door leaves the section for the horizontal move; a
// body that is not an entity leaves it after the stop at the wall.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies::throwable {

bool WallContactGateHolds(Ctx& c) {
  if (c[v::collisionType] == 2) return false;
  const Val wall = c[v::hC];
  if (!exists(c, wall)) return false;
  const Target w = inst(c, wall);
  return !truthy(w[v::broken]) &&
         (!truthy(w[v::passable]) || (c[v::vsp] >= 0 && c[bv::bbox_bottom] <= w[bv::bbox_top])) &&
         c[v::bodyState] != body_state::kGrappling;
}

Flow StageWallContact(Ctx& c, BeginStepLocals& l) {
  GAME_SUBSTAGE(StageWallBreak, c, l);
  if (truthy_int(c[v::player]) && c[v::bodyState] == body_state::kSwimming && c[v::vsp] < 0) {
    GAME_SUBSTAGE(StageSwimmingCeiling, c, l);
  }
  if (truthy_int(c[v::player]) && truthy(scr::scr_is(c, c[v::hC], obj::obj_exit_door_closed))) {
    GAME_SUBSTAGE(StageExitDoor, c, l);
  }
  if (truthy_int(c[v::npc]) && truthy_int(c[v::onFire]) && c[v::movementState] == movement_state::kFree &&
      c[v::bodyState] != body_state::kTurning) {
    GAME_SUBSTAGE(StageBurningNpcTurn, c, l);
  }
  // Characters at the wall.
  if (truthy_int(c[v::isEntity]) && c[v::bodyState] != body_state::kDead && exists(c, c[v::hC])) {
    GAME_SUBSTAGE(StageCharacterAtWall, c, l);
  }
  GAME_SUBSTAGE(StageDoorKeys, c, l);
  if (l.wallSectionLeft) return Flow::kContinue;
  if (!truthy(c[v::surfaceCollisions])) GAME_SUBSTAGE(StageWallSnap, c, l);
  GAME_SUBSTAGE(StageGateSwitch, c, l);

  GAME_SUBSTAGE(StageReactionChain, c, l);
  if (l.wallChainNext == WallChainNext::kSlideOrStop) GAME_SUBSTAGE(StageSlideOrStop, c, l);
  if (l.wallChainNext != WallChainNext::kEntityWallHandling && truthy(c[v::isElement]) && truthy(c[v::capturing])) {
    GAME_SUBSTAGE(StageCaptureDestroy, c, l);
  }
  if (!truthy(c[v::isEntity])) return Flow::kContinue;  // the rest is for entities
  GAME_SUBSTAGE(StageEntityWallHandling, c, l);
  GAME_SUBSTAGE(StageAlertStrike, c, l);
  GAME_SUBSTAGE(StageAirbornePanicBounce, c, l);
  GAME_SUBSTAGE(StageFastRunAtWall, c, l);
  GAME_SUBSTAGE(StageLedgeJumpHandOver, c, l);
  return Flow::kContinue;
}

Flow StageHorizontalMotion(Ctx& c, BeginStepLocals&) {
  if (c[v::hsp] != 0) c[bv::x] += c[v::hsp];
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
