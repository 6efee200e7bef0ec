// Alarm 0 of the global controller: a menu action asked, one frame ago, to
// restart the level.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_global_controller, Alarm, 0) { scr::scr_menu_activate_restart_level(c); }
