// The palace block's create event: a stone block with the palace set of
// sprites (picked by the stone block's own create), and a body hanging from
// its ledge draws its sprite without an offset.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_palace_terrain, Create, 0) {
  event_inherited(c);
  c[v::myHangingSpriteOffset] = 0;
}
