// At every room start back grass takes its environment's frame again (the
// frame a checkpoint restores stays).
#include "game/bodies/tiling/grass_overlays.h"
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_grass3_back, Other, 4) {
  c[bv::image_index] = bodies::BackGrassFrame(inst(c, obj::obj_global_controller)[v::roomType]);
}
