// A spike block takes its background piece with it (whose own destroy then
// finds the block already going).
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_spikes, Destroy, 0) { scr::scr_destroy(c, c[v::spikesBackground]); }
