// The frame of an ice block from the ice blocks beside it, so that touching
// blocks draw as one body of ice. Melting blocks and blocks that encase a
// frozen body do not count; a block that encases a body draws alone unless
// ice surrounds it on all four sides.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

// Frames by the sides present (bit 8 above, 4 below, 2 left, 1 right).
constexpr int kIceFrames[16] = {0, 10, 12, 11, 13, 1, 3, 2, 15, 7, 9, 8, 14, 4, 6, 5};

}  // namespace

GAME_SCRIPT(scr_sprite_assignment_ice) {
  const Val x = c[bv::x], y = c[bv::y];
  c[v::leftTile] = bi::collision_point(c, x - 32, y, obj::obj_ice, false, false);
  c[v::rightTile] = bi::collision_point(c, x + 32, y, obj::obj_ice, false, false);
  c[v::topTile] = bi::collision_point(c, x, y - 32, obj::obj_ice, false, false);
  c[v::bottomTile] = bi::collision_point(c, x, y + 32, obj::obj_ice, false, false);
  for (VarSlot tile : {v::leftTile, v::rightTile, v::topTile, v::bottomTile}) {
    if (exists(c, c[tile]) &&
        (truthy(inst(c, c[tile])[v::melt]) || exists(c, inst(c, c[tile])[v::parent]))) {
      c[tile] = k::noone;
    }
  }
  const int sides = (exists(c, c[v::topTile]) ? 8 : 0) | (exists(c, c[v::bottomTile]) ? 4 : 0) |
                    (exists(c, c[v::leftTile]) ? 2 : 0) | (exists(c, c[v::rightTile]) ? 1 : 0);
  if (sides == 15) {
    c[bv::image_index] = 5;
  } else if (sides == 0 || exists(c, c[v::parent])) {
    c[bv::image_index] = 0;
  } else {
    c[bv::image_index] = kIceFrames[sides];
  }
  return 0;
}
