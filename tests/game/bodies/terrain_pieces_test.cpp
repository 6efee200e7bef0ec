// Grass-topped stone and dirt blocks, plain dirt, wall corners, climbable
// pieces and decorations.
#include <gtest/gtest.h>

#include <functional>

#include "game/core/api/api.h"
#include "tests/game/bodies/terrain_world.h"

namespace kv::game::test {
namespace {

const std::vector<std::string> kEnvironmentSprites = {
    "spr_grass_tile_overlay_forest_singles", "spr_grass_tile_overlay_forest_singles_details",
    "spr_grass_tile_overlay_cave_singles_details", "spr_grass_tile_overlay_snow_singles_details",
    "spr_grass_cave_details", "spr_grass_snow_details", "spr_grass_forest_details_singles",
    "spr_grass_forest_details", "spr_snow_pile_overlay", "spr_stone_snow_details", "spr_grass_dirt_forest",
    "spr_grass_dirt_cave", "spr_grass_dirt_snow", "spr_dirt_mid_new", "spr_fire_glow_256",
    "spr_light_lowres_levels"};

class TerrainPieces : public ::testing::Test, public TerrainWorld {
 protected:
  TerrainPieces()
      : TerrainWorld({"obj_global_controller", "obj_stone_grass_mid", "obj_grass_tile", "obj_stone_snow_mid",
                      "obj_dirt", "obj_dirt_grass", "obj_grass", "obj_snow_pile", "obj_stone_rocks_foreground",
                      "obj_enemy", "obj_terrain_details", "obj_wall_corner", "obj_climbable", "obj_decoration",
                      "obj_fire"}) {
    for (const std::string& s : kEnvironmentSprites) w.AddSprite(s);
    w.AddSprite(SpriteSpec{.name = "spr_test_rocks", .width = 32, .height = 32, .origin_x = 16, .origin_y = 16});
    w.AddSprite(SpriteSpec{.name = "spr_test_death", .frames = 6});
    w.AddSprite(SpriteSpec{.name = "spr_test_ladder", .width = 32, .height = 64, .origin_x = 16, .origin_y = 48});
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == "obj_stone_snow_mid") o.parent = "obj_stone_grass_mid";  // (a later part's definition)
      if (o.name == "obj_stone_rocks_foreground") o.sprite = "spr_test_rocks";
    }
    w.AddObject(ObjectSpec{.name = "obj_test_ladder", .parent = "obj_climbable", .sprite = "spr_test_ladder"});
    // A ladder of three pieces, 32 pixels apart, the top one at y 100.
    for (int i = 0; i < 3; ++i) w.Place("obj_test_ladder", 300, 100 + 32 * i, 160000 + i);
    // Stand-ins for the auto-tiling scripts of a later part of the game.
    w.FakeScript("scr_grass_backgrass_valid", [this](Ctx&, Args a) {
      backGrassArgs.push_back(a[0]);
      return Val(backGrassAnswer);
    });
  }
  void SetUp() override {
    ASSERT_TRUE(Start());
    environment = &w.SpyScript("scr_grass_environment_sprites");
    recheck = &w.SpyScript("scr_stone_grass_mid_recheck");
  }
  CInstance* Controller(double roomType) {
    CInstance* c = w.Create("obj_global_controller", 0, 0);
    w.Set(c, v::roomType, roomType);
    w.Set(c, v::viewStartTimer, 0);
    w.Set(c, v::viewStartTimerMax, 100);
    return c;
  }
  void ClearAll() {
    for (const char* o : {"obj_global_controller", "obj_stone_grass_mid", "obj_grass_tile", "obj_stone_snow_mid",
                          "obj_dirt", "obj_dirt_grass", "obj_grass", "obj_snow_pile", "obj_stone_rocks_foreground",
                          "obj_enemy", "obj_terrain_details", kBody}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
    w.Step();
  }
  double Sprite(const std::string& name) const { return w.SpriteIndex(name); }

 public:
  std::vector<Val> backGrassArgs;
  double backGrassAnswer = 1;
  const std::vector<ScriptCall>* environment = nullptr;
  const std::vector<ScriptCall>* recheck = nullptr;
};

TEST_F(TerrainPieces, AGrassToppedBlockDressesForTheEnvironment) {
  struct Case {
    const char* name;
    const char* object;
    std::optional<double> roomType;  // none: no controller
    const char* sprite;
    const char* details;  // nullptr: not set
    double surface, snowStone, flammable;
  };
  const std::vector<Case> cases = {
      {"no controller", "obj_stone_grass_mid", std::nullopt, "spr_grass_tile_overlay_forest_singles", nullptr, 1, 0, 1},
      {"village", "obj_stone_grass_mid", 0, "spr_grass_tile_overlay_forest_singles_details",
       "spr_grass_forest_details_singles", 1, 0, 1},
      {"forest", "obj_stone_grass_mid", 1, "spr_grass_tile_overlay_forest_singles_details",
       "spr_grass_forest_details_singles", 1, 0, 1},
      {"cave", "obj_stone_grass_mid", 2, "spr_grass_tile_overlay_cave_singles_details", "spr_grass_cave_details", 1,
       0, 1},
      {"mountains, a fraction", "obj_stone_grass_mid", 3.7, "spr_grass_tile_overlay_snow_singles_details",
       "spr_grass_snow_details", 1, 0, 1},
      {"city", "obj_stone_grass_mid", 4, "spr_grass_tile_overlay_forest_singles_details",
       "spr_grass_forest_details_singles", 1, 0, 1},
      {"palace", "obj_stone_grass_mid", 5, "spr_grass_tile_overlay_forest_singles_details",
       "spr_grass_forest_details_singles", 1, 0, 1},
      {"snow stone in a cave", "obj_stone_snow_mid", 2, "spr_snow_pile_overlay", "spr_stone_snow_details", 4, 1, 0},
      {"snow stone without a controller", "obj_stone_snow_mid", std::nullopt, "spr_snow_pile_overlay",
       "spr_stone_snow_details", 4, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.roomType) Controller(*k.roomType);
    const size_t rechecks = recheck->size();
    CInstance* block = w.Create(k.object, 200, 200);
    EXPECT_EQ(w.Get(block, bv::sprite_index), Sprite(k.sprite));
    if (k.details != nullptr) {
      EXPECT_EQ(w.Get(block, v::detailsSprite), Sprite(k.details));
    }
    EXPECT_EQ(w.Get(block, v::unburntSpriteIndex), Sprite(k.sprite));
    EXPECT_EQ(w.Get(block, v::surface), k.surface);
    EXPECT_EQ(w.Get(block, v::snowStone), k.snowStone);
    EXPECT_EQ(w.Get(block, v::flammable), k.flammable);
    EXPECT_EQ(recheck->size(), rechecks + 1) << "the recheck settles the frame";
    if (k.snowStone == 1) {
      EXPECT_EQ(w.Get(block, v::grass), k::noone);
      CInstance* pile = w.Find(w.Get(block, v::snowpile).num());
      ASSERT_NE(pile, nullptr);
      EXPECT_EQ(w.Get(pile, bv::y), 200 - 32) << "one block above";
      EXPECT_EQ(w.Get(pile, v::parent), Id(block));
    } else {
      EXPECT_EQ(w.Get(block, v::snowpile), k::noone);
      CInstance* grass = w.Find(w.Get(block, v::grass).num());
      ASSERT_NE(grass, nullptr);
      EXPECT_EQ(w.Get(grass, bv::x), 200);
      EXPECT_EQ(w.Get(grass, bv::y), 168);
      EXPECT_EQ(w.Get(grass, v::parent), Id(block));
    }
    ClearAll();
  }
}

TEST_F(TerrainPieces, AGrassToppedBlockKeepsItsFireValuesAndSnapshotCopies) {
  Controller(1);
  backGrassAnswer = 1;
  CInstance* block = w.Create("obj_stone_grass_mid", 200, 200);
  CInstance* grass = w.Find(w.Get(block, v::grass).num());
  ASSERT_NE(grass, nullptr);
  ASSERT_FALSE(backGrassArgs.empty());
  EXPECT_EQ(backGrassArgs.back(), -32);
  struct Case {
    const char* name;
    Val expected;
  };
  const std::vector<Case> cases = {
      {"backGrassValid", 1}, {"selfFireYOffset", -32}, {"emberlashLifetimeModifier", 0.15}, {"inView", 1},
      {"grassTuftY", 184}, {"fireDepth", -23}, {"grassOffset", -32}, {"reCheck", 0}, {"grassTuft", -4},
      {"burningGrass", -4}, {"wall", 1}, {"collision", 1}, {"passable", 0}, {"image_speed", 0},
      {"checkpointed", 0}, {"wasVine", 0}, {"originX", 200}, {"originY", 200}, {"parentBallSaveCapturingX", 0},
      {"saveONFIRE", 0}, {"saveBURNT", 0}, {"saveIMAGE_INDEX", w.Get(block, bv::image_index)}, {"saveIMAGE_SPEED", 0},
      {"saveIMAGE_BLEND", 16777215}, {"createFIRE", 0}, {"grassIMAGE_INDEX", w.Get(grass, bv::image_index)},
      {"grassIMAGE_SPEED", w.Get(grass, bv::image_speed)}, {"parentBallCheckpointed", 0}, {"quicksaved", 0},
      {"quicksave_originX", 200}, {"quicksaveX", 200}, {"quicksaveY", 200}, {"quicksaveIMAGE_BLEND", 16777215},
      {"quicksave_createFIRE", 0}, {"quicksave_grassIMAGE_INDEX", w.Get(grass, bv::image_index)},
      {"quicksave_parentBallCheckpointed", 0},
  };
  for (const Case& k : cases) EXPECT_EQ(w.Var(block, k.name), k.expected) << k.name;
  const double rate = w.Get(block, v::temperatureRate).num();
  EXPECT_GE(rate, 1.85);
  EXPECT_LE(rate, 2.05);
  EXPECT_GE(environment->size(), 1u) << "the tuft and back grass are chosen";
}

TEST_F(TerrainPieces, AGrassToppedBlockClearsTheRocksAboveIt) {
  CInstance* above = w.Create("obj_stone_rocks_foreground", 200, 168);
  CInstance* aside = w.Create("obj_stone_rocks_foreground", 260, 168);
  w.Create("obj_stone_grass_mid", 200, 200);
  EXPECT_FALSE(w.Alive(Id(above)));
  EXPECT_TRUE(w.Alive(Id(aside)));
}

TEST_F(TerrainPieces, ANewBlockTakesTheGrassTileAtItsPointOutOfPlay) {
  CInstance* tile = w.Create("obj_grass_tile", 200, 200);
  EXPECT_EQ(w.Get(tile, v::removed), 0) << "a tile never removes itself";
  CInstance* tuft = w.Create("obj_grass", 0, 0);
  CInstance* pile = w.Create("obj_snow_pile", 0, 0);
  CInstance* details = w.Create("obj_terrain_details", 0, 0);
  CInstance* burning = w.Create("obj_grass", 0, 0);
  CInstance* bush = w.Find(w.Get(tile, v::grass).num());
  ASSERT_NE(bush, nullptr);
  w.Set(tile, v::grassTuft, Id(tuft));
  w.Set(tile, v::snowpile, Id(pile));
  w.Set(tile, v::detailsObject, Id(details));
  w.Set(bush, v::burningGrass, Id(burning));
  for (CInstance* i : {tile, tuft, pile, details, bush, burning}) w.Set(i, v::wall, 0);
  w.Set(tile, v::wall, 1);
  CInstance* block = w.Create("obj_stone_grass_mid", 200, 200);
  for (CInstance* i : {tile, tuft, pile, details, bush, burning}) {
    SCOPED_TRACE(w.Get(i, bv::object_index).num());
    EXPECT_TRUE(w.Alive(Id(i))) << "parked, not destroyed";
    EXPECT_EQ(w.Get(i, v::removed), 1);
    EXPECT_EQ(w.Get(i, bv::x), -512);
    EXPECT_EQ(w.Get(i, bv::y), 64);
  }
  EXPECT_EQ(w.Get(block, v::removed), 0) << "the new block stays";
  EXPECT_EQ(w.Get(block, v::otherGrassTile), Id(tile));
  EXPECT_EQ(w.Get(w.Create("obj_stone_grass_mid", 500, 200), v::otherGrassTile), k::noone);
}

TEST_F(TerrainPieces, ABlockMadeAfterTheOpeningReplaysTheDeathsOfLyingEnemies) {
  const double death = Sprite("spr_test_death");  // 6 frames
  struct Case {
    const char* name;
    double hp, imageSpeed, imageIndex, visible;
    bool deathSprite;
    bool replays;
  };
  const std::vector<Case> cases = {
      {"dead, still, on its last frame", 0, 0, 5, 1, true, true},
      {"still alive", 1, 0, 5, 1, true, false},
      {"still animating", 0, 0.2, 5, 1, true, false},
      {"not yet on its last frame", 0, 0, 3, 1, true, false},
      {"invisible", 0, 0, 5, 0, true, false},
      {"another sprite", 0, 0, 5, 1, false, false},
  };
  for (bool openingOver : {false, true}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.name) + (openingOver ? ", opening over" : ", during the opening"));
      CInstance* controller = Controller(1);
      w.Set(controller, v::viewStartTimer, openingOver ? 100 : 99);
      CInstance* enemy = w.Create("obj_enemy", 400, 100);
      w.Set(enemy, v::hp, k.hp);
      w.Set(enemy, bv::sprite_index, k.deathSprite ? death : Sprite("spr_test_ladder"));
      w.Set(enemy, v::deathSprite, 999);
      w.Set(enemy, v::deathFallSprite, death);
      w.Set(enemy, bv::image_speed, k.imageSpeed);
      w.Set(enemy, bv::image_index, k.imageIndex);
      w.Set(enemy, v::isVisible, k.visible);
      w.Set(enemy, v::imageSpeedDeath, 0.3);
      w.Create("obj_stone_grass_mid", 200, 200);
      const bool replays = openingOver && k.replays;
      EXPECT_EQ(w.Get(enemy, bv::image_index), replays ? 4 : k.imageIndex);
      EXPECT_NEAR(w.Get(enemy, bv::image_speed).num(), replays ? 0.3 : k.imageSpeed, 1e-6);
      ClearAll();
    }
  }
}

TEST_F(TerrainPieces, DestroyingAGrassToppedBlockTakesItsCompanionsOnly) {
  CInstance* block = w.Create("obj_stone_grass_mid", 200, 200);
  CInstance* bush = w.Find(w.Get(block, v::grass).num());
  CInstance* details = w.Create("obj_terrain_details", 0, 0);
  CInstance* pile = w.Create("obj_snow_pile", 0, 0);
  CInstance* rear = w.Create("obj_terrain_details", 0, 0);
  CInstance* tuft = w.Create("obj_grass", 0, 0);
  CInstance* fire = w.Create("obj_fire", 0, 0);
  w.Set(block, v::detailsObject, Id(details));
  w.Set(block, v::snowpile, Id(pile));
  w.Set(block, v::rearInteriorWall, Id(rear));
  w.Set(block, v::grassTuft, Id(tuft));
  w.Set(block, v::selfFire, Id(fire));
  CInstance* onTop = Body(200, 190);
  w.Call("instance_destroy", {Id(block)});
  for (CInstance* i : {bush, details, pile, rear, tuft}) EXPECT_FALSE(w.Alive(Id(i)));
  EXPECT_TRUE(w.Alive(Id(fire))) << "its fire is left alone";
  EXPECT_EQ(w.Get(onTop, v::movementState), 0) << "the wall's destroy handling does not run";
}

TEST_F(TerrainPieces, AtRoomStartAGrassToppedBlockPicksItsTuftAgainAndKeepsItsScale) {
  CInstance* block = w.Create("obj_stone_grass_mid", 200, 200);
  w.Set(block, bv::image_xscale, 1.4);
  backGrassAnswer = 0;
  const size_t picks = environment->size();
  w.RunEvent(block, ev::RoomStart);
  EXPECT_EQ(environment->size(), picks + 1);
  EXPECT_EQ(w.Get(block, v::backGrassValid), 0);
  EXPECT_EQ(backGrassArgs.back(), -32);
  EXPECT_NEAR(w.Get(block, bv::image_xscale).num(), 1.4, 1e-6);
}

TEST_F(TerrainPieces, ADirtBlockWaitsOnFrameOneForItsTiling) {
  CInstance* dirt = w.Create("obj_dirt", 200, 200);
  struct Case {
    const char* name;
    Val expected;
  };
  const std::vector<Case> cases = {
      {"sprite_index", Sprite("spr_dirt_mid_new")}, {"image_index", 1}, {"surface", 0}, {"depthDefault", 10},
      {"detailsObject", -4}, {"leftTile", -4}, {"reCheck", 0}, {"inView", 1}, {"wall", 1}, {"collision", 1},
      {"currentSprite", Sprite("spr_dirt_mid_new")},
  };
  for (const Case& k : cases) EXPECT_EQ(w.Var(dirt, k.name), k.expected) << k.name;
  EXPECT_EQ(w.Get(dirt, bv::bbox_top), 200 - 22) << "32 x 39 with its origin at (16, 22)";
  w.Set(dirt, bv::image_xscale, 1.4);
  w.RunEvent(dirt, ev::RoomStart);
  EXPECT_EQ(w.Get(dirt, bv::image_xscale), 1) << "the base wall's rounding";
}

TEST_F(TerrainPieces, ADirtGrassBlockTakesTheDirtGrassSpritesOfTheEnvironment) {
  struct Case {
    const char* name;
    std::optional<double> roomType;
    bool detailsPiece;
    const char* sprite;
    const char* details;
    const char* unburnt;
  };
  const std::vector<Case> cases = {
      {"no controller", std::nullopt, false, "spr_grass_dirt_forest", nullptr, "spr_grass_dirt_forest"},
      {"village", 0, true, "spr_grass_dirt_forest", "spr_grass_forest_details",
       "spr_grass_tile_overlay_forest_singles_details"},
      {"cave", 2, true, "spr_grass_dirt_cave", "spr_grass_cave_details", "spr_grass_tile_overlay_cave_singles_details"},
      {"mountains", 3, false, "spr_grass_dirt_snow", "spr_grass_snow_details",
       "spr_grass_tile_overlay_snow_singles_details"},
      {"palace", 5, true, "spr_grass_dirt_forest", "spr_grass_forest_details",
       "spr_grass_tile_overlay_forest_singles_details"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.roomType) Controller(*k.roomType);
    // The recheck (a later part of the game) may make the block's details piece.
    w.FakeScript("scr_stone_grass_mid_recheck", [&k](Ctx& c, Args) {
      if (k.detailsPiece) c[v::detailsObject] = bi::instance_create(c, 0, 0, obj::obj_terrain_details);
      return Val(0);
    });
    CInstance* block = w.Create("obj_dirt_grass", 200, 200);
    EXPECT_EQ(w.Get(block, bv::sprite_index), Sprite(k.sprite));
    if (k.details != nullptr) {
      EXPECT_EQ(w.Get(block, v::detailsSprite), Sprite(k.details));
    }
    EXPECT_EQ(w.Get(block, v::unburntSpriteIndex), Sprite(k.unburnt)) << "the inherited choice stays";
    if (k.detailsPiece) {
      CInstance* piece = w.Find(w.Get(block, v::detailsObject).num());
      ASSERT_NE(piece, nullptr);
      EXPECT_EQ(w.Get(piece, bv::sprite_index), Sprite(k.details));
    }
    EXPECT_NE(w.Get(block, v::grass), k::noone) << "a grass bush on top";
    ClearAll();
  }
}

TEST_F(TerrainPieces, AWallCornerDrawsTheCornersItsFlagsAskFor) {
  struct Case {
    const char* name;
    std::vector<double> flags;  // nw, ne, sw, se
    std::vector<double> frames;
  };
  const std::vector<Case> cases = {
      {"none", {0, 0, 0, 0}, {}},
      {"all four in order", {1, 1, 1, 1}, {0, 1, 2, 3}},
      {"north-east and south-west", {0, 1, 1, 0}, {1, 2}},
      {"south-east", {0, 0, 0, 1}, {3}},
  };
  CInstance* corner = w.Create("obj_wall_corner", 150, 120);
  for (const char* n : {"image_speed", "image_index", "nw", "ne", "sw", "se"}) EXPECT_EQ(w.Var(corner, n), 0) << n;
  EXPECT_EQ(w.Get(corner, v::parent), k::noone);
  EXPECT_EQ(w.Get(corner, bv::sprite_index), Sprite("spr_stone_mid_corners_overlay"));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.Set(corner, v::nw, k.flags[0]);
    w.Set(corner, v::ne, k.flags[1]);
    w.Set(corner, v::sw, k.flags[2]);
    w.Set(corner, v::se, k.flags[3]);
    w.ClearDrawLog();
    w.RunEvent(corner, ev::Draw);
    std::vector<double> drawn;
    for (const DrawCall& d : w.DrawLog()) {
      ASSERT_EQ(d.name, "draw_sprite");
      EXPECT_EQ(d.args.at(0), Sprite("spr_stone_mid_corners_overlay"));
      EXPECT_EQ(d.args.at(2), 150);
      EXPECT_EQ(d.args.at(3), 120);
      drawn.push_back(d.args.at(1).num());
    }
    EXPECT_EQ(drawn, k.frames);
  }
}

TEST_F(TerrainPieces, ClimbablePiecesLinkToThePieceAboveAtRoomStart) {
  CInstance* top = w.Find(160000);
  CInstance* middle = w.Find(160001);
  CInstance* bottom = w.Find(160002);
  EXPECT_EQ(w.Get(top, v::parent), k::noone) << "not even itself, though its box reaches 48 pixels up";
  EXPECT_EQ(w.Get(middle, v::parent), 160000);
  EXPECT_EQ(w.Get(bottom, v::parent), 160001);
  CInstance* late = w.Create("obj_test_ladder", 300, 196);
  EXPECT_EQ(w.Get(late, v::parent), k::noone) << "made after the room started";
  struct Case {
    const char* name;
    Val expected;
  };
  const std::vector<Case> cases = {
      {"image_index", 0}, {"image_speed", 0}, {"ladderFront", -4}, {"hsp", 0}, {"vsp", 0},
      {"collisionSide", w.Get(late, bv::bbox_right)}, {"sideVine", 0}, {"vine", 0}, {"ladder", 0}, {"chain", 0},
      {"falling", 0}, {"child", -4}, {"grandParent", -4}, {"sideVineXOffset", 0},
  };
  for (const Case& k : cases) EXPECT_EQ(w.Var(late, k.name), k.expected) << k.name;
}

TEST_F(TerrainPieces, ADecorationAnswersWithNeutralValues) {
  CInstance* decoration = w.Create("obj_decoration", 10, 10);
  w.SetGlobal(v::enableCharms, 0);
  CInstance* later = w.Create("obj_decoration", 10, 10);
  struct Case {
    const char* name;
    Val expected;
  };
  const std::vector<Case> cases = {
      {"player", 0}, {"npc", 0}, {"ally", 0}, {"wall", 0}, {"flammable", 0}, {"dead", 0}, {"vine", 0}, {"door", 0},
      {"locked", 0}, {"sideVine", 0}, {"parent", -4}, {"image_speed", 0}, {"dir", 1}, {"surface", -1},
      {"textPopup", -4}, {"isEntity", 0}, {"hsp", 0}, {"vsp", 0}, {"glowSprite", Sprite("spr_fire_glow_256")},
      {"lightGlowSprite", Sprite("spr_light_lowres_levels")}, {"capturedFireXOffset", 0},
      {"fluidDynamicsOffsetX", 0}, {"fluidDynamicsOffsetY", 0}, {"enableCharms", 1},
  };
  for (const Case& k : cases) EXPECT_EQ(w.Var(decoration, k.name), k.expected) << k.name;
  EXPECT_EQ(w.Get(decoration, v::enableCharms), 1) << "copied once, at creation";
  EXPECT_EQ(w.Get(later, v::enableCharms), 0);
}

}  // namespace
}  // namespace kv::game::test
