// A walkway destroyed for good: the breakable terrain's destroy, then its
// decoration.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_scaffolding_plank, Destroy, 0) {
  event_inherited(c);
  scr::scr_destroy(c, c[v::detailsObject]);
}
