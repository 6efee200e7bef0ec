// A rope-bridge plank's create event: the breakable terrain's values, then
// what steers them for a plank (a one-way, wooden block with its fire above
// it, its rope look, its sag) and the snapshot copies.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_bridge, Create, 0) {
  event_inherited(c);
  c[v::colour] = 16777215;
  c[v::breakParticleOffsetY] = -14;
  c[v::checkDip] = 1;
  c[v::originalX] = c[bv::x];
  c[v::originalY] = c[bv::y];
  c[v::distanceToNearestGlow] = 0;
  c[v::distanceToNearestGlowDiv] = 190;
  c[v::myRopesSprite] = spr::spr_bridge_ropes_middle;
  c[v::myRopesIndexRear] = 0;
  c[v::myRopesIndexFront] = 1;
  c[v::surface] = 2;
  c[v::fireY] = 30;
  c[v::selfFireYOffset] = -c[v::fireY];
  c[v::fireX] = 0;
  c[v::fireType] = obj::obj_fire;
  c[v::selfFireSprite] =
      bi::choose(c, spr::spr_fire_new_twotone, spr::spr_fire_new2_twotone, spr::spr_fire_new3_twotone);
  c[v::fireDepth] = c[bv::depth] - 1;
  c[v::chunkSpriteIndex] = spr::spr_bridge_chunk_plank;
  c[bv::image_speed] = 0;
  c[v::bridge] = 1;
  c[v::box] = 0;
  c[v::grass] = 0;
  c[v::hide] = 0;
  c[v::breakable] = 1;
  c[v::broken] = 0;
  c[v::createChunks] = 1;
  c[v::chunkNumber] = 4;
  c[v::leftEnd] = 0;
  c[v::rightEnd] = 0;
  c[v::breaking] = 0;
  c[v::breakingTimer] = 0;
  c[v::hp] = 520;
  c[v::dip] = 0;
  c[v::passable] = 1;
  c[v::allowMantle] = 0;
  c[v::imageIndexDefault] = c[bv::image_index];

  c[v::saveIMAGE_INDEX_DEFAULT] = c[v::imageIndexDefault];
  c[v::saveSPRITE_INDEX] = c[bv::sprite_index];
  c[v::saveBROKEN] = c[v::broken];
  c[v::saveBREAKING] = c[v::breaking];
  c[v::saveBREAKING_TIMER] = c[v::breakingTimer];
  c[v::saveCREATE_CHUNKS] = c[v::createChunks];
  c[v::saveHP] = c[v::hp];
  c[v::quicksaveBROKEN] = c[v::broken];
  c[v::quicksaveBREAKING] = c[v::breaking];
  c[v::quicksaveBREAKING_TIMER] = c[v::breakingTimer];
  c[v::quicksaveCREATE_CHUNKS] = c[v::createChunks];
  c[v::quicksaveIMAGE_INDEX_DEFAULT] = c[v::imageIndexDefault];
  c[v::quicksaveSPRITE_INDEX] = c[bv::sprite_index];
  c[v::quicksaveHP] = c[v::hp];
  c[v::saveALARM_0] = -1;
}
