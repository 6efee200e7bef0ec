// Set-up of three small block kinds: a rope-bridge plank (its ends at a
// wall beside it and its look by the room's environment), a half-height
// stone (its frame and, for its two end shapes, a narrower mask) and a
// stone-spikes block (the link to its background piece, made when none
// lies behind it). Any terrain counts as a wall.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

bool WallAt(Ctx& c, const Val& px, const Val& py) {
  return truthy(bi::collision_point(c, px, py, obj::obj_wall_filler, false, false));
}

}  // namespace

GAME_SCRIPT(scr_sprite_assignment_bridge) {
  if (WallAt(c, c[bv::x] - c[bv::sprite_width], c[bv::y])) {
    c[v::leftEnd] = 1;
  } else if (WallAt(c, c[bv::x] + c[bv::sprite_width], c[bv::y])) {
    c[v::rightEnd] = 1;
  }
  switch (i32(inst(c, obj::obj_global_controller)[v::roomType])) {
    case 1:  // forest
      c[bv::sprite_index] = spr::spr_bridge_plank;
      c[bv::image_index] = bi::choose(c, 6, 9);
      break;
    case 3:  // mountains
      c[bv::sprite_index] = spr::spr_bridge_plank_snow;
      c[bv::image_index] = bi::choose(c, 0, 3, 6, 9);
      break;
    default:
      c[bv::sprite_index] = spr::spr_bridge_plank;
      c[bv::image_index] = bi::choose(c, 0, 3);
      break;
  }
  c[v::imageIndexDefault] = c[bv::image_index];
  c[v::saveIMAGE_INDEX_DEFAULT] = c[v::imageIndexDefault];
  return 0;
}

GAME_SCRIPT(scr_sprite_assignment_stone_half) {
  const Val x = c[bv::x], y = c[bv::y], w = c[bv::sprite_width];
  auto upRight = [&] { return WallAt(c, x + w, y - 32); };
  auto above = [&] { return WallAt(c, x, y - 32); };
  auto justBelow = [&] { return WallAt(c, x, y + 1); };
  auto upLeft = [&] { return WallAt(c, x - w, y - 32); };
  if (upRight() && above() && !justBelow() && upLeft()) {
    c[bv::image_index] = 2;
  } else if (upLeft() && !upRight() && !justBelow()) {
    c[bv::image_index] = 3;
    c[bv::mask_index] = spr::spr_stone_half_se;
  } else if (upRight() && above() && !justBelow() && !upLeft()) {
    c[bv::image_index] = 1;
    c[bv::mask_index] = spr::spr_stone_half_sw;
  }
  return 0;
}

GAME_SCRIPT(scr_sprite_assignment_stone_spikes) {
  c[v::spikesBackground] =
      bi::collision_point(c, c[bv::x], c[bv::y] + 8, obj::obj_stone_spikes_background, false, false);
  if (!exists(c, c[v::spikesBackground])) {
    c[v::spikesBackground] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_stone_spikes_background);
    inst(c, c[v::spikesBackground])[v::parent] = c[bv::id];
  }
  return 0;
}
