// The horizontal probes. They only test and record: the wall block beside
// the body goes into hC; neither moves the body nor changes its speeds.
//
// scr_check_collision_horizontal, the probe of the body physics, tests the
// column one pixel beyond the leading edge plus this step's rounded move.
// A body walking on solid ground reports only a block at head height; in
// the air, on a passable platform, jumping, stunned or falling asleep the
// whole height of its box is tested. Element balls and thrown bodies do
// not see filler and base blocks.
//
// scr_horizontal_collision_update, the lighter per-step probe, tests one
// point at head height on the facing side, refreshes both box sides and
// takes the look-ahead probes: ground 12 pixels ahead, wall 16 ahead.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_SCRIPT(scr_check_collision_horizontal) {
  // A body that has stopped is not probed again (unless stunned or thrown).
  if (c[v::hsp] == 0 && c[v::vsp] == 0 && !(c[v::moveSpeed] < 0) && c[v::movementState] != 1 &&
      c[v::bodyState] != 19) {
    return 0;
  }
  const Val step = bi::ceil(c, c[v::hsp]);
  const Val family = truthy_int(c[v::isElement]) || c[v::movementState] == 1 ? Val(obj::obj_wall)
                                                                              : Val(obj::obj_wall_filler);
  c[v::collisionSide] = c[bv::bbox_right];
  int d = 1;
  if ((c[v::dir] == -1 || c[v::dir] == 1) && c[v::hsp] <= 0) {
    c[v::collisionSide] = c[bv::bbox_left];
    d = -1;
  }
  const Val px = c[v::collisionSide] + step + d;

  const Val ground = c[v::vC];
  if (exists(c, ground) && !truthy(inst(c, ground)[v::passable]) && !truthy(c[v::jumping]) &&
      c[v::bodyState] != 19 && c[v::bodyState] != 16) {  // on solid ground, not stunned, not falling asleep
    c[v::hC] = bi::collision_point(c, px, c[bv::bbox_top], family, false, false);
    return 0;
  }
  // A player swimming upwards leaves out its top two rows.
  const Val top = truthy_int(c[v::player]) && c[v::bodyState] == 2 && c[v::vsp] < 0 ? c[bv::bbox_top] + 2
                                                                                      : Val(c[bv::bbox_top]);
  c[v::hC] = bi::collision_line(c, px, top, px, c[bv::bbox_bottom], family, false, false);
  return 0;
}

GAME_SCRIPT(scr_horizontal_collision_update) {
  if (c[v::dir] == -1) {
    c[v::collisionSide] = c[bv::bbox_left];
    c[v::collisionSideOther] = c[bv::bbox_right];
  } else {
    c[v::collisionSide] = c[bv::bbox_right];
    c[v::collisionSideOther] = c[bv::bbox_left];
  }
  c[v::hC] = bi::collision_point(c, c[v::collisionSide] + bi::ceil(c, c[v::hsp]) + bi::sign(c, c[v::hsp]),
                                 c[bv::bbox_top], obj::obj_wall, false, false);
  c[v::verticalCollisionNext] = c[bv::x];
  c[v::horizontalCollisionNext] = c[bv::x];
  c[v::verticalCollisionFirstCheck] =
      bi::collision_point(c, c[v::verticalCollisionNext] + 12 * c[v::dir],
                          c[bv::bbox_bottom] + bi::ceil(c, c[v::vsp]) + 1, obj::obj_wall, false, false);
  c[v::horizontalCollisionFirstCheck] = bi::collision_point(c, c[v::horizontalCollisionNext] + 16 * c[v::dir],
                                                            c[bv::bbox_top], obj::obj_wall, false, false);
  return 0;
}
