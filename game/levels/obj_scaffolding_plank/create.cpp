// A scaffolding walkway's create event: the breakable terrain's values, a
// wooden plank with 100 to 150 hit points, not breakable in village rooms.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_scaffolding_plank, Create, 0) {
  event_inherited(c);
  c[v::surface] = 2;
  c[v::fireType] = obj::obj_fire;
  c[v::fireTypeSprite] =
      bi::choose(c, spr::spr_fire_new_twotone, spr::spr_fire_new2_twotone, spr::spr_fire_new3_twotone);
  c[v::selfFireSprite] = spr::spr_fire_new_twotone;
  c[v::isElementCapture] = 0;
  c[v::hp] = c[v::hp] + bi::irandom_range(c, 0, 50);
  c[v::fireY] = 32;
  c[v::selfFireYOffset] = -32;
  c[v::breakParticleOffsetY] = -15;
  c[v::myHangingSpriteOffset] = -3;
  if (global[v::roomType] == 0) c[v::breakable] = 0;
}
