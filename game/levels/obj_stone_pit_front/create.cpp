// The front part of a stone pit, drawn in front of the characters.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_pit_front, Create, 0) {
  c[bv::image_speed] = 0;
  c[v::parent] = k::noone;
}
