// The background half of a stone-spikes block: one of three pictures,
// still. Its creator links it to the block.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_spikes_background, Create, 0) {
  c[v::parent] = k::noone;
  c[bv::image_index] = bi::choose(c, 0, 1, 2);
  c[bv::image_speed] = 0;
}
