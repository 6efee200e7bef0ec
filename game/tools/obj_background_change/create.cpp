// The single-screen editor room's set-up (no room places it and no code
// makes it): the forest backgrounds, a still camera, the editor's edit
// flags. Then it goes.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_background_change, Create, 0) {
  scr::scr_background_change(c, 1);
  global[v::verticalParallax] = 0;
  global[v::allowCameraMovement] = 0;
  global[v::paused] = 1;
  global[v::levelEditor] = 1;
  bi::instance_destroy(c);
}
