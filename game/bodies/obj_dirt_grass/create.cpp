// A grass-topped dirt block: the grass-topped stone block with the dirt-
// grass sprites of the room's environment. The sprite the rejuvenation
// splash restores stays the one the inherited set-up chose.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_dirt_grass, Create, 0) {
  event_inherited(c);
  if (exists(c, obj::obj_global_controller)) {
    switch (i32(inst(c, obj::obj_global_controller)[v::roomType])) {
      case 2:  // cave
        c[bv::sprite_index] = spr::spr_grass_dirt_cave;
        c[v::detailsSprite] = spr::spr_grass_cave_details;
        break;
      case 3:  // mountains
        c[bv::sprite_index] = spr::spr_grass_dirt_snow;
        c[v::detailsSprite] = spr::spr_grass_snow_details;
        break;
      default:
        c[bv::sprite_index] = spr::spr_grass_dirt_forest;
        c[v::detailsSprite] = spr::spr_grass_forest_details;
        break;
    }
  }
  if (exists(c, c[v::detailsObject])) inst(c, c[v::detailsObject])[bv::sprite_index] = c[v::detailsSprite];
}
