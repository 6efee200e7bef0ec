// The exit door's slab: a wall in the doorway that sinks its own height
// (64 pixels) into the ground while open and rises back while closed. The
// exit-door routine sets open; the doorway sets parent, thisExitTile, depth
// and, when mirrored, image_xscale right after making it.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_exit_door_closed, Create, 0) {
  event_inherited(c);
  c[bv::image_index] = 0;
  c[bv::image_alpha] = 1;
  c[bv::image_speed] = 0;
  c[v::open] = 0;
  c[v::parent] = k::noone;
  c[v::originY] = c[bv::y];
  c[v::destinationY] = c[v::originY] + 64;
  c[v::openSpeed] = 1;
  c[v::door] = 1;
  c[v::locked] = 0;
  c[v::openTimer] = 0;
  c[v::thisExitTile] = k::noone;
  c[v::allowMantle] = 0;
}
