// The passable wall: a wall block that bodies treat as a one-way platform.
// In the village with the tutorial's placed enemies (outside the forest
// ruin) it takes itself away as it is made. It shows itself in debug mode.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_wall_passable, Create, 0) {
  event_inherited(c);
  if (truthy_int(global[v::tutorialPopulateEnemies]) && exists(c, obj::obj_global_controller) &&
      inst(c, obj::obj_global_controller)[v::roomType] == 0 && c[gv::room] != rm::room_ruv_forest) {
    bi::instance_destroy(c);
  } else {
    c[v::allowMantle] = 0;
    c[v::passable] = 1;
    c[bv::sprite_index] = spr::spr_wall_passable;
  }
  c[v::parent] = k::noone;
  if (truthy(global[v::debug])) c[bv::visible] = 1;
}
