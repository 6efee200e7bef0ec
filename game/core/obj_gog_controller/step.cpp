// Lets the store do its pending work; its outcomes arrive as event 69.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_gog_controller, Step, 0) { bi::gog_update(c); }
