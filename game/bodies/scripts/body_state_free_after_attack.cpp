// The free state's entry after an attack (see body_state_free_handlers.h).
// An NPC whose target is gone or dead stands down (a guard keeps its look
// and speed); one whose target lives chases on: it still sees the target,
// or it has lost it (hidden, invisible, behind its back or behind a wall,
// once it had already lost sight of it) and takes the grass or snow pile
// just ahead as the target's last known position, or stops where it
// stands. Every body is then re-armed.
#include "game/core/api/api.h"
#include "game/bodies/scripts/body_state_free_handlers.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies {

namespace {

bool WallBetween(Ctx& c, const Target& target) {
  return exists(c, bi::collision_line(c, c[bv::x], c[bv::y], target[bv::x], target[bv::y], obj::obj_wall_filler, 0,
                                      0));
}

bool OutOfSight(Ctx& c, const Target& target) {
  return (truthy_int(target[v::player]) || truthy_int(target[v::ally])) &&
         (truthy_int(target[v::isHiddenInGrass]) || !truthy(target[v::isVisible]) ||
          bi::sign(c, target[bv::x] - c[bv::x]) != c[v::dir] || WallBetween(c, target)) &&
         truthy_int(c[v::detectionLost]);
}

// The target is out of sight: cover just ahead becomes its last known
// position, or the NPC stops where it stands.
void LookForCover(Ctx& c) {
  Val grass = k::noone;
  Val snowPile = k::noone;
  if (truthy(c[v::cutAdditionalGrass])) {
    grass = bi::instance_place(c, c[bv::x] + 48 * c[v::dir], c[bv::y], obj::obj_grass);
    snowPile = bi::instance_place(c, c[bv::x] + 48 * c[v::dir], c[bv::y], obj::obj_snow_pile);
    if (!exists(c, grass)) grass = bi::instance_place(c, c[bv::x] + 64 * c[v::dir], c[bv::y], obj::obj_grass);
    if (!exists(c, snowPile)) {
      snowPile = bi::instance_place(c, c[bv::x] + 64 * c[v::dir], c[bv::y], obj::obj_snow_pile);
    }
  }
  if (!exists(c, grass) && !exists(c, snowPile)) {
    c[v::detectionLost] = 1;
    c[v::detectionTimer] = c[v::detectionTimerMax];
    c[v::detectionLostTimer] = c[v::detectionLostTimerMax];
    c[v::myLastKnownPositionX] = c[bv::x];
    c[v::myLastKnownPositionY] = c[bv::y];
    c[v::grassCutX] = c[v::myLastKnownPositionX];
    c[bv::image_speed] = c[v::imageSpeedDefault];
    c[v::moveSpeedIntended] = 0;
    return;
  }
  const Target cover = inst(c, exists(c, grass) ? grass : snowPile);
  c[v::myLastKnownPositionX] = cover[bv::x];
  c[v::myLastKnownPositionY] = cover[bv::y];
  c[v::grassCutX] = c[v::myLastKnownPositionX];
  c[v::detectionTimer] = c[v::detectionTimerMax];
  c[v::detectionLostTimer] = 0;
  c[bv::sprite_index] = c[v::alertSprite];
  c[v::moveSpeedIntended] = c[v::moveSpeedSprint];
  c[v::allowTurn] = 1;
  c[v::allowJumping] = 1;
  c[bv::image_speed] = c[v::imageSpeedDefault];
  scr::scr_destroy(c, obj::obj_last_known_position);
  c[v::stateSpriteScale] = c[v::stateSpriteScaleDefault];
}

void ChaseInSight(Ctx& c, const Target& target) {
  c[bv::sprite_index] = c[v::alertSprite];
  c[v::moveSpeedIntended] = c[v::moveSpeedSprint];
  c[v::allowTurn] = 1;
  c[v::allowJumping] = 1;
  c[bv::image_speed] = c[v::imageSpeedDefault];
  c[v::detectionLost] = 0;
  c[v::detectionTimer] = 0;
  if (truthy_int(target[v::isVisible]) && !WallBetween(c, target)) {  // sees it
    c[v::myLastKnownPositionX] = target[bv::x] + c[v::lastKnownPositionOffset];
    c[v::myLastKnownPositionY] = target[bv::y];
    c[v::grassCutX] = c[v::myLastKnownPositionX];
    c[v::detectionLost] = 0;
    c[v::detectionTimer] = 0;
    c[v::detectionLostTimer] = 0;
    c[v::detectionLostTimerTotal] = 0;
    c[v::stateSpriteScale] = c[v::stateSpriteScaleDefault];
  } else if (!truthy(c[v::keepAlertTarget])) {  // loses it where it stands
    c[v::detectionLost] = 1;
    c[v::detectionTimer] = c[v::detectionTimerMax];
    c[v::detectionLostTimer] = c[v::detectionLostTimerMax];
    c[v::myLastKnownPositionX] = c[bv::x];
    c[v::myLastKnownPositionY] = c[bv::y];
    c[v::grassCutX] = c[v::myLastKnownPositionX];
    c[bv::image_speed] = c[v::imageSpeedDefault];
  }
  if (c[v::vsp] == 0 && exists(c, c[v::vC])) {  // faces the target when standing
    if (target[bv::x] > c[bv::x] && c[v::dir] != 1) {
      scr::scr_turn(c, 1);
    } else if (target[bv::x] < c[bv::x] && c[v::dir] != -1) {
      scr::scr_turn(c, -1);
    }
  }
  scr::scr_horizontal_collision_update(c);
  scr::scr_dropcheck(c);
}

}  // namespace

void FreeAfterAttacking(Ctx& c) {
  const Val targetId = c[v::alertTarget];
  const bool targetLives = exists(c, targetId) && inst(c, targetId)[v::hp] > 0;
  if (truthy(c[v::npc]) && !targetLives && c[v::class_] != npc_class::kGuard) {
    c[bv::sprite_index] = c[v::idleSprite];
    c[v::moveSpeedIntended] = 0;
  } else if (truthy(c[v::npc]) && targetLives) {
    const Target target = inst(c, targetId);
    c[bv::sprite_index] = c[v::alertSprite];
    c[v::moveSpeedIntended] = c[v::moveSpeedSprint];
    if (OutOfSight(c, target)) {
      LookForCover(c);
    } else {
      ChaseInSight(c, target);
    }
  }
  // Re-armed for the next attack.
  c[bv::image_index] = 0;
  c[bv::image_speed] = c[v::imageSpeedDefault];
  c[v::doDamage] = 1;
  c[v::delayedAttackTimer] = 0;
}

}  // namespace kv::game::bodies
