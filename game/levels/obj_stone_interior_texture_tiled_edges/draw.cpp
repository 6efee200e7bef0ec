// An edge piece draws itself and, in debug mode, its frame number.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_interior_texture_tiled_edges, Draw, 0) {
  bi::draw_self(c);
  if (truthy(global[v::debug])) bi::draw_text(c, c[bv::x], c[bv::y], bi::string(c, c[bv::image_index]));
}
