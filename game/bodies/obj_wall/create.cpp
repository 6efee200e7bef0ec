// The wall block's create event: every terrain block's variable set. It
// does not run its parents' create events, so neither obj_wall_base's nor
// obj_wall_filler's runs for any wall or any of its children.
#include "game/bodies/obj_wall/wall_variables.h"
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_wall, Create, 0) { bodies::SetWallVariables(c, bodies::WallVariableSet::kWall); }
