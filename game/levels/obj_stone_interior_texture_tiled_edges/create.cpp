// An edge piece of a texture panel: still, holding no link to its panel.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_interior_texture_tiled_edges, Create, 0) {
  c[v::parent] = k::noone;
  c[bv::image_index] = 0;
  c[bv::image_speed] = 0;
}
