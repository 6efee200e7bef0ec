// The right interior lamp's room start: the look for the room's environment.
#include "game/core/api/api.h"
#include "game/levels/obj_stone_interior_light_center/interior_light.h"

using namespace kv::game;

GAME_EVENT(obj_stone_interior_light_right, Other, 4) {
  levels::LampRoomStart(c, {spr::spr_forest_interior_light_right, spr::spr_stone_interior_light_right});
}
