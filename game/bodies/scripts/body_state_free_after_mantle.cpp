// The free state's entry after a mantle (see body_state_free_handlers.h).
// The player stands at the top of a mantle up, or back at the start of a
// mantle down, and what it carries follows; an NPC is put on the ledge top
// just above the floor, takes its walking look and speed from its
// awareness, fills its alert meter at once for a visible player right in
// front of it, and probes the wall and the ledge ahead again.
#include "game/core/api/api.h"
#include "game/bodies/scripts/body_state_free_handlers.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies {

namespace {

void PlayerAfterMantling(Ctx& c) {
  if (!truthy(c[v::mantlingDown])) {
    c[bv::x] = c[v::mantlingDestinationX];
    c[bv::y] = c[v::mantlingOriginY] + c[v::mantleOffsetY];
    c[bv::sprite_index] = c[v::idleSprite];
  } else {
    c[bv::x] = c[v::mantlingOriginX];
    c[bv::y] = c[v::mantlingOriginY];
    c[bv::sprite_index] = c[v::hangingSprite];
    c[v::crouching] = 0;
    c[v::forceCrouch] = 0;
    c[v::canStand] = 1;
    c[v::crouchTimer] = 0;
    if (c[bv::mask_index] != spr::spr_player_idle) c[bv::mask_index] = spr::spr_player_idle;
  }
  if (truthy_int(scr::scr_carrying(c, k::all)) && exists(c, c[v::throwable]) &&
      inst(c, c[v::throwable])[v::hp] > 0) {
    for (With w(c, c[v::throwable]); w.next();) {
      if (!exists(c, c[v::parent])) continue;
      const Target carrier = inst(c, c[v::parent]);
      c[bv::x] = carrier[bv::x] + carrier[v::carryOffsetX] + carrier[v::hsp];
      c[bv::y] = carrier[bv::y] + carrier[v::carryOffsetY] + 0.6 * carrier[v::vsp];
      if (exists(c, c[v::arm])) {
        for (With arm(c, c[v::arm]); arm.next();) {
          if (exists(c, c[v::parent])) {
            c[bv::x] = inst(c, c[v::parent])[bv::x];
            c[bv::y] = inst(c, c[v::parent])[bv::y];
          }
        }
      }
    }
  }
  c[v::justMantledTimer] = 0;
  c[bv::image_speed] = c[v::imageSpeedDefault];
  c[v::mantlingDown] = 0;
}

// An alert bobcat near a player who carries fire keeps its distance.
bool BobcatNearCarriedFire(Ctx& c) {
  if (!(c[v::class_] == npc_class::kBobcat && c[v::state] == awareness::kAlert && exists(c, c[v::alertTarget]))) {
    return false;
  }
  const Target target = inst(c, c[v::alertTarget]);
  if (!truthy_int(target[v::player])) return false;
  const bool carriesFire =
      truthy_int(scr::scr_carrying(c, obj::obj_fireball, c[v::alertTarget])) ||
      (exists(c, target[v::throwable]) &&
       inst(c, target[v::throwable])[v::temperature] >= inst(c, target[v::throwable])[v::temperatureMax]);
  return carriesFire && c[v::fireDistance] < c[v::fireDistanceMax];
}

void NpcWalkingSpeed(Ctx& c) {
  if (c[v::class_] == npc_class::kBobcat && c[v::state] == awareness::kAlert) {
    c[v::moveSpeedIntended] = c[v::moveSpeedSprint];
    if (c[v::fireDistance] >= c[v::fireDistanceMax]) c[v::moveSpeed] = 2;
  } else if (c[v::state] == awareness::kAlert) {
    c[v::moveSpeedIntended] = c[v::moveSpeedSprint];
  } else if (c[v::state] == awareness::kPatrol) {
    c[v::moveSpeedIntended] = c[v::moveSpeedDefault];
  } else if (c[v::state] == awareness::kIdle) {
    // keeps its speed
  } else {
    c[v::moveSpeedIntended] = c[v::moveSpeedDefault];
    if (c[v::class_] == npc_class::kDemon && c[v::state] == awareness::kSearch) {
      c[v::moveSpeedIntended] = c[v::moveSpeedWalk];
    }
  }
}

void NpcAfterMantling(Ctx& c) {
  if (c[v::class_] == npc_class::kArcher) c[v::fired] = 0;
  if (exists(c, c[v::visionCone])) {
    for (With w(c, c[v::visionCone]); w.next();) {
      if (truthy_int(global[v::visionCones]) || truthy_int(global[v::debug])) c[bv::visible] = 1;
    }
  }
  c[v::vsp] = 0;
  c[bv::x] = c[v::mantlingDestinationX];
  c[bv::y] = c[v::mantlingDestinationY];
  // Set down just above a solid floor under its feet.
  const Val floor = bi::collision_point(c, c[bv::x], c[bv::bbox_bottom], obj::obj_wall_filler, 0, 0);
  if (exists(c, floor) && !truthy(inst(c, floor)[v::passable])) {
    c[bv::y] = inst(c, floor)[bv::bbox_top] - (c[bv::bbox_bottom] - c[bv::y]) - 1;
  }
  if (BobcatNearCarriedFire(c)) c[bv::x] = c[bv::x] + 4 * c[v::dir];
  if (c[v::temperature] > -100) {
    c[bv::sprite_index] = c[v::state] == awareness::kAlert ? Val(c[v::alertSprite]) : Val(c[v::walkingSprite]);
    NpcWalkingSpeed(c);
    c[bv::image_speed] = c[v::imageSpeedDefault];
    c[v::hC] = k::noone;
    c[v::crouchTimer] = 0;
    c[v::allowTurn] = 1;
    c[v::allowTurnTimer] = 0;
  }
  // A visible player right in front fills the alert meter at once.
  const Val found =
      bi::instance_place(c, c[bv::x] + 0.25 * c[bv::sprite_width] * c[v::dir], c[bv::y], obj::obj_player);
  if (exists(c, found) && truthy_int(inst(c, found)[v::isVisible]) && inst(c, found)[v::hp] > 0 &&
      exists(c, c[v::visionCone]) && c[v::alignment] != 0) {
    c[v::alertBuildTimer] = c[v::alertBuildTimerMax];
    for (With w(c, c[v::visionCone]); w.next();) scr::scr_spot_player(c, found, other(c)[bv::id]);
  }
  c[v::jumpAttempts] = 0;
  scr::scr_horizontal_collision_update(c);
  scr::scr_dropcheck(c);
  c[v::verticalCollisionNext] = c[bv::x] + 32 * c[v::dir];
}

}  // namespace

void FreeAfterMantling(Ctx& c) {
  if (truthy(c[v::player])) {
    PlayerAfterMantling(c);
  } else {
    NpcAfterMantling(c);
  }
}

}  // namespace kv::game::bodies
