// The HTTP event: nothing to do.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_gog_controller, Other, 62) {}
