// The slope's list goes with the room; its walls end with the room like
// every other instance that is not persistent.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_slope, Other, 5) { bi::ds_list_destroy(c, c[v::walls]); }
