// At room start a climbable piece links itself to the climbable piece
// stacked directly above it (32 pixels up), never to itself.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_climbable, Other, 4) {
  c[v::parent] = bi::collision_point(c, c[bv::x], c[bv::y] - 32, obj::obj_climbable, false, true);
}
