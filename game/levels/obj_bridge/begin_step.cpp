// A plank's begin step: shows its sag (dip 0, 1 or 2 over its look's first
// frame) and, while it sags and may decay, starts the next decay period.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_bridge, Step, 1) {
  if (inst(c, obj::obj_global_controller)[v::paused] > 0.5) return;
  if (c[v::dip] == 0) {
    c[bv::image_index] = c[v::imageIndexDefault];
  } else if (c[v::dip] == 1) {
    c[bv::image_index] = c[v::imageIndexDefault] + 1;
  } else if (c[v::dip] == 2) {
    c[bv::image_index] = c[v::imageIndexDefault] + 2;
  }
  if (c[v::dip] > 0 && truthy_int(c[v::checkDip])) {
    c[bv::alarm][1] = 5;
    c[v::checkDip] = 0;
  }
}
