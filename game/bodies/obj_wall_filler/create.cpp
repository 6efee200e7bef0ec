// The root block's create event: the family's variable set in the root's
// own form (no mantling, plank debris, the quicksave position copies under
// their own names). A filler is a plain square of stone; every other block
// either runs this through obj_wall_base or sets its own copy (obj_wall).
#include "game/bodies/obj_wall/wall_variables.h"
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_wall_filler, Create, 0) { bodies::SetWallVariables(c, bodies::WallVariableSet::kFiller); }
