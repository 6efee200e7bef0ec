// Alarm 1 of the global controller: after the profile changed or a save
// slot was erased, the game starts again from the start-up room.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_global_controller, Alarm, 1) { bi::room_goto(c, rm::room_init); }
