#include "game/levels/obj_crates_small/crate_stack.h"

#include "game/core/api/api.h"

namespace kv::game::levels {

void CrateStackCreate(Ctx& c, const CrateStackLook& look) {
  event_inherited(c);
  c[bv::image_speed] = 0;
  c[bv::image_index] = bi::irandom_range(c, 0, c[bv::image_number] - 1);
  c[v::currentSprite] = c[bv::sprite_index];
  c[v::small] = 0;
  c[v::selfFireSprite] = look.fireSprite;
  c[v::frontCrate] = k::noone;
  scr::scr_mantling_coordinates(c);
  if (look.size == CrateStack::kLarge) {
    c[v::myHangingSpriteOffset] = -2;
    if (c[bv::image_index] == 1) c[v::myHangingSpriteOffset] = -3;
  } else {
    c[v::myHangingSpriteOffset] = -3;
  }
  c[v::drawHeatGlow] = 1;
  c[v::drawBurnColourWhenOnFire] = 0;

  c[v::frontCrate] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_crates_front);
  auto front = inst(c, c[v::frontCrate]);
  front[v::parent] = c[bv::id];
  front[bv::sprite_index] = look.frontSprite;
  front[bv::image_index] = c[bv::image_index];
  front[bv::image_alpha] = 1;
  front[bv::image_speed] = 0;

  c[v::fireDepth] = -39;
  if (look.size == CrateStack::kLarge) {
    c[v::selfFireXOffset] = 16;
    c[v::fireX] = c[v::selfFireXOffset];
  } else {
    c[v::selfFireXOffset] = 0;
  }
  c[v::chunkNumber] = 20;
  if (look.size == CrateStack::kSmall) {
    c[v::selfFireYOffset] = c[v::fireY];
  } else {
    c[v::fireY] = -7;
    c[v::selfFireYOffset] = 7;
  }
  c[v::fireTypeSprite] = c[v::selfFireSprite];
}

void CrateStackDraw(Ctx& c, CrateStack size) {
  bi::draw_self(c);
  if (!(c[v::temperature] > c[v::temperatureDefault])) return;
  // The small and large stacks show their burnt colour once they are no
  // longer burning at full heat; otherwise (always for the tall one) the
  // additive heat glow.
  if (size != CrateStack::kTall && c[v::temperature] >= c[v::temperatureMax] && !(c[v::onFire] > 0.5)) {
    bi::draw_set_blend_mode(c, 0);
    bi::d3d_set_fog(c, 1, c[v::burnColour], 0, 0);
  } else {
    bi::draw_set_blend_mode(c, 1);
    bi::d3d_set_fog(c, 1, c[v::heatGlowColour], 0, 0);
  }
  bi::draw_sprite_ext(c, c[v::currentSprite], c[bv::image_index], c[bv::x], c[bv::y], c[bv::image_xscale],
                      c[bv::image_yscale], 0, c[v::heatGlowColour], c[v::heatGlowAlpha]);
  bi::draw_set_alpha(c, 1);
  bi::draw_set_blend_mode(c, 0);
  bi::d3d_set_fog(c, 0, bi::make_colour_rgb(c, 255, 255, 255), 0, 0);
}

void CrateStackDestroy(Ctx& c) {
  event_inherited(c);
  scr::scr_destroy(c, c[v::frontCrate]);
}

}  // namespace kv::game::levels
