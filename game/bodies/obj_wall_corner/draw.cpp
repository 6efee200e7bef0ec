// The overlay draws the corner pieces its flags ask for, north-west (frame
// 0), north-east (1), south-west (2), south-east (3), at its position; its
// sprite is never drawn whole.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_wall_corner, Draw, 0) {
  if (truthy(c[v::nw])) bi::draw_sprite(c, c[bv::sprite_index], 0, c[bv::x], c[bv::y]);
  if (truthy(c[v::ne])) bi::draw_sprite(c, c[bv::sprite_index], 1, c[bv::x], c[bv::y]);
  if (truthy(c[v::sw])) bi::draw_sprite(c, c[bv::sprite_index], 2, c[bv::x], c[bv::y]);
  if (truthy(c[v::se])) bi::draw_sprite(c, c[bv::sprite_index], 3, c[bv::x], c[bv::y]);
}
