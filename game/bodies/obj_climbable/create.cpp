// A climbable piece that is not a vine (ladders, chains) carries the
// climbing fields vines carry, so the vine-climbing code can use it.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_climbable, Create, 0) {
  c[bv::image_index] = 0;
  c[bv::image_speed] = 0;
  c[v::ladderFront] = k::noone;
  c[v::hsp] = 0;
  c[v::vsp] = 0;
  c[v::collisionSide] = c[bv::bbox_right];
  c[v::sideVine] = 0;
  c[v::vine] = 0;
  c[v::ladder] = 0;
  c[v::chain] = 0;
  c[v::falling] = 0;
  c[v::parent] = k::noone;
  c[v::child] = k::noone;
  c[v::grandParent] = k::noone;
  c[v::sideVineXOffset] = 0;
}
