// The base block's create event: the root's variable set, then a base block
// may be mantled onto and climbed down from.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_wall_base, Create, 0) {
  event_inherited(c);
  c[v::myHangingSpriteOffset] = 3;
  c[v::allowMantle] = 1;
  c[v::seeThrough] = 0;
  c[v::allowMantleDown] = 1;
  c[v::door] = 0;
  c[v::slopeWall] = 0;
}
