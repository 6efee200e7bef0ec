// End on the global controller, in the level editor's room only: a fresh
// one-screen test room (its own controller, a player on a stone block and
// the large background changer) is built and entered, with the editor's
// edit-mode globals.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_global_controller, KeyPress, 35) {
  if (c[gv::room] != rm::room_editor) return;
  c[v::newRoom] = bi::room_add(c);
  bi::room_set_width(c, c[v::newRoom], 1920);
  bi::room_set_height(c, c[v::newRoom], 1080);
  bi::room_set_persistent(c, c[v::newRoom], 0);
  bi::room_instance_add(c, c[v::newRoom], -100, -100, obj::obj_global_controller);
  bi::room_instance_add(c, c[v::newRoom], 128, 128, obj::obj_player);
  bi::room_instance_add(c, c[v::newRoom], 128, 160, obj::obj_stone_mid);
  bi::room_instance_add(c, c[v::newRoom], 128, 160, obj::obj_background_change_large);
  bi::room_goto(c, c[v::newRoom]);
  global[v::verticalParallax] = 1;
  global[v::allowCameraMovement] = 1;
  global[v::paused] = 1;
  global[v::levelEditor] = 1;
}
