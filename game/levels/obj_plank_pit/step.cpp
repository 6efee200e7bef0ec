// A broken or burnt-through pit plank loses its detail strip (after the
// breakable terrain's own step has broken it into chunks).
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_plank_pit, Step, 0) {
  event_inherited(c);
  if (truthy_int(c[v::broken]) || c[v::hp] <= 0) scr::scr_destroy(c, c[v::detailsObject]);
}
