// The rear half of a scaffolding piece, behind the characters: frame 1
// until the tiling gives it the frame after its piece's.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_scaffolding_rear, Create, 0) {
  c[bv::image_speed] = 0;
  c[bv::image_index] = 1;
}
