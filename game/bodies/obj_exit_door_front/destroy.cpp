// The front piece's destroy event does nothing.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_exit_door_front, Destroy, 0) {}
