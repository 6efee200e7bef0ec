// The front follows its crate's tint while the game runs.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_crates_front, Step, 0) {
  if (!truthy(inst(c, obj::obj_global_controller)[v::paused]) && exists(c, c[v::parent])) {
    c[bv::image_blend] = inst(c, c[v::parent])[bv::image_blend];
  }
}
