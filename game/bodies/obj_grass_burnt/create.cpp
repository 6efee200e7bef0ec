// The remnant of burnt grass: still, neither a wall nor a body.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_grass_burnt, Create, 0) {
  c[bv::image_index] = 0;
  c[bv::image_speed] = 0;
  c[v::parent] = k::noone;
  c[v::removed] = 0;
  c[v::npc] = 0;
  c[v::class_] = -1;
  c[v::wall] = 0;
  c[v::bodyState] = -1;
}
