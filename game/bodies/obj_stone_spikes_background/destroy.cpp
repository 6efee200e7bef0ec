// A spikes background takes its block with it (whose own destroy then finds
// the background already going).
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_spikes_background, Destroy, 0) { scr::scr_destroy(c, c[v::parent]); }
