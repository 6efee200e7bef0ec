// A destroyed pit plank takes its detail strip with it.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_plank_pit, Destroy, 0) {
  event_inherited(c);
  scr::scr_destroy(c, c[v::detailsObject]);
}
