// Foreground rocks in front of a stone block's top edge: one of eight rocks,
// still, with the glow and night shading values (dark at night).
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_rocks_foreground, Create, 0) {
  c[bv::image_speed] = 0;
  c[bv::image_index] = bi::choose(c, 0, 1, 2, 3, 4, 5, 6, 7);
  c[v::distanceToNearestGlow] = 1;
  c[v::distanceToNearestGlowDiv] = 150;
  c[v::nightColour] = 0;
  c[v::nightColourDraw] = 0;
}
