// The wall block's alarm 0 ends a slippery spell half a second after a body
// first skidded on it: the block is no longer slippery, can start a new
// spell, and its ice-slip patch goes (the link keeps the old id).
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_wall, Alarm, 0) {
  c[v::slippery] = 0;
  c[v::slipExpire] = 0;
  scr::scr_destroy(c, c[v::iceSlip]);
}
