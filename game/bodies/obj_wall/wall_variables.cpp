// The terrain variable set, in the order the wall's create event sets it.
// Values copied from another variable come after their source, the frame
// is fixed before the sprite is remembered, the mantle points read the
// bounding box of the moment and the snapshot copies come last.
#include "game/bodies/obj_wall/wall_variables.h"

#include "game/core/api/api.h"

namespace kv::game::bodies {

void SetWallVariables(Ctx& c, WallVariableSet set) {
  const bool marker = set == WallVariableSet::kWaterMarker;
  const bool filler = set == WallVariableSet::kFiller;

  // What the block is.
  c[v::wall] = 1;
  c[v::collision] = 1;
  c[v::passable] = marker ? 1 : 0;
  c[v::seeThrough] = 0;
  if (!marker) c[v::slopeWall] = 0;
  c[v::breakable] = 0;
  c[v::breaking] = 0;
  c[v::broken] = 0;
  c[v::flammable] = 0;
  c[v::burnt] = 0;
  c[v::onFire] = 0;
  c[v::arrow] = 0;
  c[v::chunkObject] = 0;
  c[v::slippery] = 0;
  c[v::slipExpire] = 0;
  c[v::hide] = 0;
  c[v::door] = 0;
  if (!marker) c[v::locked] = 0;
  c[v::bridge] = 0;
  c[v::snow] = 0;
  c[v::snowStone] = 0;
  c[v::wasSnow] = 0;
  c[v::half] = 0;
  c[v::box] = 0;
  c[v::vine] = 0;
  c[v::ice] = 0;
  c[v::gateFrame] = 0;
  c[v::pressurePlate] = 0;
  if (!marker) c[v::falling] = 0;
  c[v::moving] = 0;
  c[v::impaledWall] = 0;
  c[v::surface] = marker ? 5 : 0;  // the marker: water steps
  c[v::removed] = 0;
  c[v::checkpointed] = 0;
  c[v::quicksaved] = 0;
  c[v::isElement] = 0;
  c[v::isElementCapture] = 0;
  if (filler) {
    c[v::enableCharmsSelf] = global[v::enableCharms];
  } else {
    c[v::enableCharms] = global[v::enableCharms];
  }

  // Answers to body questions: a block keeps the neutral values.
  c[v::class_] = -1;
  if (!marker) {
    c[v::bodyState] = -1;
    c[v::movementState] = -1;
    c[v::verticalState] = -1;
  }
  if (set == WallVariableSet::kWall) {
    c[v::isHiddenInGrass] = 0;
    c[v::isHidingInCoffin] = 0;
  }
  c[v::isEntity] = 0;
  c[v::player] = 0;
  c[v::npc] = 0;
  c[v::ally] = 0;
  c[v::alignment] = 3;
  c[v::hsp] = 0;
  c[v::vsp] = 0;
  c[v::vspTimer] = 0;
  c[v::dir] = 1;
  c[v::weight] = 3;
  c[v::myHangingSpriteOffset] = 3;
  c[v::capturedFireXOffset] = 0;
  c[v::arrowPopupOffset] = -32;
  c[v::arrowPopupXOffset] = 0;

  // Links to other instances.
  c[v::parent] = k::noone;
  c[v::grandParent] = k::noone;
  c[v::grass] = k::noone;
  c[v::snowpile] = k::noone;
  if (!marker) c[v::drips] = k::noone;
  c[v::detailsObject] = k::noone;
  c[v::foregroundRocks] = k::noone;
  c[v::rearInteriorWall] = k::noone;
  if (!filler) c[v::stalactite] = k::noone;
  c[v::cornerSpriteObject] = k::noone;
  c[v::textPopup] = k::noone;
  c[v::arrowPopup] = k::noone;
  c[v::selfFire] = k::noone;
  c[v::iceSlip] = k::noone;
  c[v::rejuvenateParticle] = k::noone;
  c[v::attachedVine] = k::noone;
  if (!marker) c[v::attachedEntanglingVine] = k::noone;

  // Mantling, from the bounding box as it is now.
  c[v::allowMantle] = filler ? 0 : 1;
  c[v::allowMantleDown] = filler ? 0 : 1;
  c[v::mantlingOriginXLeft] = c[bv::bbox_left] - 16;
  c[v::mantlingOriginYLeft] = c[bv::bbox_top] + 16;
  c[v::mantlingDestinationXLeft] = c[bv::bbox_left] + 16;
  c[v::mantlingDestinationYLeft] = c[bv::bbox_top] - 16;
  c[v::mantlingOriginXRight] = c[bv::bbox_right] + 16;
  c[v::mantlingOriginYRight] = c[bv::bbox_top] + 16;
  c[v::mantlingDestinationXRight] = c[bv::bbox_right] - 16;
  c[v::mantlingDestinationYRight] = c[bv::bbox_top] - 16;
  c[v::collisionSide] = c[bv::bbox_right];

  // Look and light.
  c[bv::image_speed] = 0;
  c[bv::image_index] = 0;
  if (filler) c[v::imageSpeedPause] = c[bv::image_speed];
  c[v::currentSprite] = c[bv::sprite_index];
  c[v::cornerSprite] = spr::spr_stone_mid_corners;
  if (c[gv::room] == rm::room_cave_nerii_tomb) c[v::cornerSprite] = spr::spr_stone_tiles_rough_corners;
  c[v::inView] = marker ? 0 : 1;
  c[v::distanceToNearestGlow] = 1;
  c[v::distanceToNearestGlowDiv] = 190;
  c[v::distanceToNearestGlowOriginal] = c[v::distanceToNearestGlow];
  c[v::nightColour] = bi::make_colour_rgb(c, 255, 255, 255);
  c[v::chunkSpriteIndex] = marker || filler ? Val(spr::spr_bridge_chunk) : Val(spr::spr_crates_chunks_3);
  c[v::chunkNumber] = 10;
  if (!marker) {
    c[v::fluidDynamicsOffsetX] = 0;
    c[v::fluidDynamicsOffsetY] = 0;
  }

  // Fire and temperature.
  if (!marker) {
    c[v::fireType] = obj::obj_fire;
    c[v::smokeColumnMax] = 7;
    c[v::allowSelfFireEmbers] = 1;
  }
  c[v::selfFireEmbersXOffset] = 0;
  c[v::selfFireEmbersYOffset] = 0;
  c[v::emberlashLifetimeModifier] = 1;
  c[v::temperatureDefault] = 0;
  c[v::temperatureMax] = 100;
  c[v::temperatureMin] = -100;
  c[v::temperature] = c[v::temperatureDefault];
  c[v::temperatureRate] = marker ? Val(0.25) : Val(0.35) + bi::random_range(c, -0.1, 0.1);
  c[v::temperaturePrevious] = c[v::temperature];
  c[v::flashingTimerMax] = 5;
  c[v::flashingTimer] = c[v::flashingTimerMax];
  c[v::flashingTimerHold] = 0;
  c[v::flashingTimerHoldMax] = 3;
  if (!marker) c[v::wasInBubbleTimer] = -1;

  // Snapshot copies of the values just set.
  c[v::save_slippery] = c[v::slippery];
  c[v::quicksave_slippery] = c[v::slippery];
  c[v::save_removed] = c[v::removed];
  c[v::quicksave_removed] = c[v::removed];
  c[v::save_temperature] = c[v::temperature];
  c[v::quicksave_temperature] = c[v::temperature];
  // The filler names its quicksave copies of the position its own way.
  c[v::saveX] = c[bv::x];
  c[filler ? v::quicksavePositionX : v::quicksaveX] = c[bv::x];
  c[v::saveY] = c[bv::y];
  c[filler ? v::quicksavePositionY : v::quicksaveY] = c[bv::y];
}

}  // namespace kv::game::bodies
