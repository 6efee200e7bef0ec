// A door's front piece, drawn just in front of a player using the door:
// still on frame 0 until the room's first frame gives it its door's front.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_door_front, Create, 0) {
  c[bv::image_speed] = 0;
  c[bv::image_index] = 0;
  c[v::parent] = k::noone;
}
