// The solid snow block of the snow levels: flammable terrain that is snow,
// slippery, not melted, and no hiding place.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_snow, Create, 0) {
  event_inherited(c);
  c[v::snow] = 1;
  c[v::slippery] = 1;
  c[v::melted] = 0;
  c[v::hide] = 0;
}
