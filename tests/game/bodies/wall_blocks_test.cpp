// The wall block and its plain relatives: the variable set every terrain
// block carries, the destroy clean-up, the slippery spell, the room-start
// rounding, the passable wall and the water-wall marker.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "game/core/api/api.h"
#include "tests/game/bodies/terrain_world.h"

namespace kv::game::test {
namespace {

class WallBlocks : public ::testing::Test, public TerrainWorld {
 protected:
  WallBlocks()
      : TerrainWorld({"obj_global_controller", "obj_wall_corner", "obj_vine", "obj_ice_slip", "obj_water_tile"}) {
    for (const char* s : {"spr_stone_mid_corners", "spr_stone_tiles_rough_corners", "spr_crates_chunks_3",
                          "spr_bridge_chunk", "spr_vine_center_top_new", "spr_vine_green", "spr_test_vine_other"}) {
      w.AddSprite(SpriteSpec{.name = s, .frames = 4});
    }
    w.AddRoom(RoomSpec{.name = "room_cave_nerii_tomb"});
    // A platform kind placed with a sprite of its own; its create event runs the passable wall's.
    w.AddObject(ObjectSpec{.name = "obj_test_platform", .parent = "obj_wall_passable", .sprite = "spr_test_vine_other"});
    w.FakeEvent("obj_test_platform", "Create", "0", [](Ctx& c) { event_inherited(c); });
    w.AddRoom(RoomSpec{.name = "room_ruv_forest"});
    // A wall placed with a fractional horizontal scale.
    archive::InstanceDesc scaled;
    scaled.object = "obj_wall";
    scaled.x = 400;
    scaled.y = 400;
    scaled.id = 150000;
    scaled.scale_x = 2.6f;
    room().instances.push_back(scaled);
  }
  archive::RoomDesc& room() { return w.room(); }
  void SetUp() override { ASSERT_TRUE(Start()); }
};

TEST_F(WallBlocks, AWallCarriesTheTerrainVariableSet) {
  CInstance* wall = Wall(116, 216);  // box 100..131 x 200..231
  struct Case {
    const char* name;
    Val expected;
  };
  const std::vector<Case> cases = {
      {"wall", 1}, {"collision", 1}, {"passable", 0}, {"slopeWall", 0}, {"flammable", 0}, {"slippery", 0},
      {"surface", 0}, {"removed", 0}, {"enableCharms", 1}, {"class", -1}, {"bodyState", -1}, {"alignment", 3},
      {"weight", 3}, {"dir", 1}, {"arrowPopupOffset", -32}, {"parent", -4}, {"cornerSpriteObject", -4},
      {"attachedVine", -4}, {"allowMantle", 1}, {"allowMantleDown", 1},
      {"mantlingOriginXLeft", 84}, {"mantlingOriginYLeft", 216}, {"mantlingDestinationXLeft", 116},
      {"mantlingDestinationYLeft", 184}, {"mantlingOriginXRight", 147}, {"mantlingOriginYRight", 216},
      {"mantlingDestinationXRight", 115}, {"mantlingDestinationYRight", 184}, {"collisionSide", 131},
      {"image_speed", 0}, {"image_index", 0}, {"currentSprite", w.SpriteIndex("spr_wall")},
      {"cornerSprite", w.SpriteIndex("spr_stone_mid_corners")}, {"inView", 1}, {"distanceToNearestGlow", 1},
      {"distanceToNearestGlowDiv", 190}, {"distanceToNearestGlowOriginal", 1}, {"nightColour", 16777215},
      {"chunkSpriteIndex", w.SpriteIndex("spr_crates_chunks_3")}, {"chunkNumber", 10},
      {"fireType", w.ObjectIndex("obj_fire")}, {"smokeColumnMax", 7}, {"temperatureMax", 100},
      {"temperatureMin", -100}, {"temperature", 0}, {"temperaturePrevious", 0}, {"flashingTimer", 5},
      {"flashingTimerHoldMax", 3}, {"wasInBubbleTimer", -1},
      {"save_slippery", 0}, {"quicksave_removed", 0}, {"save_temperature", 0}, {"saveX", 116},
      {"quicksaveX", 116}, {"saveY", 216}, {"quicksaveY", 216},
  };
  for (const Case& k : cases) EXPECT_EQ(w.Var(wall, k.name), k.expected) << k.name;
  EXPECT_GE(w.SpriteIndex("spr_crates_chunks_3"), 0);
}

TEST_F(WallBlocks, TheTemperatureRateDiffersBetweenBlocks) {
  std::set<double> rates;
  for (int i = 0; i < 20; ++i) {
    const double rate = w.Get(Wall(32.0 * i, 50), v::temperatureRate).num();
    EXPECT_GE(rate, 0.25);
    EXPECT_LE(rate, 0.45);
    rates.insert(rate);
  }
  EXPECT_GT(rates.size(), 1u);
}

TEST_F(WallBlocks, TheCornerSpriteDependsOnTheRoom) {
  EXPECT_EQ(w.Get(Wall(0, 0), v::cornerSprite), w.SpriteIndex("spr_stone_mid_corners"));
  w.GoToRoom("room_cave_nerii_tomb");
  EXPECT_EQ(w.Get(Wall(0, 0), v::cornerSprite), w.SpriteIndex("spr_stone_tiles_rough_corners"));
  w.GoToRoom("room_ruv_forest");
  EXPECT_EQ(w.Get(Wall(0, 0), v::cornerSprite), w.SpriteIndex("spr_stone_mid_corners"));
}

TEST_F(WallBlocks, TheRoomStartRoundsTheScaleButNotTheMantlePoints) {
  CInstance* wall = w.Find(150000);
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(w.Get(wall, bv::image_xscale), 3);
  EXPECT_EQ(w.Get(wall, bv::bbox_left), 352);
  EXPECT_EQ(w.Get(wall, bv::bbox_right), 447);
  // The points come from the box at scale 2.6, about 358 .. 440.
  EXPECT_NEAR(w.Get(wall, v::mantlingOriginXLeft).num(), 358 - 16, 1.0);
  EXPECT_NEAR(w.Get(wall, v::collisionSide).num(), 440, 1.0);
}

TEST_F(WallBlocks, DestroyingABlockNudgesTheBodyOnTopAndDropsItsAttachments) {
  struct Case {
    const char* name;
    double editor, paused, slopeWall;
    bool bodyOnTop;
    bool bodyNudged;
  };
  const std::vector<Case> cases = {
      {"a body on top", 0, 0, 0, true, true},
      {"nothing on top", 0, 0, 0, false, false},
      {"the level editor paused", 1, 1, 0, true, false},
      {"the level editor running", 1, 0, 0, true, true},
      {"paused outside the editor", 0, 1, 0, true, true},
      {"a slope's wall", 0, 0, 1, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.SetGlobal(v::levelEditor, k.editor);
    w.SetGlobal(v::paused, k.paused);
    CInstance* wall = Wall(116, 216);  // top row 200
    w.Set(wall, v::slopeWall, k.slopeWall);
    CInstance* body = Body(k.bodyOnTop ? 116 : 300, 192);  // covers (116, 192)
    w.Set(body, v::movementState, 0);
    CInstance* corner = w.Create("obj_wall_corner", 116, 216);
    w.Set(wall, v::cornerSpriteObject, Id(corner));
    CInstance* vine = w.Create("obj_vine", 116, 180);
    w.Set(vine, v::falling, 0);
    w.Set(vine, v::sideVine, 0);
    w.Set(wall, v::attachedVine, Id(vine));
    w.Call("instance_destroy", {Id(wall)});
    EXPECT_EQ(w.Get(body, v::movementState), k.bodyNudged ? 1 : 0);
    EXPECT_FALSE(w.Alive(Id(corner))) << "the corner overlay goes with the block";
    EXPECT_EQ(w.Get(vine, v::falling), 1) << "the vine falls";
    w.Call("instance_destroy", {Id(body)});
    w.Call("instance_destroy", {Id(vine)});
    w.Step();
  }
}

TEST_F(WallBlocks, OnlyOneBodyOnTopIsNudged) {
  CInstance* wall = Wall(116, 216);
  CInstance* first = Body(116, 192);
  CInstance* second = Body(116, 194);
  w.Call("instance_destroy", {Id(wall)});
  EXPECT_EQ(w.Get(first, v::movementState) + w.Get(second, v::movementState), 1);
}

TEST_F(WallBlocks, AnAttachedVineFallsWithItsBlock) {
  struct Case {
    const char* name;
    double sideVine;
    const char* sprite;
    double frame;
    const char* spriteAfter;
    double frameAfter;
  };
  const std::vector<Case> cases = {
      {"a main vine's top piece turns green", 0, "spr_vine_center_top_new", 0, "spr_vine_green", 1},
      {"another main vine keeps its look", 0, "spr_test_vine_other", 2, "spr_test_vine_other", 2},
      {"a side vine on frame 0 moves to frame 1", 1, "spr_vine_center_top_new", 0, "spr_vine_center_top_new", 1},
      {"a side vine on frame 2 keeps it", 1, "spr_test_vine_other", 2, "spr_test_vine_other", 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* wall = Wall(116, 216);
    CInstance* vine = w.Create("obj_vine", 116, 250);
    w.Set(vine, v::sideVine, k.sideVine);
    w.Set(vine, bv::sprite_index, w.SpriteIndex(k.sprite));
    w.Set(vine, bv::image_index, k.frame);
    w.Set(wall, v::attachedVine, Id(vine));
    w.Call("instance_destroy", {Id(wall)});
    EXPECT_EQ(w.Get(vine, v::falling), 1);
    EXPECT_EQ(w.Get(vine, bv::sprite_index), w.SpriteIndex(k.spriteAfter));
    EXPECT_EQ(w.Get(vine, bv::image_index), k.frameAfter);
    w.Call("instance_destroy", {Id(vine)});
    w.Step();
  }
  // A block with nothing attached goes quietly.
  CInstance* bare = Wall(116, 216);
  w.Call("instance_destroy", {Id(bare)});
  EXPECT_FALSE(w.Alive(Id(bare)));
}

TEST_F(WallBlocks, ASlipperySpellEndsHalfASecondAfterTheFirstSkid) {
  CInstance* wall = Wall(116, 216);
  for (int spell = 0; spell < 2; ++spell) {
    SCOPED_TRACE(spell == 0 ? "first spell" : "a second spell");
    CInstance* patch = w.Create("obj_ice_slip", 116, 200);
    w.Set(wall, v::iceSlip, Id(patch));
    w.Set(wall, v::slippery, 1);
    w.Set(wall, v::slipExpire, 1);  // the first skid (a later part of the game) started the end
    w.RunEvent(wall, ev::Alarm(0));
    EXPECT_EQ(w.Get(wall, v::slippery), 0);
    EXPECT_EQ(w.Get(wall, v::slipExpire), 0);
    EXPECT_FALSE(w.Alive(Id(patch)));
    EXPECT_EQ(w.Get(wall, v::iceSlip), Id(patch)) << "the link keeps the old id";
    w.Step();
  }
  // Without a patch only the two flags clear.
  w.Set(wall, v::iceSlip, k::noone);
  w.Set(wall, v::slippery, 1);
  w.Set(wall, v::slipExpire, 1);
  w.RunEvent(wall, ev::Alarm(0));
  EXPECT_EQ(w.Get(wall, v::slippery), 0);
  EXPECT_EQ(w.Get(wall, v::slipExpire), 0);
}

TEST_F(WallBlocks, TheAlarmFiresThirtyStepsAfterItStarts) {
  CInstance* wall = Wall(116, 216);
  w.Set(wall, v::slippery, 1);
  w.Set(wall, v::slipExpire, 1);
  Ctx c = w.CtxOf(wall);
  c[bv::alarm][0] = 30;
  w.Step(29);
  EXPECT_EQ(w.Get(wall, v::slippery), 1);
  w.Step();
  EXPECT_EQ(w.Get(wall, v::slippery), 0);
  EXPECT_EQ(w.Get(wall, v::slipExpire), 0);
}

TEST_F(WallBlocks, APassableWallLeavesTheVillageTutorialWithEnemies) {
  struct Case {
    const char* name;
    double populate;
    bool controller;
    double roomType;
    const char* room;  // nullptr: the test room
    bool stays;
  };
  const std::vector<Case> cases = {
      {"the village with placed enemies", 1, true, 0, nullptr, false},
      {"a fraction below 1 is off", 0.9, true, 0, nullptr, true},
      {"no placed enemies", 0, true, 0, nullptr, true},
      {"no controller", 1, false, 0, nullptr, true},
      {"the forest", 1, true, 1, nullptr, true},
      {"the forest ruin of the village", 1, true, 0, "room_ruv_forest", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.room != nullptr) w.GoToRoom(k.room);
    w.SetGlobal(v::tutorialPopulateEnemies, k.populate);
    CInstance* controller = k.controller ? w.Create("obj_global_controller", 0, 0) : nullptr;
    if (controller != nullptr) w.Set(controller, v::roomType, k.roomType);
    CInstance* body = Body(116, 198);  // 8 pixels above the platform's top (row 200... box 192..205)
    w.Set(body, v::movementState, 0);
    CInstance* wall = Wall(116, 216, "obj_wall_passable");  // top row 200
    EXPECT_EQ(w.Alive(Id(wall)), k.stays);
    EXPECT_EQ(w.Get(wall, v::parent), k::noone);
    if (k.stays) {
      EXPECT_EQ(w.Get(wall, v::passable), 1);
      EXPECT_EQ(w.Get(wall, v::allowMantle), 0);
      EXPECT_EQ(w.Get(wall, bv::sprite_index), w.SpriteIndex("spr_wall_passable"));
      EXPECT_EQ(w.Get(wall, bv::visible), 0);
      EXPECT_EQ(w.Get(body, v::movementState), 0);
    } else {
      EXPECT_EQ(w.Get(body, v::movementState), 1) << "its inherited destroy event ran";
    }
    w.Step();
    for (const char* o : {kBody, "obj_wall_passable", "obj_global_controller"}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
    w.GoToRoom("room_test");
  }
}

TEST_F(WallBlocks, PassableWallsShowThemselvesInDebugMode) {
  w.SetGlobal(v::debug, 1);
  CInstance* shown = Wall(100, 100, "obj_wall_passable");
  EXPECT_EQ(w.Get(shown, bv::visible), 1);
  w.SetGlobal(v::debug, 0);
  EXPECT_EQ(w.Get(Wall(200, 100, "obj_wall_passable"), bv::visible), 0);
}

TEST_F(WallBlocks, APlatformKindTakesThePassableWallsSprite) {
  CInstance* platform = Wall(100, 100, "obj_test_platform");
  EXPECT_EQ(w.Get(platform, bv::sprite_index), w.SpriteIndex("spr_wall_passable"));
  EXPECT_EQ(w.Get(platform, v::currentSprite), w.SpriteIndex("spr_test_vine_other")) << "taken before the change";
  EXPECT_EQ(w.Get(platform, v::passable), 1);
}

TEST_F(WallBlocks, AWaterMarkerIsPassableWaterGroundOutsideTheWallFamily) {
  CInstance* marker = Wall(116, 216, "obj_wall_water");
  struct Case {
    const char* name;
    Val expected;
  };
  const std::vector<Case> cases = {
      {"passable", 1}, {"surface", 5}, {"temperatureRate", 0.25}, {"inView", 0}, {"collision", 1},
      {"chunkSpriteIndex", w.SpriteIndex("spr_bridge_chunk")}, {"parent", -4}, {"wall", 1}, {"allowMantle", 1},
      {"mantlingOriginXLeft", 84}, {"saveX", 116}, {"cornerSprite", w.SpriteIndex("spr_stone_mid_corners")},
  };
  for (const Case& k : cases) EXPECT_EQ(w.Var(marker, k.name), k.expected) << k.name;
  for (const char* unsetName : {"slopeWall", "bodyState", "movementState", "verticalState", "isHiddenInGrass",
                                "isHidingInCoffin", "locked", "drips", "falling", "attachedEntanglingVine",
                                "fireType", "smokeColumnMax", "allowSelfFireEmbers", "fluidDynamicsOffsetX",
                                "fluidDynamicsOffsetY", "wasInBubbleTimer"}) {
    EXPECT_FALSE(w.IsSet(marker, unsetName)) << unsetName << " is not set by the marker";
  }
  CInstance* probe = Body(500, 500);
  EXPECT_EQ(w.Call("collision_point", {116, 205, w.ObjectIndex("obj_wall"), 0, 0}, probe), k::noone);
  EXPECT_EQ(w.Call("collision_point", {116, 205, w.ObjectIndex("obj_wall_water"), 0, 0}, probe), Id(marker));
}

}  // namespace
}  // namespace kv::game::test
