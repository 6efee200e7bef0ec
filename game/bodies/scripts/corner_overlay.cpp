// The corner overlay of a terrain block: one obj_wall_corner per block,
// made on the first call and reused after, drawing the notches its four
// flags ask for. The overlay stays just in front of the wall at the block's
// own point when that wall is drawn in front of it.
#include "game/core/api/api.h"

using namespace kv::game;

// scr_corner_sprite_creation(sprite, nw, ne, sw, se)
GAME_SCRIPT(scr_corner_sprite_creation) {
  if (!exists(c, c[v::cornerSpriteObject])) {
    c[v::cornerSpriteObject] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_wall_corner);
  }
  const Target piece = inst(c, c[v::cornerSpriteObject]);
  piece[bv::sprite_index] = args[0];
  piece[v::nw] = args[1];
  piece[v::ne] = args[2];
  piece[v::sw] = args[3];
  piece[v::se] = args[4];
  const Val wall = bi::collision_point(c, c[bv::x], c[bv::y], obj::obj_wall_filler, false, false);
  if (exists(c, wall) && inst(c, wall)[bv::depth] < piece[bv::depth]) {
    piece[bv::depth] = inst(c, wall)[bv::depth] - 1;
  }
  return 0;
}
