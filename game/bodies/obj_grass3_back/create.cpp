// Back grass behind a block's top edge: its environment's frame (frame 0
// without a controller), kept as the frame a checkpoint restores, and the
// snapshot copies of its look.
#include "game/bodies/tiling/grass_overlays.h"
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_grass3_back, Create, 0) {
  if (exists(c, obj::obj_global_controller)) {
    c[bv::image_index] = bodies::BackGrassFrame(inst(c, obj::obj_global_controller)[v::roomType]);
  }
  c[v::parent] = k::noone;
  c[v::imageIndexDefault] = c[bv::image_index];
  c[v::checkpointed] = 0;
  c[v::save_image_blend] = c[bv::image_blend];
  c[v::save_image_index] = c[bv::image_index];
  c[v::quicksaved] = 0;
  c[v::quicksave_image_blend] = c[bv::image_blend];
  c[v::quicksave_image_index] = c[bv::image_index];
}
