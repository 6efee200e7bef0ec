// Tests of the surfaces a body meets: is there a passable block at a point
// or along a line (or is a given block passable), which flammable, sulphur
// or carpet surface lies under the body's feet, and the end of a thrown
// body's straight flight, which every resolution runs after a contact.
// Every collision test here is a bounding-box test that may find the
// caller itself.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

Val PassableFlag(Ctx& c, const Val& block) {
  return exists(c, block) && truthy(inst(c, block)[v::passable]) ? 1 : 0;
}

}  // namespace

// scr_collision_point_passable(x, y [, inst]): 1 when the wall block at the
// point (or the block given) is passable.
GAME_SCRIPT(scr_collision_point_passable) {
  const Val block = args.count() < 3 ? bi::collision_point(c, args[0], args[1], obj::obj_wall, false, false) : args[2];
  return PassableFlag(c, block);
}

// scr_collision_line_passable(x1, y1, x2, y2 [, inst]): the same along a line.
GAME_SCRIPT(scr_collision_line_passable) {
  const Val block = args.count() < 5
                        ? bi::collision_line(c, args[0], args[1], args[2], args[3], obj::obj_wall, false, false)
                        : args[4];
  return PassableFlag(c, block);
}

// scr_vertical_collision_overlay([offset]): the surface under the body's
// origin column, one pixel below its box: flammable terrain first, then
// sulphur (probed two pixels inside the box), then carpet; noone when none.
GAME_SCRIPT(scr_vertical_collision_overlay) {
  const Val offset = args.count() >= 1 ? args[0] : Val(0);
  Val s = bi::collision_point(c, c[bv::x], c[bv::bbox_bottom] + 1 + offset, obj::obj_flammable_terrain, false, false);
  if (!exists(c, s) && exists(c, obj::obj_sulphur)) {
    s = bi::collision_point(c, c[bv::x], c[bv::bbox_bottom] - 2 + offset, obj::obj_sulphur, false, false);
  }
  if (!exists(c, s) && exists(c, obj::obj_carpet)) {
    s = bi::collision_point(c, c[bv::x], c[bv::bbox_bottom] + 1 + offset, obj::obj_carpet, false, false);
  }
  return s;
}

// scr_collision_any(): a contact ends the straight flight of a throw.
GAME_SCRIPT(scr_collision_any) {
  c[v::minimumStraightDistanceStep] = 0;
  c[v::minimumStraightDistanceStepMax] = 0;
  c[v::launchTimeMax] = c[v::launchTimeMaxDefault];
  return 0;
}
