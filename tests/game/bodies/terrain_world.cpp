#include "game/core/api/api.h"
#include "tests/game/bodies/terrain_world.h"
#include "tests/game/core/controller_world.h"

#include <gtest/gtest.h>

namespace kv::game::test {

TerrainWorld::TerrainWorld(std::vector<std::string> extra) {
  // Every object the terrain and collision code names is in the archive: a
  // missing one would read as -1, which as a target means self.
  for (const char* o : {"obj_wall_filler", "obj_wall_base", "obj_wall", "obj_wall_passable", "obj_wall_water",
                        "obj_throwable", "obj_flammable_terrain", "obj_stone_grass_mid", "obj_grass_tile",
                        "obj_stone_snow_mid", "obj_gate", "obj_enemy", "obj_ally", "obj_controller_highlight",
                        "obj_water_tile", "obj_sulphur", "obj_carpet", "obj_particle", "obj_fire", "obj_grass",
                        "obj_snow_pile", "obj_stone_rocks_foreground", "obj_global_controller", "obj_grass_tuft",
                        "obj_grass_burnt", "obj_grass_snowfall", "obj_dirt_grass", "obj_snow_tile"}) {
    w.UseObject(o);
  }
  for (const std::string& o : extra) w.UseObject(o);
  UseGlobalController(w);  // tests create one to hold the values the terrain code reads from it
  // Parents that come with the definitions of later parts of the game.
  for (archive::ObjectDesc& o : w.desc().objects) {
    if (o.name == "obj_stone_snow_mid") o.parent = "obj_stone_grass_mid";
    if (o.name == "obj_gate") o.parent = "obj_wall";
  }
  w.AddSprite(SpriteSpec{.name = "spr_test_body", .width = 16, .height = 16, .origin_x = 8, .origin_y = 8});
  w.AddObject(ObjectSpec{.name = kBody, .parent = "obj_throwable", .sprite = "spr_test_body"});
}

bool TerrainWorld::Start() {
  if (!w.Load()) return false;
  // The start-up script's values that the terrain code reads.
  w.SetGlobal(v::debug, 0);
  w.SetGlobal(v::levelEditor, 0);
  w.SetGlobal(v::paused, 0);
  w.SetGlobal(v::enableCharms, 1);
  w.SetGlobal(v::tutorialPopulateEnemies, 0);
  w.SetGlobal(v::removalX, -512);
  w.SetGlobal(v::removalY, 64);
  SeedControllerGlobals(w);
  return true;
}

CInstance* TerrainWorld::Wall(double x, double y, const char* object) { return w.Create(object, x, y); }

CInstance* TerrainWorld::Body(double x, double y) { return w.Create(kBody, x, y); }

}  // namespace kv::game::test
