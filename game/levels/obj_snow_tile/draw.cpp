// The snow tile's draw event: the strip of snow details 18 pixels above the
// origin, then the block over it.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_snow_tile, Draw, 0) {
  bi::draw_sprite(c, spr::spr_stone_snow_details, c[bv::image_index], c[bv::x], c[bv::y] - 18);
  bi::draw_self(c);
}
