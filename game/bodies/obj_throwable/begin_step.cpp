// The body begin step: once per frame for every body, before any step
// event. Nothing runs without a global controller; while the game is paused
// a body only loses its engine speed. The movement half (skipped by element
// captures and removed bodies) turns the movement and vertical states into
// this frame's speeds; an NPC in the air is stopped against a wall; then,
// for every body but an element capture, the collision half: the thrown
// flight, the wall ahead, ledge catching, the wall-contact section, x +=
// hsp, the floor probe, the ground or air branch and y += vsp. A stage that
// ends the begin step leaves both motion steps out for this frame.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;
using namespace kv::game::bodies::throwable;

GAME_EVENT(obj_throwable, Step, 1) {
  BeginStepLocals l;
  c[v::globalControllerExists] = exists(c, obj::obj_global_controller);
  if (!truthy(c[v::globalControllerExists])) return;
  c[v::paused] = inst(c, obj::obj_global_controller)[v::paused];
  if (truthy(c[v::paused])) {
    c[bv::speed] = 0;
    return;
  }

  // The movement half.
  if (!truthy(c[v::isElementCapture]) && !truthy(c[v::removed])) {
    GAME_STAGE(StageThinkCycle, c, l);
    if (c[v::verticalState] == vertical_state::kGrav) {
      GAME_STAGE(StageGravity, c, l);
    } else if (c[v::verticalState] == vertical_state::kSwimming && c[v::bodyState] == body_state::kSwimming &&
               c[v::temperature] > c[v::temperatureMin] && !exists(c, c[v::freezeBlock])) {
      GAME_STAGE(StageBuoyancy, c, l);
    }
    GAME_STAGE(StageMovement, c, l);
    if (c[v::bodyState] != body_state::kHeld && c[v::movementState] != movement_state::kMaintain) {
      GAME_STAGE(StageFacing, c, l);
    }
    if (c[v::bodyState] == body_state::kHeld) GAME_STAGE(StageHeldBody, c, l);
    if (c[v::movementState] != movement_state::kMaintain && c[v::movementState] != movement_state::kTarget) {
      GAME_STAGE(StageRisingCap, c, l);
    }
    if (truthy_int(c[v::player]) && c[v::bodyState] == body_state::kFree) GAME_STAGE(StageSlowFall, c, l);
    if (c[v::vsp] >= 7) GAME_STAGE(StageFastFall, c, l);
    if (c[v::hsp] != 0 &&
        (c[v::movementState] == movement_state::kMaintain || c[v::movementState] == movement_state::kTarget)) {
      GAME_STAGE(StageThrowKnockout, c, l);
    }
  }

  // Living NPCs in the air, not swimming and not in water, against a wall.
  if (truthy_int(c[v::npc]) && c[v::hp] > 0 && c[v::moveSpeed] < 0 && c[v::vsp] != 0 &&
      c[v::bodyState] != body_state::kSwimming && !exists(c, c[v::waterCollision])) {
    GAME_STAGE(StageNpcBackingIntoWall, c, l);
  }
  if (truthy_int(c[v::npc]) && c[v::hp] > 0 && c[v::moveSpeed] > 0 && (c[v::vsp] > 2 || !exists(c, c[v::vC])) &&
      c[v::bodyState] != body_state::kSwimming && !exists(c, c[v::waterCollision])) {
    GAME_STAGE(StageNpcWalkingIntoWall, c, l);
  }

  // The collision half: not for an element capture (read again here).
  if (truthy(c[v::isElementCapture])) return;
  GAME_STAGE(StageThrowFlight, c, l);
  GAME_STAGE(StageHorizontalProbe, c, l);
  if (!l.horizontalLookAhead) {
    GAME_STAGE(StagePlayerLedgeCatch, c, l);
    GAME_STAGE(StageNpcLedgeCatch, c, l);
  }
  if (WallContactGateHolds(c)) {
    GAME_STAGE(StageWallContact, c, l);
  } else {
    c[v::horizontalCollisionFull] = 0;
    c[v::horizontalCollisionSafety] = 0;
  }
  GAME_STAGE(StageHorizontalMotion, c, l);

  if (!truthy(c[v::isElementCapture]) && c[v::verticalState] != vertical_state::kFree &&
      c[v::bodyState] != body_state::kHeld && c[v::bodyState] != body_state::kWallClimbing) {
    GAME_STAGE(StageFloorProbe, c, l);
  }
  if (GroundGateHolds(c)) {
    GAME_STUB(ground_branch);  // floor contact, shadow, landing reactions, settle or bounce, grounded resets
  } else {
    GAME_STUB(air_branch);  // the shadow in the air, the ceiling probe and contact, the free-air rules
  }
  GAME_STAGE(StageVerticalMotion, c, l);
  GAME_STUB(end_of_step_bookkeeping);  // jump safety, a wedged capture, footsteps, stun, invincibility, teleport
}
