// A plank's room start (it does not run the base's rounding): its look
// from the blocks around it.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_plank, Other, 4) { scr::scr_sprite_assignment_plank(c); }
