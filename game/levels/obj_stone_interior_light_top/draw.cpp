// The top interior lamp draws itself and stamps its light into the
// night-lighting surface (the centre lamp has no draw event of its own).
#include "game/core/api/api.h"
#include "game/levels/obj_stone_interior_light_center/interior_light.h"

using namespace kv::game;

GAME_EVENT(obj_stone_interior_light_top, Draw, 0) { levels::LampDraw(c); }
