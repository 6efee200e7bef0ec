// One step of a plank's sag decay.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_bridge, Alarm, 1) {
  c[v::dip] -= 1;
  c[v::checkDip] = 1;
}
