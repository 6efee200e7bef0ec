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
                        "obj_snow_pile", "obj_stone_rocks_foreground", "obj_global_controller"}) {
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
  // Stand-in for the body's create event (a later part of the game): its first values.
  w.FakeEvent("obj_throwable", "Create", "0", [](Ctx& c) {
    c[v::hC] = k::noone;
    c[v::vC] = k::noone;
    c[v::tC] = k::noone;
    c[v::verticalCollisionLeft] = 0;
    c[v::verticalCollisionRight] = 1;
    c[v::verticalCollisionPrevious] = k::noone;
    c[v::verticalCollisionPreviousTop] = -1;
    c[v::verticalCollisionSafety] = 0;
    c[v::horizontalCollisionFull] = 0;
    c[v::verticalCollisionFull] = 0;
    c[v::collisionSide] = c[bv::bbox_right];
    c[v::collisionSideOther] = c[bv::bbox_left];
    c[v::verticalCollisionSide] = c[bv::bbox_right];
    c[v::justLandedTimer] = -1;
    c[v::launchTime] = 0;
    c[v::launchTimeMax] = 33;
    c[v::launchTimeMaxDefault] = 33;
    c[v::minimumStraightDistanceStep] = 0;
    c[v::minimumStraightDistanceStepMax] = 0;
    c[v::bounceCount] = 0;
    c[v::maxBounce] = 3;
    c[v::isElement] = 0;
    c[v::isEntity] = 0;
    c[v::player] = 0;
    c[v::npc] = 0;
    c[v::ally] = 0;
    c[v::wall] = 0;
    c[v::class_] = -1;
    c[v::alignment] = 0;
    c[v::parent] = k::noone;
    c[v::drips] = k::noone;
    c[v::removed] = 0;
    c[v::move] = 1;
    c[v::hsp] = 0;
    c[v::vsp] = 0;
    c[v::dir] = 1;
    c[v::moveSpeed] = 0;
    c[v::moveSpeedIntended] = 0;
    c[v::bodyState] = 0;
    c[v::movementState] = 0;
    c[v::jumping] = 0;
    c[v::hp] = 10;
    c[v::state] = 0;
    c[v::crippled] = 0;
    c[v::tempInvincibility] = 0;
    c[v::tempInvincibilityTimer] = 0;
    c[v::tempInvincibilityTimerMax] = 30;
    c[v::footstepDelay] = 0;
    c[v::footstepDelayTimer] = 0;
    c[v::footstepDelayTimerMax] = 3;
    c[v::thinkrement] = 0;
    c[v::thinkrementMax] = 5;
    c[v::thinkrementSecond] = 0;
    c[v::thinkrementSecondMax] = c[gv::room_speed];
  });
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
