// An ice patch that goes takes the slipperiness of its block with it,
// unless the block is an ice block.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_ice_slip, Destroy, 0) {
  if (exists(c, c[v::parent]) && !truthy(scr::scr_is(c, c[v::parent], obj::obj_ice))) {
    inst(c, c[v::parent])[v::slippery] = 0;
  }
}
