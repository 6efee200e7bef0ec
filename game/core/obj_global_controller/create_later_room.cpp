// The set-up of every room after the start-up room: the heat haze, the
// names of the back and select keys, the previous room's thumbnails thrown
// away, the cold flag, the effect-drawing controllers the room lacks, the
// spark system destroyed, then the per-room globals copied in.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/create_stages.h"

namespace kv::game::controller {
namespace {

// Upper-case name of the key held in a binding global.
Val KeyName(Ctx& c, const Val& key) { return bi::string_upper(c, global[v::key_string][i32(key)]); }

// Creates the effect controllers the room has none of, in drawing order.
// Where a layer has a second object, only the first is tested and both
// are created together.
void EffectControllers(Ctx& c) {
  struct Row {
    Val tested;
    Val second;  // noone: none
  };
  const Row rows[] = {
      {obj::obj_controller_fire, k::noone},   {obj::obj_controller_glow, k::noone},
      {obj::obj_controller_glare, k::noone},  {obj::obj_controller_glare_mid, k::noone},
      {obj::obj_controller_ember, k::noone},  {obj::obj_controller_shadow, k::noone},
      {obj::obj_controller_smoke, obj::obj_controller_smoke_front},
      {obj::obj_controller_grass, obj::obj_controller_grass_rear},
      {obj::obj_controller_bridge, obj::obj_controller_bridge_front},
      {obj::obj_controller_water_front, k::noone}, {obj::obj_controller_menu, k::noone},
  };
  for (const Row& row : rows) {
    if (exists(c, row.tested)) continue;
    bi::instance_create(c, 0, 0, row.tested);
    if (row.second != k::noone) bi::instance_create(c, 0, 0, row.second);
  }
}

// Snowfall belongs to the mountain rooms, but not to the map, the title
// screens, the snow transition test and the end of the cave cutscene.
bool SnowRoom(Ctx& c) {
  if (global[v::currentEnvironment] != 3) return false;
  const Val room = c[gv::room];
  return room != rm::room_map && room != rm::room_title && room != rm::room_title_crawl &&
         room != rm::room_test_snow_transition && room != rm::room_cutscene_cave_end;
}

}  // namespace

Flow StageLaterRoom(Ctx& c, CreateLocals&) {
  if (truthy(global[v::heatHaze])) scr::haze_start(c, 1, 0);  // the camera used, the screen not covered

  c[v::stringBackKey] = KeyName(c, global[v::key_title]);
  c[v::stringSelectKey] = KeyName(c, global[v::key_jump]);

  if (truthy(bi::sprite_exists(c, global[v::quicksaveThumbnail]))) bi::sprite_delete(c, global[v::quicksaveThumbnail]);
  if (truthy(bi::sprite_exists(c, global[v::checkpointThumbnail]))) {
    bi::sprite_delete(c, global[v::checkpointThumbnail]);
  }
  global[v::quicksaveThumbnail] = k::noone;
  global[v::checkpointThumbnail] = k::noone;

  c[v::save_timeSinceLastQuicksave] = 0;
  c[v::quicksave_timeSinceLastSave] = 0;
  c[v::roomType] = 1;
  c[v::frameSkip] = 0;
  c[v::frameSkipAdvance] = -1;
  c[v::intendedLanguage] = 0;

  if (c[gv::room] == rm::room_snow_rezerod_rise) {
    global[v::cold] = 1;
  } else {
    global[v::cold] = 0;
  }
  c[v::musicVolume] = global[v::musicVolume] * global[v::masterVolume];

  if (truthy_int(global[v::fluidDynamics]) && !exists(c, obj::obj_fd_example_main_ext)) {
    bi::instance_create(c, 0, 0, obj::obj_fd_example_main_ext);
  }
  EffectControllers(c);
  if (!exists(c, obj::obj_controller_snow) && SnowRoom(c)) bi::instance_create(c, 0, 0, obj::obj_controller_snow);

  // The global keeps the destroyed system's number.
  if (truthy(bi::part_system_exists(c, global[v::sparkSystem]))) bi::part_system_destroy(c, global[v::sparkSystem]);

  c[v::coop] = 0;
  c[v::textBoxMode] = global[v::enemyTextSubtitle];
  scr::scr_global_to_local(c);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
