// The stone block's destroy event: the wall's removal work, then the block's
// decoration strip and the interior wall behind it go with it.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_mid, Destroy, 0) {
  event_inherited(c);
  scr::scr_destroy(c, c[v::detailsObject]);
  scr::scr_destroy(c, c[v::rearInteriorWall]);
}
