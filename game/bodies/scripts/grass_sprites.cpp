// Grass by environment: a hiding bush's sprite (forest, cave or snow set)
// with the checkpoint and quicksave copies of its look; whether back grass
// may stand behind a grass block; a grass block's tuft sprite and frame and
// its back-grass frame.
#include "game/bodies/tiling/grass_overlays.h"
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

bool OneOf(const Val& sprite, std::initializer_list<Val> set) {
  for (const Val& s : set) {
    if (sprite == s) return true;
  }
  return false;
}

Val ChooseForest(Ctx& c) {
  return bi::choose(c, spr::spr_grass_bush_forest, spr::spr_grass_bush_forest2, spr::spr_grass_bush_forest3,
                    spr::spr_grass_bush_forest4);
}

bool Wall(Ctx& c, const Val& px, const Val& py) {
  return truthy(bi::collision_point(c, px, py, obj::obj_wall_filler, false, false));
}

}  // namespace

GAME_SCRIPT(scr_sprite_assignment_grass) {
  if (exists(c, obj::obj_global_controller) && !truthy(c[v::burnt]) && !truthy(c[v::onFire])) {
    const Target controller = inst(c, obj::obj_global_controller);
    switch (i32(controller[v::roomType])) {
      case 3:
        if (!OneOf(c[bv::sprite_index], {spr::spr_grass_bush_snow, spr::spr_grass_bush_snow2,
                                         spr::spr_grass_bush_snow3, spr::spr_grass_bush_snow4})) {
          c[bv::sprite_index] = bi::choose(c, spr::spr_grass_bush_snow, spr::spr_grass_bush_snow2,
                                           spr::spr_grass_bush_snow3, spr::spr_grass_bush_snow4);
        }
        break;
      case 2:
        if (!OneOf(c[bv::sprite_index], {spr::spr_grass_bush_cave, spr::spr_grass_bush_cave2,
                                         spr::spr_grass_bush_cave3, spr::spr_grass_bush_cave4})) {
          c[bv::sprite_index] = bi::choose(c, spr::spr_grass_bush_cave, spr::spr_grass_bush_cave2,
                                           spr::spr_grass_bush_cave3, spr::spr_grass_bush_cave4);
        }
        break;
      case 0:
      case 1:
        c[bv::sprite_index] = ChooseForest(c);
        break;
      default:
        if (!(OneOf(c[bv::sprite_index], {spr::spr_grass_bush_forest, spr::spr_grass_bush_forest2,
                                          spr::spr_grass_bush_forest3, spr::spr_grass_bush_forest4}) &&
              !(controller[v::viewStartTimer] < controller[v::viewStartTimerMax]))) {
          c[bv::sprite_index] = ChooseForest(c);
        }
        break;
    }
  }
  c[v::save_sprite_index] = c[bv::sprite_index];
  c[v::spriteIndexDefault] = c[bv::sprite_index];
  c[v::save_sprite_index_default] = c[v::spriteIndexDefault];
  c[v::save_image_speed] = c[bv::image_speed];
  c[v::save_burnt] = c[v::burnt];
  c[v::save_onFire] = c[v::onFire];
  c[v::save_image_index] = c[bv::image_index];
  c[v::save_image_blend] = c[bv::image_blend];
  c[v::save_image_xscale] = c[bv::image_xscale];
  c[v::quicksave_sprite_index] = c[bv::sprite_index];
  c[v::quicksave_image_speed] = c[bv::image_speed];
  c[v::quicksave_image_index] = c[bv::image_index];
  c[v::quicksave_image_blend] = c[bv::image_blend];
  c[v::quicksave_burnt] = c[v::burnt];
  c[v::quicksave_onFire] = c[v::onFire];
  return 0;
}

// scr_grass_backgrass_valid([offset]): 1 when the block's row (moved by the
// offset) has open air beside it, walls diagonally below on both sides, and
// no back grass already one cell above the block.
GAME_SCRIPT(scr_grass_backgrass_valid) {
  const Val d = args.count() > 0 ? args[0] : Val(0);
  const Val x = c[bv::x], y = c[bv::y];
  if (Wall(c, x - 32, y + d)) return 0;
  if (Wall(c, x + 32, y + d)) return 0;
  if (!Wall(c, x - 32, y + d + 32)) return 0;
  if (!Wall(c, x + 32, y + d + 32)) return 0;
  if (truthy(bi::collision_point(c, x, y - 32, obj::obj_grass3_back, false, false))) return 0;
  return 1;
}

GAME_SCRIPT(scr_grass_environment_sprites) {
  const Val r = exists(c, obj::obj_global_controller) ? Val(inst(c, obj::obj_global_controller)[v::roomType]) : Val(0);
  c[v::grassTuftSprite] = bodies::GrassTuftSprite(r);
  c[v::backGrassIndex] = bodies::BackGrassFrame(r);
  c[v::grassTuftIndex] = bi::irandom_range(c, 0, bi::sprite_get_number(c, c[v::grassTuftSprite]) - 1);
  return 0;
}
