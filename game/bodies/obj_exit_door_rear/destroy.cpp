// The rear piece's destroy event does nothing: it stands in for the wall's,
// so destroying a rear piece runs no wall clean-up.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_exit_door_rear, Destroy, 0) {}
