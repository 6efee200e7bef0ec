// A scaffolding piece's create event: its rear half behind the characters,
// the fire and debris values generic code reads, and the snapshot copies.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_scaffolding, Create, 0) {
  c[bv::image_speed] = 0;
  c[v::rearScaffolding] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_scaffolding_rear);
  c[v::fireType] = obj::obj_fire;
  c[v::fireTypeSprite] = spr::spr_fire_new_self_twotone;
  c[v::selfFireSprite] = spr::spr_fire_new_self_twotone;
  c[v::fireImageIndex] = 0;
  c[v::chunkSpriteIndex] = spr::spr_crates_chunks_3;
  c[v::chunkNumber] = 8;
  c[v::isElementCapture] = 0;
  c[v::wall] = 0;
  c[v::bodyState] = -1;
  c[v::parent] = k::noone;
  c[v::removed] = 0;
  c[v::broken] = 0;
  c[v::onFire] = 0;
  c[v::save_x] = c[bv::x];
  c[v::save_y] = c[bv::y];
  c[v::save_removed] = c[v::removed];
  c[v::quicksave_x] = c[bv::x];
  c[v::quicksave_y] = c[bv::y];
  c[v::quicksave_removed] = c[v::removed];
}
