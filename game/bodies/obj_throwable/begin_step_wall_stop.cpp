// The stop at the wall and the entity reactions to it. A sprinting player
// (own or bobcat form, faster than walking, on a floor, not carrying) at a
// low gap slides under it; every other body that reaches the test stops
// dead. An element being captured removes itself. Then, for entities only:
// the sprint build-up ends; the player takes the wall's hanging offset; the
// player or an ally villager standing against a low gap is held in a crouch
// (the player losing its capture icons, sliding when sprinting; a player
// carrying a body is warned instead); a body in the air in the Maintain
// movement loses its sideways speed and may stand again once the gap is gone.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies::throwable {

namespace {

bool OwnOrBobcatForm(Ctx& c) { return c[v::currentForm] == 0 || c[v::currentForm] == 1; }

bool SlidesUnderGap(Ctx& c) {
  if (!(truthy(c[v::player]) && OwnOrBobcatForm(c) && truthy(c[v::key_sprint]) &&
        c[v::moveSpeed] > c[v::moveSpeedWalk] && exists(c, c[v::vC]))) {
    return false;
  }
  const Target floor = inst(c, c[v::vC]);
  if (!(c[v::vsp] == 0 || (truthy(floor[v::passable]) && c[bv::bbox_bottom] == floor[bv::bbox_top] - 1))) return false;
  return !truthy(scr::scr_carrying(c)) && truthy(scr::scr_force_crouch_gap(c));
}

void CrouchAgainstGap(Ctx& c) {
  if (!truthy(scr::scr_force_crouch_gap(c))) return;
  const bool forced = (truthy(c[v::player]) && !truthy(scr::scr_carrying(c))) ||
                      c[v::class_] == npc_class::kAllyVillager;
  if (forced) {
    if (truthy(c[v::player])) {
      scr::scr_destroy(c, c[v::captureIconFire]);
      scr::scr_destroy(c, c[v::captureIconWater]);
      scr::scr_destroy(c, c[v::captureIconEarth]);
      if (truthy(c[v::key_sprint]) && c[v::moveSpeed] > c[v::moveSpeedWalk] && OwnOrBobcatForm(c)) {
        scr::scr_body_state_change(c, body_state::kSliding);
      }
    }
    c[v::forceCrouch] = 1;
    c[v::canStand] = 0;
    c[v::allowJumping] = 0;
  } else if (truthy(c[v::player]) && truthy(scr::scr_carrying(c))) {
    scr::scr_text_popup_warning(c, c[bv::id], scr::lang(c, "textPopupCrouchCarry"), 1);
  }
}

}  // namespace

Flow StageSlideOrStop(Ctx& c, BeginStepLocals&) {
  if (SlidesUnderGap(c)) {
    scr::scr_body_state_change(c, body_state::kSliding);
  } else {
    c[v::hsp] = 0;
    c[v::moveSpeed] = 0;
    c[v::moveSpeedIntended] = 0;
  }
  return Flow::kContinue;
}

// The body goes on to the end of the begin step; it leaves play when the
// engine removes destroyed instances.
Flow StageCaptureDestroy(Ctx& c, BeginStepLocals&) {
  bi::instance_destroy(c);
  return Flow::kContinue;
}

Flow StageEntityWallHandling(Ctx& c, BeginStepLocals&) {
  c[v::sprintTimer] = 0;
  if (truthy(c[v::player])) c[v::hangingSpriteOffset] = inst(c, c[v::hC])[v::myHangingSpriteOffset];
  const bool playerOrAlly = truthy(c[v::player]) || c[v::class_] == npc_class::kAllyVillager;
  const Val body = c[v::bodyState];
  if (playerOrAlly && c[v::movementState] == movement_state::kFree && exists(c, c[v::vC]) &&
      body != body_state::kMantling && body != body_state::kHanging && OwnOrBobcatForm(c)) {
    CrouchAgainstGap(c);
  } else if (playerOrAlly && body != body_state::kMantling && c[v::state] != awareness::kFollow &&
             c[v::movementState] == movement_state::kMaintain && !exists(c, c[v::vC])) {
    c[v::hsp] = 0;
    if (!truthy(c[v::forceCrouch]) || scr::scr_force_crouch_gap(c) == 0) {
      c[v::canStand] = 1;
      c[v::forceCrouch] = 0;
    }
  }
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
