// At every room start a grass-topped block picks its tuft and back grass
// again. It does not round its horizontal scale as the base wall does.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_grass_mid, Other, 4) {
  scr::scr_grass_environment_sprites(c);
  c[v::backGrassValid] = scr::scr_grass_backgrass_valid(c, -32);
}
