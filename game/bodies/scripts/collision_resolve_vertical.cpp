// The landing and ceiling resolutions move a body one pixel at a time
// until it touches the surface it met, at most 20 pixels per contact
// (verticalCollisionSafety counts them until the body physics resets it),
// and then end a throw's straight flight. Neither changes vsp: stopping
// the fall or the rise is the caller's business.
//
// The landing also lifts a walking body that sank into its block onto the
// block's top, stops the bouncing of a thrown ally villager on a passable
// platform, seats a crippled villager, keeps a friendly bobcat's landing
// timer ready and ends a landing player's thrown movement.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

// The y that puts the body's bottom edge one pixel above block's top,
// keeping its origin offset.
Val SeatedOn(Ctx& c, const Val& block) {
  return inst(c, block)[bv::bbox_top] - 1 - (c[bv::bbox_bottom] - c[bv::y]);
}

void RoundY(Ctx& c) {
  if (c[bv::y] != bi::round(c, c[bv::y])) c[bv::y] = bi::round(c, c[bv::y]);
}

void ArmFriendlyBobcatTimer(Ctx& c) {
  if (c[v::class_] == 2 && c[v::alignment] == 0 && c[v::justLandedTimer] <= -1) c[v::justLandedTimer] = 0;
}

// Steps towards the ground under the chosen foot corner (down when vsp is 0).
void LandingSnapLoop(Ctx& c) {
  while (true) {
    if (bi::collision_point(c, c[v::verticalCollisionSide], c[bv::bbox_bottom] + 1, obj::obj_wall_filler, false,
                            false) != k::noone) {
      break;
    }
    c[v::verticalCollisionFull] = 0;
    if (c[v::verticalCollisionSafety] >= 20) break;
    Val step = bi::sign(c, c[v::vsp]);
    if (step == 0) step = 1;
    c[bv::y] += step;
    c[v::verticalCollisionSafety] += 1;
  }
  c[v::verticalCollisionFull] = 1;
}

// A thrown ally villager that lands on, or touches with its top row, a
// passable platform stops bouncing and slows to a tenth.
void AllyBounceStop(Ctx& c) {
  const Val ground = c[v::vC];
  if (!(c[v::class_] == 6 && c[v::bounceCount] < c[v::maxBounce] && exists(c, ground) &&
        !truthy(inst(c, ground)[v::broken]) && !truthy(inst(c, ground)[v::slippery]) && c[v::movementState] == 1)) {
    return;
  }
  const Val t = bi::collision_line(c, c[bv::bbox_left], c[bv::bbox_top], c[bv::bbox_right], c[bv::bbox_top],
                                   obj::obj_wall_filler, false, false);
  if (truthy(inst(c, ground)[v::passable]) || (t != k::noone && truthy(inst(c, t)[v::passable]))) {
    c[v::bounceCount] = c[v::maxBounce];
    c[v::moveSpeedIntended] *= 0.1;
    c[v::moveSpeed] = c[v::moveSpeedIntended];
    c[v::hsp] = c[v::moveSpeed] * c[v::dir];
    c[bv::y] = SeatedOn(c, ground);
  }
}

}  // namespace

GAME_SCRIPT(scr_adjust_collision_vertical) {
  RoundY(c);
  // A body pressing sideways into a solid wall is not seated this call.
  const bool againstWall = exists(c, c[v::hC]) && c[v::hsp] != 0 && !truthy(inst(c, c[v::hC])[v::passable]);
  if (!againstWall) {
    if (truthy(c[v::verticalCollisionLeft])) {
      c[v::verticalCollisionSide] = c[bv::bbox_left];
    } else if (truthy(c[v::verticalCollisionRight])) {
      c[v::verticalCollisionSide] = c[bv::bbox_right];
    }
    if (c[v::vsp] != 0) ArmFriendlyBobcatTimer(c);
    if (!truthy(c[v::verticalCollisionFull])) {
      LandingSnapLoop(c);
      // A walking body sunk into its block is lifted onto the top (only
      // when there is a block to stand on).
      const Val ground = c[v::vC];
      if (exists(c, ground) && !truthy(c[v::isElement]) && c[v::movementState] != 1 &&
          c[bv::bbox_bottom] > inst(c, ground)[bv::bbox_top] - 1 && c[v::state] != 2 && c[v::moveSpeed] > 0) {
        c[bv::y] = SeatedOn(c, ground);
      }
      AllyBounceStop(c);
      ArmFriendlyBobcatTimer(c);
    }
    // A crippled ally villager coming down is seated on its block unless
    // that would put its origin into a solid wall.
    if (c[v::class_] == 6 && truthy_int(c[v::crippled]) && c[v::vsp] > 0 && exists(c, c[v::vC])) {
      const Val ny = SeatedOn(c, c[v::vC]);
      const Val a = bi::collision_point(c, c[bv::x], ny, obj::obj_wall, false, false);
      if (!(a != k::noone && !truthy(inst(c, a)[v::passable]))) c[bv::y] = ny;
    }
  }
  if (truthy(c[v::player])) {
    if (c[v::movementState] == 1 && c[v::bodyState] != 19) c[v::movementState] = 0;  // Maintain ends unless stunned
    c[v::launchTime] = 0;
    if (c[v::bodyState] == 15) {  // dead
      c[v::hsp] = 0;
      c[v::moveSpeed] = 0;
      c[v::move] = 0;
    }
  }
  scr::scr_collision_any(c);
  return 0;
}

GAME_SCRIPT(scr_adjust_collision_vertical_top) {
  RoundY(c);
  while (true) {
    if (bi::collision_line(c, c[bv::bbox_left], c[bv::bbox_top] - 1, c[bv::bbox_right], c[bv::bbox_top] - 1,
                           obj::obj_wall, false, false) != k::noone) {
      break;
    }
    c[v::verticalCollisionFull] = 0;
    if (c[v::verticalCollisionSafety] >= 20) break;
    c[bv::y] += bi::sign(c, c[v::vsp]);
    c[v::verticalCollisionSafety] += 1;
  }
  c[v::verticalCollisionFull] = 1;
  scr::scr_collision_any(c);
  return 0;
}
