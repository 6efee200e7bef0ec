#include "tests/game/terrain/tiling_world.h"

#include <gtest/gtest.h>

#include "game/bodies/obj_wall/wall_variables.h"
#include "game/core/api/api.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

const char* const kObjects[] = {
    "obj_wall_filler", "obj_wall_base", "obj_wall", "obj_wall_passable", "obj_wall_water", "obj_wall_corner",
    "obj_flammable_terrain", "obj_breakable_terrain", "obj_flammable_item", "obj_decoration", "obj_death",
    "obj_terrain_details", "obj_stone_mid", "obj_stone_tiles_clean", "obj_stone_tiles_rough", "obj_palace_terrain",
    "obj_stone_pit", "obj_stone_grass_mid", "obj_grass_tile", "obj_dirt_grass", "obj_stone_snow_mid",
    "obj_snow_tile", "obj_dirt", "obj_snow", "obj_snow_mid", "obj_snow_pile", "obj_stone_interior",
    "obj_stone_interior_platform", "obj_stone_half", "obj_stone_spikes", "obj_stone_spikes_background",
    "obj_stone_rocks_foreground", "obj_bridge", "obj_bridge_chunk", "obj_scaffolding", "obj_scaffolding_rear",
    "obj_scaffolding_plank", "obj_plank", "obj_plank_details", "obj_plank_pit", "obj_plank_pit_details", "obj_ice",
    "obj_city_ladder", "obj_city_ladder_top", "obj_city_ladder_front", "obj_climbable", "obj_vine", "obj_vine_side",
    "obj_water_tile", "obj_water_tile_filler", "obj_waterfall", "obj_water_tile_front", "obj_lava",
    "obj_gate", "obj_gate_wood", "obj_gate_metal", "obj_gate_platinum", "obj_gate_frame", "obj_gate_chain_bottom",
    "obj_padlock", "obj_padlock_bar", "obj_crates1", "obj_crates2", "obj_crates_front",
    "obj_city_house_prototype_collision", "obj_city_house_prototype_collision_stretch", "obj_exit_door",
    "obj_entry_door", "obj_exit_door_right", "obj_exit_door_rear", "obj_exit_door_rear_right", "obj_door",
    "obj_door_stone", "obj_door_city", "obj_door_house", "obj_door_front", "obj_grass", "obj_grass3_back",
    "obj_grass_tuft", "obj_grass_snowfall", "obj_grass_burning", "obj_grass_burnt", "obj_grass_flowers",
    "obj_sulphur_rear", "obj_controller_grass", "obj_mushrooms", "obj_glow", "obj_ice_glow", "obj_campfire",
    "obj_throwable", "obj_switch", "obj_menhir", "obj_elevator", "obj_floating_platform", "obj_bobcat_pen",
    "obj_fire", "obj_lighting", "obj_lantern", "obj_player", "obj_enemy", "obj_particle", "obj_interactive",
    "obj_audioring256", "obj_oil", "obj_conv_brevis_pass", "obj_spikes_overlay", "obj_stone_pit_front"};

// Sprites the tiling sets or compares (with the game's geometry where known).
const char* const kSpriteNames[] = {
    "spr_stone_mid_new_with_details", "spr_stone_single_height_with_details", "spr_stone_bottom",
    "spr_stone_mid_corners", "spr_stone_mid_corners_overlay", "spr_stone_tiles_clean_realigned2",
    "spr_stone_tiles_clean_bottom", "spr_stone_tiles_clean_corners", "spr_stone_tiles_clean_corners_overlay",
    "spr_stone_tiles_clean_single_height", "spr_palace_terrain", "spr_palace_terrain_single_height",
    "spr_stone_temple_dark", "spr_stone_temple_dark_single_height", "spr_stone_temple_dark_bottom",
    "spr_stone_temple_dark_corners", "spr_stone_temple_dark_corners_overlay",
    "spr_stone_temple_dark_single_height_connection", "spr_dirt_mid_new", "spr_dirt_mid_corners", "spr_dirt_bottom",
    "spr_dirt_stone_side", "spr_dirt_mid_corners_overlay", "spr_snow_terrain", "spr_ice4", "spr_crates1",
    "spr_crates2", "spr_crates3", "spr_crates4", "spr_crates5", "spr_crates6", "spr_crates_chunks_1",
    "spr_crates_chunks_2", "spr_crates_chunks_3", "spr_door_stone", "spr_door_city", "spr_door_house",
    "spr_door_sewers", "spr_door_frame", "spr_city_ladder_wide", "spr_city_ladder_top_wide", "spr_vine_green",
    "spr_vine_side", "spr_vine_center_top", "spr_water_top_slow", "spr_water_top_high", "spr_water_front_slow",
    "spr_water2", "spr_water_side", "spr_lava_side", "spr_mushrooms", "spr_mushrooms4", "spr_checkpoint_glow",
    "spr_light_lowres_levels", "spr_plank_top", "spr_plank_left", "spr_plank_right", "spr_plank_bottom",
    "spr_plank_bottom_left", "spr_plank_bottom_right", "spr_bridge_plank", "spr_bridge_plank_snow",
    "spr_scaffolding", "spr_scaffolding_plank", "spr_stone_half_se", "spr_stone_half_sw", "spr_stone_new_half_fade",
    "spr_grass_tile_overlay_forest_singles_details", "spr_grass_tile_overlay_cave_singles_details",
    "spr_grass_tile_overlay_snow_singles_details", "spr_grass_tile_overlay_burnt_singles_details",
    "spr_grass_forest_details_singles", "spr_grass_cave_details", "spr_grass_snow_details", "spr_snow_pile_overlay",
    "spr_stone_snow_details", "spr_grass_dirt_forest", "spr_grass_dirt_cave", "spr_grass_dirt_snow",
    "spr_grass_forest_details", "spr_grass_tuft_forest", "spr_grass_tuft_cave", "spr_grass_tuft_snow",
    "spr_grass3_ash", "spr_grass3_back", "spr_grass3_sway_snowfall", "spr_grass3_sway2_snowfall",
    "spr_grass3_sway3_snowfall", "spr_grass3_sway4_snowfall", "spr_grass_bush_forest", "spr_grass_bush_forest2",
    "spr_grass_bush_forest3", "spr_grass_bush_forest4", "spr_grass_bush_cave", "spr_grass_bush_cave2",
    "spr_grass_bush_cave3", "spr_grass_bush_cave4", "spr_grass_bush_snow", "spr_grass_bush_snow2",
    "spr_grass_bush_snow3", "spr_grass_bush_snow4", "spr_stone_interior_top", "spr_stone_interior_bottom",
    "spr_stone_interior_left", "spr_stone_interior_right", "spr_stone_interior_corners", "spr_stone_interior_inner",
    "spr_stone_interior_center", "spr_forest_interior_top", "spr_forest_interior_bottom", "spr_forest_interior_left",
    "spr_forest_interior_right", "spr_forest_interior_corners", "spr_forest_interior_inner",
    "spr_forest_interior_center", "spr_stone_interior_cave_top", "spr_stone_interior_cave_bottom",
    "spr_stone_interior_cave_left", "spr_stone_interior_cave_right", "spr_stone_interior_cave_corners",
    "spr_stone_interior_cave_inner", "spr_snow_interior_top", "spr_snow_interior_top2", "spr_snow_interior_top6",
    "spr_snow_interior_bottom", "spr_snow_interior_left", "spr_snow_interior_left2", "spr_snow_interior_left6",
    "spr_snow_interior_right", "spr_snow_interior_right2", "spr_snow_interior_right6", "spr_snow_interior_center",
    "spr_snow_interior_corner_ne", "spr_snow_interior_corner_ne2", "spr_snow_interior_corner_ne3",
    "spr_snow_interior_corner_ne4", "spr_snow_interior_corner_nw", "spr_snow_interior_corner_nw2",
    "spr_snow_interior_corner_nw3", "spr_snow_interior_corner_nw4", "spr_snow_interior_corner_se",
    "spr_snow_interior_corner_sw", "spr_palace_terrain_passable_mid", "spr_city_terrain_passable_blue",
    "spr_stone_interior_platform_mid", "spr_stone_interior_platform_left", "spr_stone_interior_platform_right",
    "spr_stone_interior_platform_single", "spr_fire_new_self_twotone"};

// Parents from the game's object tree for objects whose definitions come
// with later parts of the game.
const std::pair<const char*, const char*> kParents[] = {
    {"obj_snow_mid", "obj_wall"},
    {"obj_stone_snow_mid", "obj_stone_grass_mid"},
    {"obj_gate", "obj_breakable_terrain"},
    {"obj_gate_wood", "obj_gate"},
    {"obj_gate_metal", "obj_gate"},
    {"obj_gate_platinum", "obj_gate"},
    {"obj_gate_frame", "obj_flammable_terrain"},
    {"obj_crates1", "obj_breakable_terrain"},
    {"obj_crates2", "obj_breakable_terrain"},
    {"obj_city_house_prototype_collision", "obj_flammable_terrain"},
    {"obj_city_house_prototype_collision_stretch", "obj_city_house_prototype_collision"},
    {"obj_exit_door", "obj_wall"},
    {"obj_entry_door", "obj_exit_door"},
    {"obj_exit_door_right", "obj_wall"},
    {"obj_exit_door_rear", "obj_wall"},
    {"obj_exit_door_rear_right", "obj_exit_door_rear"},
    {"obj_mushrooms", "obj_flammable_item"},
    {"obj_ice_glow", "obj_glow"},
    {"obj_lantern", "obj_flammable_item"},
    {"obj_elevator", "obj_wall_passable"},
    {"obj_floating_platform", "obj_elevator"},
    {"obj_bobcat_pen", "obj_breakable_terrain"},
    {"obj_lava", "obj_wall"}};

const std::pair<const char*, const char*> kSprites[] = {
    {"obj_snow_mid", "spr_snow_terrain"}, {"obj_crates1", "spr_crates1"}, {"obj_mushrooms", "spr_mushrooms"},
    {"obj_water_tile", "spr_water2"},     {"obj_lava", "spr_lava_mid"}};

void BreakableTerrainStandIn(Ctx& c) {
  bodies::SetWallVariables(c, bodies::WallVariableSet::kWall);
  c[v::breakable] = 1;
  c[v::broken] = 0;
  c[v::removed] = 0;
  c[v::createChunks] = 1;
  c[v::frontCrate] = k::noone;
  c[v::hp] = 100;
  c[v::temperature] = 0;
  c[v::temperatureDefault] = 0;
  c[v::heatGlowColour] = 255;
  c[v::heatGlowAlpha] = 0;
  c[v::selfFireEmbers] = k::noone;
}

void DoorStandIn(Ctx& c) {
  c[v::destinationUp] = k::noone;
  c[v::destinationDown] = k::noone;
  c[v::frontWall] = k::noone;
  Val sprite = spr::spr_door_stone;
  if (c[bv::object_index] == obj::obj_door_city) sprite = spr::spr_door_city;
  if (c[bv::object_index] == obj::obj_door_house) sprite = spr::spr_door_house;
  c[v::myDoorSprite] = sprite;
  c[v::myDoorImageIndex] = 0;
  c[v::myDoorFrontSprite] = sprite;
  c[v::myDoorFontImageIndex] = c[bv::object_index] == obj::obj_door_house ? 1 : 2;
  c[bv::image_index] = 0;
  c[bv::image_speed] = 0;
}

void LadderTopStandIn(Ctx& c) {
  bodies::SetWallVariables(c, bodies::WallVariableSet::kWall);
  c[v::passable] = 1;
  c[bv::sprite_index] = spr::spr_city_ladder_top_wide;
  c[v::imageIndexLeftEnd] = 0;
  c[v::imageIndexLeftMiddleRailing] = 1;
  c[v::imageIndexLeftMiddle] = 2;
  c[v::imageIndexMiddle] = 3;
  c[v::imageIndexRightMiddle] = 4;
  c[v::imageIndexRightMiddleRailing] = 5;
  c[v::imageIndexRightEnd] = 6;
  c[v::imageIndexSingle] = 7;
  c[v::boundingBoxY] = c[bv::bbox_top];
  c[v::leftPlatform] = k::noone;
  c[v::rightPlatform] = k::noone;
  c[v::topPlatform] = k::noone;
  c[v::interiorPlatformRear] = k::noone;
  scr::scr_sprite_assignment_ladder_top(c);
}

void VineStandIn(Ctx& c) {
  c[v::sideVine] = 0;
  c[v::collisionSide] = c[bv::bbox_right];
  c[v::parent] = k::noone;
  c[v::child] = k::noone;
  c[v::parentTest] = k::noone;
  c[v::childTest] = k::noone;
  c[v::destination] = c[bv::y];
  c[v::falling] = 0;
  c[bv::image_speed] = 0;
  if (c[bv::object_index] == obj::obj_vine_side) {
    c[v::sideVine] = 1;
    c[v::selfFireXOffset] = 18 * c[bv::image_xscale];
  }
}

void WaterTileStandIn(Ctx& c) {
  c[v::frontWater] = k::noone;
  c[v::wallWater] = k::noone;
  c[v::spriteIndexSlow] = spr::spr_water_top_slow;
  c[v::spriteIndexTop] = spr::spr_water_top_high;
  c[v::waterSpeedDefault] = 0.15;
  c[v::topWater] = 0;
  c[v::sideWater] = 0;
  c[v::bottomWater] = 0;
  c[v::waterfallTile] = 0;
  c[v::waterfallOverlayCheck] = 0;
  c[v::waterfallAdjustmentY] = -29;
  c[v::myInteractiveIconAdjustmentY] = 0;
}

void WaterFrontStandIn(Ctx& c) {
  c[v::spriteIndexSlow] = spr::spr_water_front_slow;
  c[v::topWater] = 0;
  c[v::bottomWater] = 0;
  c[v::sideWater] = 0;
  c[v::waterfallTile] = 0;
  c[v::parent] = k::noone;
  c[bv::image_alpha] = 0.75;
  c[bv::image_speed] = -0.1;
}

void CrateStandIn(Ctx& c) {
  BreakableTerrainStandIn(c);
  c[bv::image_speed] = 0;
  c[bv::image_index] = 0;
  c[v::currentSprite] = c[bv::sprite_index];
  c[v::chunkSpriteIndex] = spr::spr_crates_chunks_1;
  c[v::frontCrate] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_crates_front);
  const Target front = inst(c, c[v::frontCrate]);
  front[v::parent] = c[bv::id];
  front[bv::sprite_index] = c[bv::sprite_index];
  front[bv::image_index] = c[bv::image_number] - 1;
  front[bv::image_alpha] = 1;
  front[bv::image_speed] = 0;
}

}  // namespace

TilingWorld::TilingWorld(std::vector<std::string> rooms) {
  w.AddSprite(SpriteSpec{.name = "spr_test_cell", .width = 32, .height = 32, .origin_x = 16, .origin_y = 16});
  for (const char* o : kObjects) w.UseObject(o);
  for (const char* sprite : kSpriteNames) w.AddSprite(sprite);
  UseGlobalController(w);
  for (const std::string& room : rooms) w.AddRoom(RoomSpec{.name = room});
  for (archive::ObjectDesc& o : w.desc().objects) {
    for (auto [name, parent] : kParents) {
      if (o.name == name) o.parent = parent;
    }
    for (auto [name, sprite] : kSprites) {
      if (o.name == name) {
        w.AddSprite(sprite);
        o.sprite = sprite;
      }
    }
    if (!o.sprite.byName() && o.name != "obj_global_controller" && o.name != "obj_terrain_details" &&
        o.name.rfind("obj_controller_", 0) != 0) {
      o.sprite = archive::Ref("spr_test_cell");
    }
  }
  // Stand-ins for the create events of later parts of the game: the first
  // values the tiling reads.
  w.FakeEvent("obj_breakable_terrain", "Create", "0", BreakableTerrainStandIn);
  w.FakeEvent("obj_door", "Create", "0", DoorStandIn);
  w.FakeEvent("obj_city_ladder_top", "Create", "0", LadderTopStandIn);
  w.FakeEvent("obj_city_ladder", "Create", "0", [](Ctx& c) { c[v::ladderFront] = k::noone; });
  w.FakeEvent("obj_vine", "Create", "0", VineStandIn);
  w.FakeEvent("obj_water_tile", "Create", "0", WaterTileStandIn);
  w.FakeEvent("obj_water_tile_front", "Create", "0", WaterFrontStandIn);
  w.FakeEvent("obj_crates1", "Create", "0", CrateStandIn);
  w.FakeEvent("obj_ice", "Create", "0", [](Ctx& c) {
    BreakableTerrainStandIn(c);
    c[v::melt] = 0;
    c[v::parent] = k::noone;
  });
  w.FakeEvent("obj_gate", "Create", "0", [](Ctx& c) {
    BreakableTerrainStandIn(c);
    c[bv::image_speed] = 0;
    c[bv::image_index] = 2;
    c[v::gateSwitch] = k::noone;
  });
  w.FakeEvent("obj_mushrooms", "Create", "0", [](Ctx& c) { c[v::glow] = k::noone; });
  w.FakeEvent("obj_grass", "Create", "0", [](Ctx& c) {
    c[v::parent] = k::noone;
    c[v::burnt] = 0;
    c[v::onFire] = 0;
    c[v::burningGrass] = k::noone;
    c[v::grassSnow] = k::noone;
  });
}

bool TilingWorld::Start() {
  if (!w.Load()) return false;
  SeedControllerGlobals(w);
  for (auto [name, value] : std::initializer_list<std::pair<const char*, double>>{
           {"debug", 0}, {"levelEditor", 0}, {"paused", 0}, {"enableCharms", 1}, {"roomType", 1}, {"night", 0},
           {"removalX", -512}, {"removalY", 64}, {"randomLevel", 0}, {"generatorFire", 0},
           {"tutorialPopulateEnemies", 0}}) {
    w.SetGlobal(name, value);
  }
  MakeController();
  return true;
}

void TilingWorld::MakeController() {
  controller = w.Create("obj_global_controller", -400, -400);
  w.Set(controller, v::paused, 0);
  w.Set(controller, v::levelEditor, 0);
  w.Set(controller, v::viewStartTimer, 10);
  w.Set(controller, v::viewStartTimerMax, 10);
  Environment(1);
}

void TilingWorld::EnterRoom(const std::string& room) {
  w.GoToRoom(room);
  MakeController();
}

void TilingWorld::Environment(double roomType) { w.Set(controller, v::roomType, roomType); }

TilingWorld::Cells TilingWorld::Layout(const std::vector<std::string>& rows, const std::map<char, std::string>& legend) {
  Cells cells;
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t column = 0; column < rows[row].size(); ++column) {
      auto it = legend.find(rows[row][column]);
      if (it == legend.end()) continue;
      const int c = static_cast<int>(column), r = static_cast<int>(row);
      cells.at[{c, r}] = w.Create(it->second, CellX(c), CellY(r));
    }
  }
  return cells;
}

void TilingWorld::Clear(std::initializer_list<const char*> objects) {
  for (const char* o : objects) {
    for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
  }
}

void TilingWorld::RunFirstFrame() {
  // Only the first frame's sections: the settle window (which settles snow
  // blocks on its own rules) stays closed.
  const Val max = w.Get(controller, v::viewStartTimerMax);
  w.Set(controller, v::viewStartTimer, 0);
  w.Set(controller, v::viewStartTimerMax, 0);
  w.RunEvent(controller, ev::BeginStep);
  w.Set(controller, v::viewStartTimerMax, max);
}

}  // namespace kv::game::test
