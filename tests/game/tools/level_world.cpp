#include "tests/game/tools/level_world.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/bodies/obj_wall/wall_variables.h"
#include "game/core/api/api.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

void BreakableTerrainStandIn(Ctx& c) {
  // The flammable terrain's values (its create comes with a later part of the game)...
  bodies::SetWallVariables(c, bodies::WallVariableSet::kWall);
  c[v::flammable] = 1;
  c[v::onFire] = 0;
  c[v::burnt] = 0;
  c[v::hide] = 1;
  c[v::hp] = 100;
  c[v::hpRate] = bi::random_range(c, 0.8, 1.2);
  c[v::surface] = 2;
  c[v::breakable] = 0;
  c[v::fireY] = 32;
  c[v::selfFireYOffset] = c[v::fireY];
  c[v::fireX] = 0;
  c[v::selfFireXOffset] = c[v::fireX];
  c[v::fireType] = obj::obj_fire;
  c[v::selfFire] = k::noone;
  c[v::selfFireSprite] = spr::spr_fire_new_twotone;
  c[v::fireTypeSprite] = c[v::selfFireSprite];
  c[v::fireDepth] = c[bv::depth] - 1;
  c[v::chunkSpriteIndex] = spr::spr_bridge_chunk;
  c[v::selfFireEmbers] = k::noone;
  // ...and the breakable terrain's.
  c[v::breakable] = 1;
  c[v::broken] = 0;
  c[v::removed] = 0;
  c[v::createChunks] = 1;
  c[v::small] = 1;
  c[v::chunkSpriteIndex] = spr::spr_crates_chunks_3;
  c[v::frontCrate] = k::noone;
  c[v::drawHeatGlow] = 0;
  c[v::drawBurnColourWhenOnFire] = 1;
  c[v::heatGlowColour] = bi::make_colour_rgb(c, 255, 0, 0);
  c[v::heatGlowAlpha] = 0;
  c[v::burnColour] = bi::make_colour_rgb(c, 70, 50, 20);
  c[v::fireY] = 0;
  c[v::selfFireYOffset] = c[v::fireY];
  c[v::breakParticleOffsetX] = 0;
  c[v::breakParticleOffsetY] = 0;
}


void Append32(std::vector<uint8_t>& b, int32_t n) {
  uint8_t bytes[4];
  std::memcpy(bytes, &n, 4);
  b.insert(b.end(), bytes, bytes + 4);
}

void Append64(std::vector<uint8_t>& b, double d) {
  uint8_t bytes[8];
  std::memcpy(bytes, &d, 8);
  b.insert(b.end(), bytes, bytes + 8);
}

std::string Hex(const std::vector<uint8_t>& b) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (uint8_t byte : b) {
    out += digits[byte >> 4];
    out += digits[byte & 15];
  }
  return out;
}

void Key(std::string& ini, const std::string& key, const std::string& value) {
  if (!value.empty()) ini += key + "=\"" + value + "\"\r\n";
}

}  // namespace

std::string EncodeGrid(int columns, int rows, const std::vector<GridValue>& cells) {
  std::vector<uint8_t> b;
  Append32(b, 602);
  Append32(b, columns);
  Append32(b, rows);
  for (const GridValue& cell : cells) {
    if (const std::string* s = std::get_if<std::string>(&cell)) {
      Append32(b, 1);
      Append32(b, static_cast<int32_t>(s->size()));
      b.insert(b.end(), s->begin(), s->end());
    } else {
      Append32(b, 0);
      Append64(b, std::get<double>(cell));
    }
  }
  return Hex(b);
}

std::string GridRows(const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size());
  const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
  std::vector<GridValue> cells;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const char code = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (code == '.') {
        cells.emplace_back(0.0);
      } else {
        cells.emplace_back(std::string(1, code));
      }
    }
  }
  return EncodeGrid(width, height, cells);
}

std::string LevelIni(const LevelSpec& spec) {
  std::string ini;
  if (!spec.roomWidth.empty() || !spec.roomHeight.empty()) {
    ini += "[room]\r\n";
    Key(ini, "roomWidth", spec.roomWidth);
    Key(ini, "roomHeight", spec.roomHeight);
  }
  if (!spec.playerX.empty() || !spec.playerY.empty()) {
    ini += "[player]\r\n";
    Key(ini, "playerX", spec.playerX);
    Key(ini, "playerY", spec.playerY);
  }
  ini += "[objects]\r\n";
  for (auto [key, value] : {std::pair{"all", &spec.all}, {"interior", &spec.interior}, {"key", &spec.key}}) {
    if (*value != ".") Key(ini, key, *value);
  }
  return ini;
}

const std::vector<std::string>& CellCodeObjects() {
  static const std::vector<std::string> objects = {
      "obj_stone_mid", "obj_stone_grass_mid", "obj_enemy", "obj_stone_half", "obj_bridge", "obj_vine",
      "obj_water_tile", "obj_ice", "obj_lava", "obj_enemy_ranged", "obj_enemy_fast", "obj_enemy_heavy",
      "obj_enemy_demon", "obj_ally", "obj_fire", "obj_standing_lamp", "obj_campfire", "obj_spitroast",
      "obj_barrel", "obj_checkpoint", "obj_statue_upgrade", "obj_next_room", "obj_door", "obj_ally_tevo",
      "obj_ally_darrom", "obj_ally_quillan", "obj_ally_vesk", "obj_ally_lunessa", "obj_skeletons_pole",
      "obj_skeletons", "obj_skeletons_pike", "obj_tent", "obj_statues", "obj_weapon_rack", "obj_table_single",
      "obj_readable", "obj_box_flammable", "obj_stone_spikes", "obj_gate_metal", "obj_gate", "obj_switch",
      "obj_stone_snow_mid", "obj_stone_interior", "obj_key", "obj_padlock_bar"};
  return objects;
}

const std::vector<std::string>& TerrainSprites() {
  static const std::vector<std::string> sprites = {
      "spr_bridge_chunk", "spr_bridge_chunk_plank", "spr_bridge_plank", "spr_bridge_plank_collapsed",
      "spr_bridge_plank_snow", "spr_bridge_ropes_middle", "spr_bridge_ropes_middle_forest",
      "spr_bridge_ropes_middle_snow", "spr_city_terrain_passable_blue", "spr_city_terrain_passable_grey",
      "spr_city_terrain_passable_wood", "spr_crates_chunks_3", "spr_crates_large", "spr_crates_large_front",
      "spr_crates_small", "spr_crates_small_front", "spr_crates_tall", "spr_crates_tall_front",
      "spr_cursor_grey_default", "spr_drips", "spr_fire_new2_twotone", "spr_fire_new3_twotone",
      "spr_fire_new_large_60", "spr_fire_new_self_twotone", "spr_fire_new_twotone",
      "spr_forest_interior_light_center", "spr_forest_interior_light_left", "spr_forest_interior_light_right",
      "spr_forest_interior_light_top", "spr_ice_slip", "spr_light", "spr_palace_filler", "spr_palace_terrain",
      "spr_palace_terrain_bottom", "spr_palace_terrain_corners", "spr_palace_terrain_corners_overlay",
      "spr_palace_terrain_passable_left", "spr_palace_terrain_passable_mid",
      "spr_palace_terrain_passable_right", "spr_palace_terrain_passable_single",
      "spr_palace_terrain_single_height", "spr_particle_explosion_stone", "spr_plank_pit", "spr_plank_top",
      "spr_scaffolding", "spr_scaffolding_plank", "spr_snow_interior_bottom", "spr_snow_interior_center",
      "spr_snow_interior_corner_ne", "spr_snow_interior_corner_ne2", "spr_snow_interior_corner_ne3",
      "spr_snow_interior_corner_ne4", "spr_snow_interior_corner_nw", "spr_snow_interior_corner_nw2",
      "spr_snow_interior_corner_nw3", "spr_snow_interior_corner_nw4", "spr_snow_interior_corner_se",
      "spr_snow_interior_corner_sw", "spr_snow_interior_left", "spr_snow_interior_left2",
      "spr_snow_interior_left6", "spr_snow_interior_right", "spr_snow_interior_right2",
      "spr_snow_interior_right6", "spr_snow_interior_top", "spr_snow_interior_top2", "spr_snow_interior_top6",
      "spr_snow_pile_overlay", "spr_stone_bottom", "spr_stone_interior_bottom",
      "spr_stone_interior_cave_bottom", "spr_stone_interior_cave_corners", "spr_stone_interior_cave_inner",
      "spr_stone_interior_cave_left", "spr_stone_interior_cave_right", "spr_stone_interior_cave_top",
      "spr_stone_interior_center", "spr_stone_interior_corners", "spr_stone_interior_inner",
      "spr_stone_interior_left", "spr_stone_interior_light_center", "spr_stone_interior_light_left",
      "spr_stone_interior_light_right", "spr_stone_interior_light_top", "spr_stone_interior_platform_left",
      "spr_stone_interior_platform_mid", "spr_stone_interior_platform_right",
      "spr_stone_interior_platform_single", "spr_stone_interior_right", "spr_stone_interior_texture",
      "spr_stone_interior_texture_tiled", "spr_stone_interior_texture_tiled_edges", "spr_stone_interior_top",
      "spr_stone_mid_corners", "spr_stone_mid_corners_overlay", "spr_stone_mid_filler",
      "spr_stone_mid_filler_edit", "spr_stone_mid_new_details", "spr_stone_mid_new_with_details",
      "spr_stone_new_half", "spr_stone_new_half_fade", "spr_stone_pit", "spr_stone_pit_front",
      "spr_stone_rough_half", "spr_stone_rough_half_fade", "spr_stone_single_height_with_details",
      "spr_stone_snow_details", "spr_stone_spikes_background", "spr_stone_spikes_foreground",
      "spr_stone_tiles_clean_bottom", "spr_stone_tiles_clean_corners", "spr_stone_tiles_clean_corners_overlay",
      "spr_stone_tiles_clean_details", "spr_stone_tiles_clean_realigned2",
      "spr_stone_tiles_clean_single_height", "spr_stone_tiles_rough", "spr_stone_tiles_rough_bottom",
      "spr_stone_tiles_rough_corners", "spr_stone_tiles_rough_corners_overlay",
      "spr_stone_tiles_rough_details", "spr_stone_tiles_rough_single_height"};
  return sprites;
}

LevelWorld::LevelWorld(std::vector<std::string> extra) {
  w.AddSprite(SpriteSpec{.name = "spr_test_cell", .width = 32, .height = 32, .origin_x = 16, .origin_y = 16});
  for (const std::string& o : CellCodeObjects()) w.UseObject(o);
  for (const char* o : {"obj_wall_filler", "obj_wall_base", "obj_wall", "obj_global_controller", "obj_player",
                        "obj_background_change_large", "obj_editor_edit", "obj_editor_play", "obj_stone_interior",
                        "obj_spikes_overlay", "obj_stone_spikes_background", "obj_fire_half", "obj_fire_glow_256",
                        "obj_tooltip", "obj_menu_item_editor", "obj_menu_item", "obj_lighting", "obj_particle",
                        "obj_throwable", "obj_oil", "obj_audioring256", "obj_conv_brevis_pass", "obj_crates_front",
                        "obj_scaffolding_rear", "obj_flammable_terrain", "obj_breakable_terrain", "obj_grass",
                        "obj_snow_pile", "obj_stone_rocks_foreground", "obj_controller_highlight", "obj_sulphur",
                        "obj_carpet", "obj_climbable", "obj_fish", "obj_grass_tile", "obj_objective",
                        "obj_palace_terrain", "obj_plank_pit", "obj_stone_interior_platform",
                        "obj_stone_interior_texture", "obj_stone_interior_texture_tiled",
                        "obj_stone_interior_texture_tiled_edges", "obj_stone_pit", "obj_stone_pit_front",
                        "obj_stone_tiles_clean", "obj_stone_tiles_rough", "obj_wall_water", "obj_terrain_details",
                        "obj_shrine_destroyed", "obj_wall_passable", "obj_decoration", "obj_death", "obj_snow_tile",
                        "obj_ice_slip", "obj_crates_small", "obj_crates_tall", "obj_crates_large", "obj_plank",
                        "obj_scaffolding", "obj_scaffolding_plank", "obj_stone_interior_light_center",
                        "obj_stone_interior_light_left", "obj_stone_interior_light_right",
                        "obj_stone_interior_light_top", "obj_background_change", "obj_grass_tuft",
                        "obj_grass_burnt", "obj_grass_snowfall", "obj_dirt_grass"}) {
    w.UseObject(o);
  }
  for (const std::string& o : extra) w.UseObject(o);
  for (const std::string& s : TerrainSprites()) w.AddSprite(s);
  UseGlobalController(w);  // the level rooms hold one, and the import's tests use one as the caller
  // Stand-in for the breakable terrain's create event (a later part of the
  // game): the first values its children's events read.
  w.FakeEvent("obj_breakable_terrain", "Create", "0", BreakableTerrainStandIn);
  for (archive::ObjectDesc& o : w.desc().objects) {
    // Definitions of later parts of the game: the kinds of enemies, fires,
    // campfires and gates, and a box to be found by.
    if (o.name == "obj_enemy_ranged" || o.name == "obj_enemy_fast" || o.name == "obj_enemy_heavy" ||
        o.name == "obj_enemy_demon" || o.name == "obj_ally") {
      o.parent = "obj_enemy";
    }
    if (o.name.rfind("obj_ally_", 0) == 0) o.parent = "obj_ally";
    if (o.name == "obj_fire") o.parent = "obj_fire_half";
    if (o.name == "obj_standing_lamp" || o.name == "obj_spitroast") o.parent = "obj_campfire";
    if (o.name == "obj_gate_metal") o.parent = "obj_gate";
    if (o.name == "obj_gate" || o.name == "obj_door") o.parent = "obj_wall";
    if (!o.sprite.byName() && o.name != "obj_global_controller" && o.name.rfind("obj_editor_", 0) != 0 &&
        o.name.rfind("obj_background_change", 0) != 0) {
      o.sprite = archive::Ref("spr_test_cell");
    }
  }
}

bool LevelWorld::Start() {
  if (!w.Load()) return false;
  SeedControllerGlobals(w);
  // The start-up script's values the editor and the terrain read.
  for (auto [name, value] : std::initializer_list<std::pair<const char*, double>>{
           {"debug", 0}, {"levelEditor", 0}, {"paused", 0}, {"enableCharms", 1}, {"roomType", 0}, {"night", 0},
           {"singleScreenOffset", 32}, {"singleScreenWidth", 1024}, {"singleScreenHeight", 604},
           {"removalX", -512}, {"removalY", 64}, {"musicVolume", 1}, {"masterVolume", 1},
           {"levelEditorMenu", 0}, {"tutorialPopulateEnemies", 0}}) {
    w.SetGlobal(name, value);
  }
  w.SetGlobal("levelEditorRoomName", Val("editorDefault"));
  return true;
}

void LevelWorld::WriteLevel(const std::string& name, const LevelSpec& spec) { WriteLevelText(name, LevelIni(spec)); }

void LevelWorld::WriteLevelText(const std::string& name, const std::string& text) {
  w.WriteSave("Levels/" + name + ".ini", text);
}

void LevelWorld::Import(const std::string& name) {
  w.SetGlobal("levelEditorRoomName", Val(name));
  // The import runs as its caller (the room's set-up object or the global
  // controller), which keeps the last cell's text.
  CInstance* caller = w.InstancesOf("obj_global_controller").empty() ? w.Create("obj_global_controller", -100, -100)
                                                                      : w.InstancesOf("obj_global_controller")[0];
  w.CallScript("scr_level_editor_import", {}, caller);
}

CInstance* LevelWorld::At(const std::string& object, double x, double y) const {
  for (CInstance* i : w.InstancesOf(object)) {
    if (w.Get(i, bv::x) == x && w.Get(i, bv::y) == y) return i;
  }
  return nullptr;
}

}  // namespace kv::game::test
