// The water-wall marker a water tile puts at its own position. It is not a
// wall (tests against obj_wall never find it) but carries the wall's
// variable set with the values of a passable, water-surfaced block, so the
// body routines read it from vC like any other ground. Its creator stores
// itself in the marker's parent.
#include "game/bodies/obj_wall/wall_variables.h"
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_wall_water, Create, 0) { bodies::SetWallVariables(c, bodies::WallVariableSet::kWaterMarker); }
