// The exit doorway's front overlay piece (also the entry door's, with its
// own sprite): drawn in front of the slab, part of a door, closed and not
// to be mantled. The doorway sets its parent right after making it.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_exit_door_front, Create, 0) {
  c[v::parent] = k::noone;
  c[v::door] = 1;
  c[v::locked] = 0;
  c[v::open] = 0;
  c[v::allowMantle] = 0;
}
