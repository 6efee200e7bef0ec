// Room start of the base wall, run by every block of the family that has no
// room-start event of its own: the horizontal scale becomes a whole number.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_wall_base, Other, 4) { c[bv::image_xscale] = bi::round(c, c[bv::image_xscale]); }
