// A single plank's create event: the breakable terrain's values, then a
// wooden one-way block that cools faster, with its fire above it.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_plank, Create, 0) {
  event_inherited(c);
  c[v::surface] = 2;
  c[v::passable] = 1;
  c[v::allowMantle] = 0;
  c[v::detailsObject] = k::noone;
  c[v::temperatureRate] = Val(0.5) + bi::random_range(c, -0.1, 0.1);
  c[v::isHiddenInGrass] = 0;
  c[v::player] = 0;
  c[v::alignment] = 3;
  c[v::fireY] = 32;
  c[v::selfFireYOffset] = -c[v::fireY];
  c[v::breakParticleOffsetY] = -14;
}
