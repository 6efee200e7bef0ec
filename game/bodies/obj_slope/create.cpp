// A slope keeps, in a list, the wall blocks it lends the bodies that touch
// it: one live wall per body, in order of creation.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_slope, Create, 0) { c[v::walls] = bi::ds_list_create(c); }
