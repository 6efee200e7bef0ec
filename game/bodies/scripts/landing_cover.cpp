// scr_vertical_collision_hide_check(): did the body come down in hiding
// cover? Grass growing on an unburnt block, a snow pile that has not thawed
// past its threshold, or an intact sulphur deposit count. On the way the
// flammable block under the leading bottom corner is kept in
// verticalCollisionOverlay. A reference that names nothing simply fails
// each test.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

bool GivesCover(Ctx& c, const Val& block) {
  const Target b = inst(c, block);
  const bool grassCover = b[v::surface] == 1 && exists(c, b[v::grass]);
  bool snowCover = false;
  if (!grassCover && truthy(b[v::snowStone]) && exists(c, b[v::snowpile])) {
    const Target pile = inst(c, b[v::snowpile]);
    snowCover = !(pile[bv::image_index] > pile[v::hideThreshold]);
  }
  return (grassCover || snowCover) && !truthy(b[v::burnt]);
}

}  // namespace

GAME_SCRIPT(scr_vertical_collision_hide_check) {
  if (GivesCover(c, c[v::vC])) return 1;  // the floor block itself

  // The leading bottom corner; a crippled villager probes beside its origin.
  Val probeX = truthy(c[v::verticalCollisionLeft]) ? Val(c[bv::bbox_left]) : Val(c[bv::bbox_right]);
  if (c[v::class_] == 6 && truthy_int(c[v::crippled])) {
    probeX = truthy(c[v::verticalCollisionLeft]) ? c[bv::x] - 8 : c[bv::x] + 7;
  }
  c[v::verticalCollisionOverlay] = bi::collision_point(c, probeX, c[bv::bbox_bottom] + 1 + c[v::vsp],
                                                       obj::obj_flammable_terrain, false, false);
  if (exists(c, c[v::verticalCollisionOverlay]) && GivesCover(c, c[v::verticalCollisionOverlay])) return 1;

  // Sulphur: the nearest deposit decides whether the point is tested, the
  // deposit at the point whether it is intact.
  if (!exists(c, obj::obj_sulphur)) return 0;
  const Val s = bi::instance_nearest(c, c[bv::x], c[bv::y], obj::obj_sulphur);
  if (exists(c, s) && bi::point_distance(c, c[bv::x], c[bv::y], inst(c, s)[bv::x], inst(c, s)[bv::y]) < 32) {
    const Val deposit = bi::collision_point(c, probeX, c[bv::bbox_bottom], obj::obj_sulphur, false, false);
    if (exists(c, deposit) && !truthy(inst(c, deposit)[v::destroyed])) return 1;
  }
  return 0;
}
