// At every room start a tuft takes its environment's sprite again; its
// frame stays (every tuft sprite has four).
#include "game/bodies/tiling/grass_overlays.h"
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_grass_tuft, Other, 4) {
  c[bv::sprite_index] = bodies::GrassTuftSprite(inst(c, obj::obj_global_controller)[v::roomType]);
}
