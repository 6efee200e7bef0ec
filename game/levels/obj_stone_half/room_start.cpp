// The half block's room start (it does not run the base's rounding): the
// rough sprites in the prison, tomb and downtown rooms, the unfaded form
// under night lighting, then the frame from the walls around it. Crates and
// other breakable blocks are not neighbours, except for the last probe.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

Val WallAt(Ctx& c, const Val& px, const Val& py) { return bi::collision_point(c, px, py, obj::obj_wall, false, false); }

}  // namespace

GAME_EVENT(obj_stone_half, Other, 4) {
  if (c[gv::room] == rm::room_cave_nerii_tomb || c[gv::room] == rm::room_city_prison ||
      c[gv::room] == rm::room_city_downtown) {
    c[bv::sprite_index] = spr::spr_stone_rough_half_fade;
  }
  if (c[bv::sprite_index] == spr::spr_stone_new_half_fade && exists(c, obj::obj_lighting)) {
    c[bv::sprite_index] = spr::spr_stone_new_half;
  }
  if (c[bv::sprite_index] == spr::spr_stone_rough_half_fade && exists(c, obj::obj_lighting)) {
    c[bv::sprite_index] = spr::spr_stone_rough_half;
  }

  c[v::cLeft] = WallAt(c, c[bv::x] - c[bv::sprite_width], c[bv::y] - 32);
  c[v::cRight] = WallAt(c, c[bv::x] + c[bv::sprite_width], c[bv::y] - 32);
  c[v::cTop] = WallAt(c, c[bv::x], c[bv::y] - 32);
  c[v::cBottom] = WallAt(c, c[bv::x], c[bv::y] + 1);
  for (VarSlot side : {v::cLeft, v::cRight, v::cTop, v::cBottom}) {
    if (exists(c, c[side]) && truthy(inst(c, c[side])[v::breakable])) c[side] = k::noone;
  }

  if (truthy(global[v::levelEditor]) && truthy(global[v::paused])) {
    c[bv::image_index] = 0;
    return;
  }

  const bool left = exists(c, c[v::cLeft]);
  const bool right = exists(c, c[v::cRight]);
  const bool top = exists(c, c[v::cTop]);
  const bool bottom = exists(c, c[v::cBottom]);
  if (left && right && top && !bottom) {
    c[bv::image_index] = bi::choose(c, 1, 2, 3);
  } else if (left && !right && !bottom) {
    c[bv::image_index] = 4;
  } else if (right && top && !left && !bottom) {
    c[bv::image_index] = 0;
  }
  if (!exists(c, WallAt(c, c[bv::x] + 32, c[bv::y] - 1))) c[bv::image_index] = 4;
}
