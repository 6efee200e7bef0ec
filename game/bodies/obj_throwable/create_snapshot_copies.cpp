// The body's create, last stage: the checkpoint and quicksave copies of
// every saved field, holding the creation state until the first checkpoint
// or quicksave overwrites them. The two counters come first, each with its
// copies; then every checkpoint copy in order, then every quicksave copy in
// the same order (the copy of hp is saveHP / quicksaveHP).
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/create_stages.h"

using namespace kv::game;

namespace kv::game::bodies::throwable {

namespace {
struct SnapshotCopy {
  VarSlot checkpoint;
  VarSlot quicksave;
  Val value;
};
}  // namespace

Flow StageSnapshotCopies(Ctx& c) {
  c[v::deathCount] = 0;
  c[v::save_deathCount] = c[v::deathCount];
  c[v::quicksave_deathCount] = c[v::deathCount];
  c[v::detectedCount] = 0;
  c[v::save_detectedCount] = c[v::detectedCount];
  c[v::quicksave_detectedCount] = c[v::detectedCount];

  // Each copy takes what its field holds at this point of the event.
  const SnapshotCopy copies[] = {
      {v::save_horizontalCollision, v::quicksave_horizontalCollision, c[v::hC]},
      {v::save_verticalCollision, v::quicksave_verticalCollision, c[v::vC]},
      {v::save_verticalCollisionLeft, v::quicksave_verticalCollisionLeft, c[v::verticalCollisionLeft]},
      {v::save_verticalCollisionRight, v::quicksave_verticalCollisionRight, c[v::verticalCollisionRight]},
      {v::save_waterCollision, v::quicksave_waterCollision, c[v::waterCollision]},
      {v::save_jumpCollision, v::quicksave_jumpCollision, c[v::jumpCollision]},
      {v::save_horizontalCollisionSafety, v::quicksave_horizontalCollisionSafety, c[v::horizontalCollisionSafety]},
      {v::save_verticalCollisionSafety, v::quicksave_verticalCollisionSafety, c[v::verticalCollisionSafety]},
      {v::save_horizontalCollisionFull, v::quicksave_horizontalCollisionFull, c[v::horizontalCollisionFull]},
      {v::save_verticalCollisionFull, v::quicksave_verticalCollisionFull, c[v::verticalCollisionFull]},
      {v::save_verticalCollisionAdjustment, v::quicksave_verticalCollisionAdjustment, c[v::verticalCollisionAdjustment]},
      {v::save_dropCheck, v::quicksave_dropCheck, c[v::dropCheck]},
      {v::save_parent, v::quicksave_parent, c[v::parent]},
      {v::save_temperature, v::quicksave_temperature, c[v::temperature]},
      {v::save_isThrowable, v::quicksave_isThrowable, c[v::isThrowable]},
      {v::save_holding, v::quicksave_holding, c[v::holding]},
      {v::save_isEntity, v::quicksave_isEntity, c[v::isEntity]},
      {v::save_isElement, v::quicksave_isElement, c[v::isElement]},
      {v::save_isInteractive, v::quicksave_isInteractive, c[v::isInteractive]},
      {v::save_launched, v::quicksave_launched, c[v::launched]},
      {v::save_vspTimer, v::quicksave_vspTimer, c[v::vspTimer]},
      {v::save_skidding, v::quicksave_skidding, c[v::skidding]},
      {v::save_skiddingCooldown, v::quicksave_skiddingCooldown, c[v::skiddingCooldown]},
      {v::save_onFire, v::quicksave_onFire, c[v::onFire]},
      {v::save_hasSelfFire, v::quicksave_hasSelfFire, c[v::hasSelfFire]},
      {v::save_burnTimer, v::quicksave_burnTimer, c[v::burnTimer]},
      {v::save_burnt, v::quicksave_burnt, c[v::burnt]},
      {v::save_mantlingDestinationX, v::quicksave_mantlingDestinationX, c[v::mantlingDestinationX]},
      {v::save_mantlingDestinationY, v::quicksave_mantlingDestinationY, c[v::mantlingDestinationY]},
      {v::save_mantlingOriginX, v::quicksave_mantlingOriginX, c[v::mantlingOriginX]},
      {v::save_mantlingOriginY, v::quicksave_mantlingOriginY, c[v::mantlingOriginY]},
      {v::save_jumpAttempts, v::quicksave_jumpAttempts, c[v::jumpAttempts]},
      {v::save_mask_index, v::quicksave_mask_index, c[bv::mask_index]},
      {v::save_oxygen, v::quicksave_oxygen, c[v::oxygen]},
      {v::save_stun, v::quicksave_stun, c[v::stun]},
      {v::save_stunTimer, v::quicksave_stunTimer, c[v::stunTimer]},
      {v::save_selfFireEmbers, v::quicksave_selfFireEmbers, c[v::selfFireEmbers]},
      {v::saveHP, v::quicksaveHP, c[v::hp]},
      {v::save_removed, v::quicksave_removed, c[v::removed]},
      {v::save_x, v::quicksave_x, c[bv::x]},
      {v::save_y, v::quicksave_y, c[bv::y]},
      {v::save_broken, v::quicksave_broken, c[v::broken]},
      {v::save_bounceCount, v::quicksave_bounceCount, c[v::bounceCount]},
      {v::save_hsp, v::quicksave_hsp, c[v::hsp]},
      {v::save_vsp, v::quicksave_vsp, c[v::vsp]},
      {v::save_key, v::quicksave_key, c[v::key]},
      {v::save_impaled, v::quicksave_impaled, c[v::impaled]},
      {v::save_alignment, v::quicksave_alignment, c[v::alignment]},
      {v::save_isHidingInCoffin, v::quicksave_isHidingInCoffin, c[v::isHidingInCoffin]},
      {v::save_myCoffin, v::quicksave_myCoffin, c[v::myCoffin]},
      {v::save_depth, v::quicksave_depth, c[bv::depth]},
      {v::save_drips, v::quicksave_drips, c[v::drips]},
      {v::save_dripsLifetime, v::quicksave_dripsLifetime, 0},
      {v::save_bodyState, v::quicksave_bodyState, c[v::bodyState]},
      {v::save_movementState, v::quicksave_movementState, c[v::movementState]},
      {v::save_verticalState, v::quicksave_verticalState, c[v::verticalState]},
      {v::save_moveSpeedIntended, v::quicksave_moveSpeedIntended, c[v::moveSpeedIntended]},
      {v::save_intendedTurnDirection, v::quicksave_intendedTurnDirection, 0},
      {v::save_movementPositionX, v::quicksave_movementPositionX, c[bv::x]},
      {v::save_movementPositionY, v::quicksave_movementPositionY, c[bv::y]},
      {v::save_movementPositionSpeed, v::quicksave_movementPositionSpeed, 1},
      {v::save_horizontalCollisionFirstCheck, v::quicksave_horizontalCollisionFirstCheck, c[v::horizontalCollisionFirstCheck]},
      {v::save_verticalCollisionFirstCheck, v::quicksave_verticalCollisionFirstCheck, c[v::verticalCollisionFirstCheck]},
      {v::save_horizontalCollisionNext, v::quicksave_horizontalCollisionNext, c[v::horizontalCollisionNext]},
      {v::save_verticalCollisionNext, v::quicksave_verticalCollisionNext, c[v::verticalCollisionNext]},
      {v::save_colour, v::quicksave_colour, c[v::colour]},
      {v::save_fuel, v::quicksave_fuel, c[v::fuel]},
      {v::save_spooked, v::quicksave_spooked, c[v::spooked]},
      {v::save_doorTravellingTimer, v::quicksave_doorTravellingTimer, c[v::doorTravellingTimer]},
      {v::save_doorTravellingTimerMax, v::quicksave_doorTravellingTimerMax, c[v::doorTravellingTimerMax]},
      {v::save_freezeBlock, v::quicksave_freezeBlock, c[v::freezeBlock]},
  };
  for (const SnapshotCopy& copy : copies) c[copy.checkpoint] = copy.value;
  for (const SnapshotCopy& copy : copies) c[copy.quicksave] = copy.value;
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
