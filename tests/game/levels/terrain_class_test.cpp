// The terrain class: the root block's variable set and its environment
// look, the base block, and the stone blocks built on them (full, tiled,
// palace, half and snow blocks).
#include <gtest/gtest.h>

#include <set>

#include "game/core/api/api.h"
#include "tests/game/tools/level_world.h"

namespace kv::game::test {
namespace {

class TerrainClass : public ::testing::Test, public LevelWorld {
 protected:
  TerrainClass() {
    for (const char* r : {"room_cave_nerii_tomb", "room_city_prison", "room_city_downtown"}) {
      w.AddRoom(RoomSpec{.name = r});
    }
  }
  void SetUp() override { ASSERT_TRUE(Start()); }
  double Sprite(const char* name) const { return w.SpriteIndex(name); }
};

TEST_F(TerrainClass, TheRootBlockCarriesTheTerrainVariablesInItsOwnForm) {
  w.SetGlobal("enableCharms", 0.7);
  CInstance* filler = w.Create("obj_wall_filler", 100, 200);  // box 100..131 x 200..231
  struct Case {
    const char* name;
    Val expected;
  };
  const std::vector<Case> cases = {
      {"wall", 1}, {"collision", 1}, {"passable", 0}, {"breakable", 0}, {"allowMantle", 0},
      {"allowMantleDown", 0}, {"grass", -4}, {"rearInteriorWall", -4}, {"iceSlip", -4}, {"parent", -4},
      {"alignment", 3}, {"weight", 3}, {"myHangingSpriteOffset", 3}, {"class", -1}, {"bodyState", -1},
      {"mantlingOriginXLeft", 84}, {"mantlingOriginYLeft", 216}, {"mantlingDestinationXLeft", 116},
      {"mantlingDestinationYLeft", 184}, {"mantlingOriginXRight", 147}, {"mantlingOriginYRight", 216},
      {"mantlingDestinationXRight", 115}, {"mantlingDestinationYRight", 184}, {"collisionSide", 131},
      {"image_speed", 0}, {"image_index", 0}, {"imageSpeedPause", 0},
      {"currentSprite", Sprite("spr_stone_mid_filler_edit")}, {"cornerSprite", Sprite("spr_stone_mid_corners")},
      {"chunkSpriteIndex", Sprite("spr_bridge_chunk")}, {"chunkNumber", 10}, {"enableCharmsSelf", 0.7},
      {"temperature", 0}, {"temperaturePrevious", 0}, {"temperatureMax", 100}, {"temperatureMin", -100},
      {"save_temperature", 0}, {"quicksave_temperature", 0}, {"save_slippery", 0}, {"save_removed", 0},
      {"saveX", 100}, {"saveY", 200}, {"quicksavePositionX", 100}, {"quicksavePositionY", 200},
      {"distanceToNearestGlowOriginal", 1}, {"flashingTimer", 5}, {"nightColour", 16777215},
      {"wasInBubbleTimer", -1}, {"fireType", w.ObjectIndex("obj_fire")}, {"inView", 1},
  };
  for (const Case& k : cases) EXPECT_EQ(w.Var(filler, k.name), k.expected) << k.name;
  // The wall's own extras and names are not the root's.
  for (const char* name : {"stalactite", "isHiddenInGrass", "isHidingInCoffin", "quicksaveX", "enableCharms"}) {
    EXPECT_FALSE(w.IsSet(filler, name)) << name;
  }
  // One draw per block, between 0.25 and 0.45.
  std::set<double> rates;
  for (int i = 0; i < 8; ++i) {
    const double rate = w.Get(w.Create("obj_wall_filler", 300 + 32 * i, 0), v::temperatureRate).num();
    EXPECT_GE(rate, 0.25);
    EXPECT_LT(rate, 0.45);
    rates.insert(rate);
  }
  EXPECT_GT(rates.size(), 1u);
}

TEST_F(TerrainClass, TheBaseBlockMayBeMantledAndKeepsTheRootsValues) {
  CInstance* base = w.Create("obj_wall_base", 64, 64);
  EXPECT_EQ(w.Get(base, v::allowMantle), 1);
  EXPECT_EQ(w.Get(base, v::allowMantleDown), 1);
  EXPECT_EQ(w.Get(base, v::myHangingSpriteOffset), 3);
  EXPECT_EQ(w.Get(base, v::seeThrough), 0);
  EXPECT_EQ(w.Get(base, v::door), 0);
  EXPECT_EQ(w.Get(base, v::slopeWall), 0);
  EXPECT_EQ(w.Get(base, v::chunkSpriteIndex), Sprite("spr_bridge_chunk")) << "the root's create ran first";
  EXPECT_EQ(w.Get(base, v::currentSprite), Sprite("spr_wall_base"));
}

TEST_F(TerrainClass, ACornerSpriteOfTheTombRoom) {
  w.GoToRoom("room_cave_nerii_tomb");
  EXPECT_EQ(w.Get(w.Create("obj_wall_filler", 0, 0), v::cornerSprite), Sprite("spr_stone_tiles_rough_corners"));
  w.GoToRoom("room_test");
  EXPECT_EQ(w.Get(w.Create("obj_wall_filler", 0, 0), v::cornerSprite), Sprite("spr_stone_mid_corners"));
}

TEST_F(TerrainClass, AFillerTakesThePalaceOrTheStoneLookAtRoomStart) {
  struct Case {
    const char* name;
    Val roomType;
    const char* sprite;
  };
  const std::vector<Case> cases = {
      {"palace", 5, "spr_palace_filler"},       {"village", 0, "spr_stone_mid_filler"},
      {"city", 4, "spr_stone_mid_filler"},      {"within the tolerance of 5", 5 + 1e-11, "spr_palace_filler"},
      {"a text", Val("5"), "spr_stone_mid_filler"}, {"undefined", Val(), "spr_stone_mid_filler"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.SetGlobal("roomType", k.roomType);
    CInstance* filler = w.Create("obj_wall_filler", 0, 0);
    CInstance* base = w.Create("obj_wall_base", 64, 0);
    w.RunEvent(filler, ev::RoomStart);
    w.RunEvent(base, ev::RoomStart);
    EXPECT_EQ(w.Get(filler, bv::sprite_index), Sprite(k.sprite));
    EXPECT_EQ(w.Get(filler, bv::image_index), 0);
    EXPECT_EQ(w.Get(base, bv::sprite_index), Sprite("spr_wall_base")) << "the base has a room start of its own";
  }
}

TEST_F(TerrainClass, TerrainTestsAgainstTheRootFindEveryBlock) {
  for (const char* object : {"obj_wall_filler", "obj_wall_base", "obj_wall", "obj_stone_mid", "obj_stone_half",
                             "obj_bridge", "obj_crates_small"}) {
    SCOPED_TRACE(object);
    CInstance* block = w.Create(object, 300, 300);
    const double px = (w.Get(block, bv::bbox_left).num() + w.Get(block, bv::bbox_right).num()) / 2;
    const double py = (w.Get(block, bv::bbox_top).num() + w.Get(block, bv::bbox_bottom).num()) / 2;
    EXPECT_EQ(w.Call("collision_point", {px, py, w.ObjectIndex("obj_wall_filler"), 0, 0}), Id(block));
    w.Call("instance_destroy", {Id(block)});
    w.Step();
  }
}

// The stone blocks' sprite sets: the first row that applies wins; a row
// naming an object matches that exact object only.
TEST_F(TerrainClass, AStoneBlockPicksItsSpriteSetByObjectAndRoom) {
  struct Set {
    const char *main, *details, *single, *bottom, *corner, *overlay;
  };
  const Set clean{"spr_stone_tiles_clean_realigned2", "spr_stone_tiles_clean_details",
                  "spr_stone_tiles_clean_single_height", "spr_stone_tiles_clean_bottom",
                  "spr_stone_tiles_clean_corners", "spr_stone_tiles_clean_corners_overlay"};
  const Set rough{"spr_stone_tiles_rough", "spr_stone_tiles_rough_details", "spr_stone_tiles_rough_single_height",
                  "spr_stone_tiles_rough_bottom", "spr_stone_tiles_rough_corners",
                  "spr_stone_tiles_rough_corners_overlay"};
  const Set palace{"spr_palace_terrain", "spr_stone_tiles_rough_details", "spr_palace_terrain_single_height",
                   "spr_palace_terrain_bottom", "spr_palace_terrain_corners", "spr_palace_terrain_corners_overlay"};
  const Set stone{"spr_stone_mid_new_with_details", "spr_stone_mid_new_details",
                  "spr_stone_single_height_with_details", "spr_stone_bottom", "spr_stone_mid_corners",
                  "spr_stone_mid_corners_overlay"};
  struct Case {
    const char* object;
    const char* room;
    const Set* set;
    double hanging;
  };
  const std::vector<Case> cases = {
      {"obj_stone_mid", "room_test", &stone, 3},
      {"obj_stone_mid", "room_city_prison", &rough, 3},
      {"obj_stone_mid", "room_cave_nerii_tomb", &rough, 3},
      {"obj_stone_tiles_clean", "room_test", &clean, 3},
      {"obj_stone_tiles_clean", "room_city_prison", &clean, 3},
      {"obj_stone_tiles_rough", "room_test", &rough, 3},
      {"obj_palace_terrain", "room_test", &palace, 0},
      {"obj_palace_terrain", "room_city_prison", &rough, 0},
      {"obj_palace_terrain", "room_cave_nerii_tomb", &rough, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.object) + " in " + k.room);
    w.GoToRoom(k.room);
    CInstance* b = w.Create(k.object, 96, 96);
    EXPECT_EQ(w.Get(b, bv::sprite_index), Sprite(k.set->main));
    EXPECT_EQ(w.Get(b, v::defaultSprite), Sprite(k.set->main));
    EXPECT_EQ(w.Get(b, v::detailsSprite), Sprite(k.set->details));
    EXPECT_EQ(w.Get(b, v::singleHeightSprite), Sprite(k.set->single));
    EXPECT_EQ(w.Get(b, v::bottomSprite), Sprite(k.set->bottom));
    EXPECT_EQ(w.Get(b, v::cornerSprite), Sprite(k.set->corner));
    EXPECT_EQ(w.Get(b, v::cornerOverlaySprite), Sprite(k.set->overlay));
    EXPECT_EQ(w.Get(b, v::myHangingSpriteOffset), k.hanging);
    EXPECT_EQ(w.Get(b, v::breakable), 0);
    EXPECT_EQ(w.Get(b, v::allowMantle), 0) << "the tiling grants mantling";
    EXPECT_EQ(w.Get(b, v::originX), 96);
    EXPECT_EQ(w.Get(b, v::depthDefault), 10);
    EXPECT_EQ(w.Get(b, v::grassTuft), -4);
    EXPECT_EQ(w.Get(b, v::randomThreshold), 50);
    EXPECT_GE(w.Get(b, v::rocksForegroundRandom), 0);
    EXPECT_LT(w.Get(b, v::rocksForegroundRandom), 100);
    EXPECT_EQ(w.Get(b, v::chunkSpriteIndex), Sprite("spr_crates_chunks_3"));
    EXPECT_EQ(w.Get(b, v::allowMantleDown), 1) << "the wall's value stays";
  }
}

TEST_F(TerrainClass, AStoneBlockTakesItsDetailsAndItsBackdropWithIt) {
  CInstance* block = w.Create("obj_stone_mid", 96, 96);
  CInstance* details = w.Create("obj_stone_interior_texture", 96, 96);
  CInstance* backdrop = w.Create("obj_stone_interior", 96, 96);
  CInstance* bystander = w.Create("obj_stone_interior", 160, 96);
  w.Set(block, v::detailsObject, Id(details));
  w.Set(block, v::rearInteriorWall, Id(backdrop));
  w.Call("instance_destroy", {Id(block)});
  EXPECT_FALSE(w.Alive(Id(details)));
  EXPECT_FALSE(w.Alive(Id(backdrop)));
  EXPECT_TRUE(w.Alive(Id(bystander)));
  // With nothing attached, destroying destroys nothing more.
  CInstance* bare = w.Create("obj_stone_mid", 224, 96);
  w.Call("instance_destroy", {Id(bare)});
  EXPECT_TRUE(w.Alive(Id(bystander)));
}

TEST_F(TerrainClass, TheBaseRoomStartRoundsTheScaleOfStoneBlocks) {
  for (auto [scale, rounded] : std::initializer_list<std::pair<double, double>>{
           {1.4, 1}, {-2.6, -3}, {0.4, 0}, {2, 2}}) {
    CInstance* b = w.Create("obj_stone_mid", 96, 96);
    w.Set(b, bv::image_xscale, scale);
    w.RunEvent(b, ev::RoomStart);
    EXPECT_EQ(w.Get(b, bv::image_xscale), rounded) << scale;
  }
}

// A half block at (200, 200) probes left (168, 168), right (232, 168), above
// (200, 168) and below (200, 201), then (232, 199).
TEST_F(TerrainClass, AHalfBlockChoosesItsFrameFromItsNeighbours) {
  struct Case {
    const char* name;
    std::vector<const char*> walls;  // "L", "R", "T", "B", "P" (the last probe); lower case: a crate there
    std::set<double> frames;
    bool editing = false;
  };
  const std::vector<Case> cases = {
      {"walls left, right and above, none below", {"L", "R", "T", "P"}, {1, 2, 3}},
      {"and one below too", {"L", "R", "T", "B", "P"}, {0}},
      {"a wall on the left only", {"L", "P"}, {4}},
      {"walls right and above", {"R", "T", "P"}, {0}},
      {"nothing at the last probe", {"L", "R", "T"}, {4}},
      {"crates are no neighbours", {"l", "r", "t", "P"}, {0}},
      {"but a crate counts at the last probe", {"l", "r", "t", "p"}, {0}},
      {"crates only, nothing at the last probe", {"l", "r", "t"}, {4}},
      {"in the editor, paused", {"L", "P"}, {0}, true},
  };
  const std::map<char, std::pair<double, double>> places = {
      {'L', {168, 168}}, {'R', {232, 168}}, {'T', {200, 168}}, {'B', {200, 210}}, {'P', {232, 205}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<CInstance*> made;
    for (const char* wall : k.walls) {
      const char c = wall[0];
      const auto [x, y] = places.at(static_cast<char>(std::toupper(c)));
      made.push_back(w.Create(std::islower(c) ? "obj_crates_small" : "obj_wall", x, y));
    }
    w.SetGlobal("levelEditor", k.editing ? 1 : 0);
    w.SetGlobal("paused", k.editing ? 1 : 0);
    CInstance* half = w.Create("obj_stone_half", 200, 200);
    EXPECT_EQ(w.Get(half, v::half), 1);
    EXPECT_EQ(w.Get(half, v::cLeft), -4);
    w.RunEvent(half, ev::RoomStart);
    EXPECT_EQ(k.frames.count(w.Get(half, bv::image_index).num()), 1u) << w.Get(half, bv::image_index).num();
    made.push_back(half);
    for (CInstance* i : made) w.Call("instance_destroy", {Id(i)});
    w.SetGlobal("levelEditor", 0);
    w.SetGlobal("paused", 0);
    w.Step();
  }
}

TEST_F(TerrainClass, AHalfBlocksSpriteFollowsTheRoomAndTheNightLighting) {
  struct Case {
    const char* room;
    bool lighting;
    const char* sprite;
  };
  const std::vector<Case> cases = {
      {"room_test", false, "spr_stone_new_half_fade"},     {"room_test", true, "spr_stone_new_half"},
      {"room_city_downtown", false, "spr_stone_rough_half_fade"},
      {"room_city_downtown", true, "spr_stone_rough_half"}, {"room_city_prison", false, "spr_stone_rough_half_fade"},
      {"room_cave_nerii_tomb", true, "spr_stone_rough_half"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.room) + (k.lighting ? " at night" : ""));
    w.GoToRoom(k.room);
    if (k.lighting) w.Create("obj_lighting", 0, 0);
    CInstance* half = w.Create("obj_stone_half", 200, 200);
    w.RunEvent(half, ev::RoomStart);
    EXPECT_EQ(w.Get(half, bv::sprite_index), Sprite(k.sprite));
  }
}

TEST_F(TerrainClass, ASnowTileDrawsItsSnowStripAboveItself) {
  CInstance* snow = w.Create("obj_snow_tile", 64, 100);
  w.Set(snow, bv::image_index, 2);
  w.ClearDrawLog();
  w.RunEvent(snow, ev::Draw);
  ASSERT_EQ(w.DrawLog().size(), 2u);
  EXPECT_EQ(w.DrawLog()[0].name, "draw_sprite");
  EXPECT_EQ(w.DrawLog()[0].args, (std::vector<Val>{Sprite("spr_stone_snow_details"), 2, 64, 82}));
  EXPECT_EQ(w.DrawLog()[1].name, "draw_self");
}

}  // namespace
}  // namespace kv::game::test
