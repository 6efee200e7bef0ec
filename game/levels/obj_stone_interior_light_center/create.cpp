// The center interior lamp's create event (the lamp's design:
// obj_stone_interior_light_center/interior_light.h).
#include "game/core/api/api.h"
#include "game/levels/obj_stone_interior_light_center/interior_light.h"

using namespace kv::game;

GAME_EVENT(obj_stone_interior_light_center, Create, 0) {
  levels::LampCreate(c, {spr::spr_forest_interior_light_center, spr::spr_stone_interior_light_center});
}
