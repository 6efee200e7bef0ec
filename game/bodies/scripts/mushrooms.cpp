// Glowing mushrooms: turned to stand away from the terrain block they grow
// on (floor first, then ceiling, right and left wall), and their light made
// or given back with its look (the fourth kind glows in its own hue).
#include "game/core/api/api.h"

using namespace kv::game;

GAME_SCRIPT(scr_sprite_assignment_mushrooms) {
  const int offset = 3;
  const Val x = c[bv::x], y = c[bv::y];
  auto block = [&](const Val& px, const Val& py) {
    return exists(c, bi::collision_point(c, px, py, obj::obj_wall_filler, false, false));
  };
  if (block(x, c[bv::bbox_bottom] + offset)) {
    c[bv::image_angle] = 0;
  } else if (block(x, y - 32)) {
    c[bv::image_angle] = 180;
  } else if (block(x + 16 + offset, y)) {
    c[bv::image_angle] = 90;
  } else if (block(x - 16 - offset, y)) {
    c[bv::image_angle] = 270;
  }
  return 0;
}

GAME_SCRIPT(scr_mushrooms_glow) {
  if (!exists(c, c[v::glow])) c[v::glow] = bi::instance_create(c, c[bv::x], c[bv::y] + 4, obj::obj_ice_glow);
  const Target light = inst(c, c[v::glow]);
  if (c[bv::sprite_index] == spr::spr_mushrooms4) {
    light[v::startHue] = 90;
    light[v::startHueInitial] = light[v::startHue];
    light[bv::sprite_index] = spr::spr_checkpoint_glow;
  }
  light[v::alphaMax] = 0.5;
  light[v::lightScale] = 0.55;
  light[bv::image_xscale] = light[v::lightScale];
  light[bv::image_yscale] = light[bv::image_xscale];
  light[v::lightSpriteIndex] = spr::spr_light_lowres_levels;
  return 0;
}
