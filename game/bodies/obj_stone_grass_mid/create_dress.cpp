// Dressing a grass-topped block: after the inherited flammable-terrain
// set-up it takes the tuft and back-grass choice, clears the foreground
// rocks above it, takes the overlay and details sprites of the room's
// environment (cave, snow or forest look) and, when it is the snow variant,
// the snow look; then a grass bush or a snow pile goes on top and the
// recheck settles its frame, tuft and burnt look.
#include "game/bodies/obj_stone_grass_mid/create_stages.h"
#include "game/core/api/api.h"

namespace kv::game::bodies::stone_grass {

Flow StageDress(Ctx& c, CreateLocals&) {
  event_inherited(c);
  c[v::grass] = k::noone;
  c[v::grassTuft] = k::noone;
  c[v::snowpile] = k::noone;
  c[v::burningGrass] = k::noone;
  c[v::backGrassValid] = scr::scr_grass_backgrass_valid(c, -32);
  c[v::selfFireYOffset] = -32;
  c[v::temperatureRate] = 1.95 + bi::random_range(c, -0.1, 0.1);
  c[v::emberlashLifetimeModifier] = 0.15;
  c[v::inView] = 1;
  c[v::grassTuftY] = c[bv::y] - 16;
  scr::scr_grass_environment_sprites(c);
  c[v::fireDepth] = -23;
  scr::scr_destroy(c, bi::instance_place(c, c[bv::x], c[bv::y] - 32, obj::obj_stone_rocks_foreground));

  if (exists(c, obj::obj_global_controller)) {
    switch (i32(inst(c, obj::obj_global_controller)[v::roomType])) {
      case 2:  // cave
        c[bv::sprite_index] = spr::spr_grass_tile_overlay_cave_singles_details;
        c[v::detailsSprite] = spr::spr_grass_cave_details;
        break;
      case 3:  // mountains
        c[bv::sprite_index] = spr::spr_grass_tile_overlay_snow_singles_details;
        c[v::detailsSprite] = spr::spr_grass_snow_details;
        break;
      default:
        c[bv::sprite_index] = spr::spr_grass_tile_overlay_forest_singles_details;
        c[v::detailsSprite] = spr::spr_grass_forest_details_singles;
        break;
    }
  }
  // The snow variant is a block that is exactly an obj_stone_snow_mid.
  if (truthy(scr::scr_is(c, obj::obj_stone_snow_mid))) {
    c[bv::sprite_index] = spr::spr_snow_pile_overlay;
    c[v::detailsSprite] = spr::spr_stone_snow_details;
    c[v::surface] = 4;
    c[v::snowStone] = 1;
    c[v::flammable] = 0;
  } else {
    c[v::surface] = 1;
    c[v::snowStone] = 0;
    c[v::flammable] = 1;
  }
  c[bv::image_speed] = 0;
  c[v::unburntSpriteIndex] = c[bv::sprite_index];

  if (truthy(c[v::snowStone])) {
    c[v::snowpile] = bi::instance_create(c, c[bv::x], c[bv::y] - c[bv::sprite_height], obj::obj_snow_pile);
    inst(c, c[v::snowpile])[v::parent] = c[bv::id];
  } else {
    c[v::grassOffset] = -32;
    c[v::grass] = bi::instance_create(c, c[bv::x], c[bv::y] + c[v::grassOffset], obj::obj_grass);
    inst(c, c[v::grass])[v::parent] = c[bv::id];
  }
  c[v::reCheck] = 0;
  scr::scr_stone_grass_mid_recheck(c);
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::stone_grass
