// A plank collapses 30 steps after a skid on it (this replaces the wall's
// end of slipperiness); the breakable terrain's step breaks it this frame.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_bridge, Alarm, 0) {
  c[v::broken] = 1;
  c[bv::mask_index] = spr::spr_bridge_plank_collapsed;
}
