#include "game/levels/obj_stone_interior_light_center/interior_light.h"

#include "game/core/api/api.h"

namespace kv::game::levels {
namespace {

void ChooseLook(Ctx& c, const LampSprites& sprites) {
  c[bv::sprite_index] = global[v::roomType] == 1 ? sprites.forest : sprites.stone;
}

}  // namespace

void LampCreate(Ctx& c, const LampSprites& sprites) {
  c[bv::image_speed] = 0.1;
  if (global[v::night] > 0.5) c[v::selfGlow] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_fire_glow_256);
  ChooseLook(c, sprites);
}

void LampRoomStart(Ctx& c, const LampSprites& sprites) { ChooseLook(c, sprites); }

void LampDraw(Ctx& c) {
  bi::draw_self(c);
  scr::scr_light(c);
}

}  // namespace kv::game::levels
