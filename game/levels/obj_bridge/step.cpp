// A plank's step: the breakable terrain's burning and breaking, then its
// colour, black once burnt (also while paused).
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_bridge, Step, 0) {
  event_inherited(c);
  if (c[v::burnt] > 0.5) {
    c[v::colour] = 0;
    c[v::nightColour] = 0;
  } else {
    c[v::colour] = 16777215;
  }
}
