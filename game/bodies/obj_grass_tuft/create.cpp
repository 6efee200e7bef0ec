// A grass tuft: its environment's sprite with one of its frames at random,
// still, and the defaults of something that is neither a wall nor a body.
#include "game/bodies/tiling/grass_overlays.h"
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_grass_tuft, Create, 0) {
  c[bv::sprite_index] = bodies::GrassTuftSprite(inst(c, obj::obj_global_controller)[v::roomType]);
  c[bv::image_index] = bi::irandom_range(c, 0, c[bv::image_number] - 1);
  c[bv::image_speed] = 0;
  c[v::parent] = k::noone;
  c[v::removed] = 0;
  c[v::wall] = 0;
  c[v::class_] = -1;
  c[v::bodyState] = -1;
  c[v::movementState] = -1;
  c[v::verticalState] = -1;
}
