// The vertical probes. scr_check_collision_vertical finds the block under
// the body's feet and leaves it in vC: it tests the foot corner it tested
// last and switches to the other corner when that one has no ground, so a
// body overhanging a ledge stands on whichever corner still has ground.
// Element balls and thrown bodies test the blocks' precise masks and do not
// see filler and base blocks. While the player sprints with the water
// charm the water's surface markers count as ground, the player sinks a
// little into the surface and the tile's surface speeds restart.
//
// scr_vertical_collision_update runs the probe, remembers the last ground
// found and can refresh the body's shadow.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

constexpr int kCharmWaterSprint = 12;

// The ground at foot corner x, on the row just below the box moved by this
// step's rounded fall.
Val GroundAt(Ctx& c, const Val& cornerX) {
  const Val py = c[bv::bbox_bottom] + bi::ceil(c, c[v::vsp]) + 1;
  Val r;
  if (truthy_int(c[v::isElement]) || c[v::movementState] == 1) {
    r = bi::collision_point(c, cornerX, py, obj::obj_wall, true, false);
  } else {
    r = bi::collision_point(c, cornerX, py, obj::obj_wall_filler, false, false);
  }
  if (truthy_int(c[v::surfaceSprint]) && !exists(c, r) && c[v::bodyState] != 32) {  // not sliding
    r = bi::collision_point(c, cornerX, py, obj::obj_wall_water, false, false);
  }
  return r;
}

// Only the player has a sinking offset; every other body never sets it, and
// the undefined value it reads counts as the number 0, so it never changes
// for them.
Val SurfaceTensionOffset(Ctx& c) { return Val(num(c[v::surfaceTensionOffsetY])); }

bool NoGround(Ctx& c) { return !exists(c, c[v::vC]) || !truthy(inst(c, c[v::vC])[v::collision]); }

}  // namespace

GAME_SCRIPT(scr_check_collision_vertical) {
  // Sprinting over water.
  c[v::surfaceSprint] = 0;
  if (truthy(c[v::player]) && c[v::vsp] >= 0 && c[v::vsp] < 1 && c[v::moveSpeed] > c[v::moveSpeedWalk] &&
      truthy(scr::scr_charms_check(c, kCharmWaterSprint, c[bv::id]))) {
    c[v::surfaceSprint] = 1;
  }
  if (truthy_int(c[v::surfaceSprint]) && truthy(scr::scr_is(c, c[v::vC], obj::obj_wall_water))) {
    if (c[v::surfaceTensionOffsetY] < c[v::surfaceTensionOffsetYMax]) c[v::surfaceTensionOffsetY] += 1;
    const Val tile = inst(c, c[v::vC])[v::parent];
    if (truthy(scr::scr_is(c, tile, obj::obj_water_tile)) && truthy(inst(c, tile)[v::waterSpeeds])) {
      for (With w(c, tile); w.next();) {
        c[v::waterSpeedHighTimer] = 0;
        c[v::waterSpeedMidTimer] = -1;
        c[v::checkLeft] = 1;
        c[v::checkRight] = 1;
        c[v::waterSpeedAdjacentTimerMax] = c[v::waterSpeedAdjacentTimerDefault];
      }
    }
  } else if (SurfaceTensionOffset(c) > 0) {
    c[v::surfaceTensionOffsetY] -= 1;
  }

  // The preferred corner first, then the other one.
  if (truthy(c[v::verticalCollisionRight])) {
    c[v::vC] = GroundAt(c, c[bv::bbox_right]);
    if (NoGround(c)) {
      c[v::verticalCollisionLeft] = 1;
      c[v::verticalCollisionRight] = 0;
      c[v::vC] = GroundAt(c, c[bv::bbox_left]);
    }
  } else if (truthy(c[v::verticalCollisionLeft])) {
    c[v::vC] = GroundAt(c, c[bv::bbox_left]);
    if (NoGround(c)) {
      c[v::verticalCollisionLeft] = 0;
      c[v::verticalCollisionRight] = 1;
      c[v::vC] = GroundAt(c, c[bv::bbox_right]);
    }
  }

  // A block that does not support bodies is no ground.
  if (exists(c, c[v::vC]) && !truthy(inst(c, c[v::vC])[v::collision])) c[v::vC] = k::noone;
  return 0;
}

GAME_SCRIPT(scr_vertical_collision_update) {
  const Val updateShadow = args.count() >= 1 ? args[0] : Val(0);
  scr::scr_check_collision_vertical(c);
  if (exists(c, c[v::vC])) {
    c[v::verticalCollisionPrevious] = c[v::vC];
    c[v::verticalCollisionPreviousTop] = inst(c, c[v::vC])[bv::bbox_top];
    c[v::verticalCollisionFirstCheck] = c[v::vC];
  } else {
    c[v::verticalCollisionPrevious] = k::noone;
    c[v::verticalCollisionFirstCheck] = k::noone;
  }
  if (truthy(updateShadow)) scr::scr_shadow_coordinates(c);
  return 0;
}
