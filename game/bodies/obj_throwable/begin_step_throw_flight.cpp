// A body thrown at a target (an instance, or a point, which takes
// precedence) flies with its collisions off until it is within 32 pixels of
// the instance or 12 of the point, bounces, leaves the Maintain movement or
// has flown launchTimeMax frames. A living ally or a friendly bobcat that
// brushes a wall on the way (falling early in the flight, with no sideways
// speed, or dead) collides again. When the flight is over, collisions come
// back and the target is forgotten, except for a water ball on its way into
// the water it was thrown at and an earth ball aimed at a vine spot.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/begin_step_stages.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies::throwable {

namespace {

bool IsChunkWithSprite(Ctx& c, std::initializer_list<Val> sprites) {
  if (!truthy_int(c[v::chunkObject])) return false;
  for (const Val& s : sprites) {
    if (c[bv::sprite_index] == s) return true;
  }
  return false;
}

bool TargetStillFar(Ctx& c) {
  const Val target = c[v::throwCollisionTarget];
  const Val tx = c[v::throwCollisionTargetX];
  const Val ty = c[v::throwCollisionTargetY];
  if (exists(c, target) && (tx == -1 || ty == -1) &&
      bi::point_distance(c, c[bv::x], c[bv::y], inst(c, target)[bv::x], inst(c, target)[bv::y]) > 32) {
    return true;
  }
  return tx != -1 && ty != -1 && bi::point_distance(c, c[bv::x], c[bv::y], tx, ty) > 12;
}

bool InFlight(Ctx& c) {
  return c[v::movementState] == movement_state::kMaintain && c[v::bounceCount] == 0 &&
         (c[v::class_] != npc_class::kBobcat || c[v::alignment] == 0) && c[v::launchTime] < c[v::launchTimeMax] &&
         !IsChunkWithSprite(c, {spr::spr_ice_chunk, spr::spr_terrain_chunks_snow}) && TargetStillFar(c);
}

void ForgetTarget(Ctx& c) {
  c[v::throwCollisionTargetX] = -1;
  c[v::throwCollisionTargetY] = -1;
  c[v::throwCollisionTarget] = k::noone;
}

// A water ball thrown at a water tile passes through the terrain around it
// until it touches water or passes the tile in its direction of travel.
void WaterBallIntoWater(Ctx& c) {
  const Target tile = inst(c, c[v::throwCollisionTarget]);
  c[v::collisionType] = 2;
  if (truthy(bi::collision_point(c, c[bv::x], c[bv::y], obj::obj_water_tile, false, false)) ||
      (c[v::hsp] > 0 && c[bv::x] > tile[bv::bbox_right]) || (c[v::hsp] < 0 && c[bv::x] < tile[bv::bbox_left]) ||
      (c[v::vsp] > 0 && c[bv::bbox_top] > tile[bv::bbox_top])) {
    c[v::collisionType] = 0;
    ForgetTarget(c);
  }
}

}  // namespace

Flow StageThrowFlight(Ctx& c, BeginStepLocals&) {
  if (InFlight(c)) {
    c[v::launchTime] += 1;
    c[v::collisionType] = 2;
    const bool friendly = c[v::class_] == npc_class::kAllyVillager ||
                          (c[v::class_] == npc_class::kBobcat && c[v::alignment] == 0);
    if (friendly &&
        ((c[v::vsp] > 0 && (c[v::launchTime] < 10 || c[v::hsp] == 0)) || c[v::bodyState] == body_state::kDead) &&
        truthy(bi::collision_rectangle(c, c[bv::bbox_left] - 1, c[bv::bbox_top] - 1, c[bv::bbox_right] + 1,
                                       c[bv::bbox_bottom] + 1, obj::obj_wall, false, false))) {
      c[v::collisionType] = 0;
    }
    return Flow::kContinue;
  }

  if (c[v::movementState] == movement_state::kMaintain &&
      !IsChunkWithSprite(c, {spr::spr_grass_leaves_forest, spr::spr_grass_leaves_forest_light, spr::spr_ice_chunk,
                             spr::spr_terrain_chunks_snow})) {
    c[v::collisionType] = 0;
  }
  if (truthy_int(c[v::isElement]) && c[v::thisElement] == element::kWater && exists(c, c[v::throwCollisionTarget]) &&
      truthy(scr::scr_is(c, c[v::throwCollisionTarget], obj::obj_water_tile))) {
    WaterBallIntoWater(c);
  } else if (!(c[v::throwCollisionTarget] != k::noone && truthy(scr::scr_is(c, obj::obj_earthball)) &&
               c[v::intendedVine] > -1)) {
    ForgetTarget(c);
  }
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
