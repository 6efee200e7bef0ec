// Grass-topped blocks: the recheck's look, flags and pieces (tuft, grass,
// snowfall, burnt piece, snow pile), grass-topped dirt, the bush sprites
// and back grass by environment, and the grass overlays' own events.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/terrain/tiling_world.h"

namespace kv::game::test {
namespace {

class GrassTiling : public ::testing::Test, public TilingWorld {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    // The grass controller draws tufts itself when there is one; these
    // tests make their own tufts.
    Clear({"obj_controller_grass"});
  }
  void ClearBlocks() {
    Clear({"obj_stone_grass_mid", "obj_grass_tile", "obj_dirt_grass", "obj_stone_snow_mid", "obj_snow_tile",
           "obj_grass", "obj_grass_tuft", "obj_snow_pile", "obj_grass_burnt", "obj_grass_snowfall", "obj_stone_mid",
           "obj_wall", "obj_terrain_details", "obj_grass3_back", "obj_controller_grass"});
  }
  void Recheck(CInstance* block) { Script("scr_stone_grass_mid_recheck", block); }
  // The controller stands aside (deactivated) while `body` runs.
  template <class F>
  void WithoutController(F body) {
    w.Call("instance_deactivate_object", {w.ObjectIndex("obj_global_controller")});
    body();
    w.Call("instance_activate_object", {w.ObjectIndex("obj_global_controller")});
  }
};

TEST_F(GrassTiling, TheRecheckDressesTheBlockForItsEnvironment) {
  struct Case {
    std::optional<double> roomType;  // none: no controller
    const char* object;
    const char* sprite;
    const char* details;
    double surface, snowStone, flammable;
  };
  const char* forest = "spr_grass_tile_overlay_forest_singles_details";
  const std::vector<Case> cases = {
      {0, "obj_stone_grass_mid", forest, "spr_grass_forest_details_singles", 1, 0, 1},
      {1, "obj_stone_grass_mid", forest, "spr_grass_forest_details_singles", 1, 0, 1},
      {2, "obj_grass_tile", "spr_grass_tile_overlay_cave_singles_details", "spr_grass_cave_details", 1, 0, 1},
      {3.6, "obj_stone_grass_mid", "spr_grass_tile_overlay_snow_singles_details", "spr_grass_snow_details", 1, 0, 1},
      {5, "obj_stone_grass_mid", forest, "spr_grass_forest_details_singles", 1, 0, 1},
      {2, "obj_stone_snow_mid", "spr_snow_pile_overlay", "spr_stone_snow_details", 4, 1, 0},
      {1, "obj_snow_tile", "spr_snow_pile_overlay", "spr_stone_snow_details", 4, 1, 0},
      {std::nullopt, "obj_stone_grass_mid", "spr_test_cell", "spr_test_cell", 1, 0, 1},
      {std::nullopt, "obj_stone_snow_mid", "spr_snow_pile_overlay", "spr_stone_snow_details", 4, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.object) + " in " + (k.roomType ? std::to_string(*k.roomType) : "no controller"));
    CInstance* block = w.Create(k.object, CellX(2), CellY(2));
    w.Set(block, bv::sprite_index, Sprite("spr_test_cell"));
    w.Set(block, v::detailsSprite, Sprite("spr_test_cell"));
    w.Set(block, v::surface, -1);
    auto run = [&] { Recheck(block); };
    if (k.roomType) {
      Environment(*k.roomType);
      run();
    } else {
      WithoutController(run);
    }
    EXPECT_EQ(w.Get(block, bv::sprite_index), Sprite(k.sprite));
    EXPECT_EQ(w.Get(block, v::detailsSprite), Sprite(k.details));
    EXPECT_EQ(w.Get(block, v::surface), k.surface);
    EXPECT_EQ(w.Get(block, v::snowStone), k.snowStone);
    EXPECT_EQ(w.Get(block, v::flammable), k.flammable);
    EXPECT_EQ(w.Get(block, bv::image_speed), 0);
    ClearBlocks();
  }
}

// A block between two grass tiles shows frame 1 or 4, any other 0, 2 or 6;
// other grass-topped kinds beside it do not count.
TEST_F(GrassTiling, TheFrameDependsOnTheGrassTilesBeside) {
  struct Case {
    const char* left;
    const char* right;
    std::set<double> frames;
  };
  for (const Case& k : {Case{"obj_grass_tile", "obj_grass_tile", {1, 4}}, Case{"obj_grass_tile", nullptr, {0, 2, 6}},
                        Case{nullptr, nullptr, {0, 2, 6}},
                        Case{"obj_stone_grass_mid", "obj_grass_tile", {0, 2, 6}}}) {
    SCOPED_TRACE(std::string(k.left ? k.left : "-") + " / " + (k.right ? k.right : "-"));
    CInstance* block = w.Create("obj_grass_tile", CellX(2), CellY(2));
    if (k.left) w.Create(k.left, CellX(1), CellY(2));
    if (k.right) w.Create(k.right, CellX(3), CellY(2));
    std::set<double> seen;
    for (int i = 0; i < 40; ++i) {
      Recheck(block);
      seen.insert(w.Get(block, bv::image_index).num());
    }
    EXPECT_EQ(seen, k.frames);
    ClearBlocks();
  }
}

// The pieces on a block are made once, linked both ways; a burnt block
// loses its tuft and new grass on it is ash with a burnt piece.
TEST_F(GrassTiling, TheRecheckMakesEachPieceOnce) {
  Environment(2);
  CInstance* block = w.Create("obj_stone_grass_mid", CellX(2), CellY(2));
  Recheck(block);
  Recheck(block);
  ASSERT_EQ(Count("obj_grass_tuft"), 1u);
  ASSERT_EQ(Count("obj_grass"), 1u);
  CInstance* tuft = w.InstancesOf("obj_grass_tuft")[0];
  CInstance* grass = w.InstancesOf("obj_grass")[0];
  EXPECT_EQ(w.Get(block, v::grassTuft), Id(tuft));
  EXPECT_EQ(w.Get(tuft, v::parent), Id(block));
  EXPECT_EQ(w.Get(tuft, bv::y), CellY(2) - 16);
  EXPECT_EQ(w.Get(tuft, bv::sprite_index), Sprite("spr_grass_tuft_cave"));
  EXPECT_EQ(w.Get(block, v::grass), Id(grass));
  EXPECT_EQ(w.Get(grass, v::parent), Id(block));
  EXPECT_EQ(w.Get(grass, bv::y), CellY(2) - 32);
  EXPECT_EQ(w.Get(block, v::grassOffset), -32);
  EXPECT_EQ(w.Get(block, v::grassIMAGE_INDEX), w.Get(grass, bv::image_index));
  EXPECT_EQ(w.Get(block, v::originX), CellX(2));
  EXPECT_EQ(w.Get(block, v::createFIRE), 0);

  // Burnt: the tuft goes, no new one comes, and the look is burnt.
  w.Set(block, v::burnt, 1);
  Recheck(block);
  EXPECT_FALSE(w.Alive(Id(tuft)));
  Recheck(block);
  EXPECT_EQ(Count("obj_grass_tuft"), 0u);
  EXPECT_EQ(w.Get(block, bv::sprite_index), Sprite("spr_grass_tile_overlay_burnt_singles_details"));

  // Grass grown again on the burnt block is ash with its burnt piece.
  const auto& check = w.SpyScript("scr_grass_sprite_check");
  w.Call("instance_destroy", {Id(grass)});
  Recheck(block);
  CInstance* ash = Find(w.Get(block, v::grass));
  ASSERT_NE(ash, nullptr);
  EXPECT_EQ(w.Get(ash, bv::sprite_index), Sprite("spr_grass3_ash"));
  EXPECT_EQ(w.Get(ash, v::burnt), 1);
  EXPECT_EQ(w.Get(ash, bv::image_alpha), 1);
  CInstance* piece = Find(w.Get(ash, v::burningGrass));
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(w.Get(piece, bv::y), CellY(2) - 32);
  EXPECT_EQ(check.size(), 1u);

  // Grass that is gone for good does not grow again.
  w.Call("instance_destroy", {Id(ash)});
  w.Set(block, v::grassDestroyed, 1);
  Recheck(block);
  EXPECT_EQ(Count("obj_grass"), 0u);
}

// New grass takes its environment's bush once the level's intro is over; in
// the mountains it carries snow that matches its bush.
TEST_F(GrassTiling, NewGrassTakesItsBushAfterTheIntro) {
  const auto& bushes = w.SpyScript("scr_sprite_assignment_grass");
  struct Case {
    double roomType;
    bool introOver;
    bool snowfall;
  };
  for (const Case& k : {Case{3, true, true}, Case{3, false, false}, Case{1, true, false}}) {
    SCOPED_TRACE(std::to_string(k.roomType) + (k.introOver ? " after the intro" : " during the intro"));
    Environment(k.roomType);
    w.Set(controller, v::viewStartTimer, k.introOver ? 10 : 4);
    const size_t before = bushes.size();
    CInstance* block = w.Create("obj_stone_grass_mid", CellX(2), CellY(2));
    w.Call("instance_destroy", {w.Get(block, v::grass)});
    Recheck(block);
    CInstance* grass = Find(w.Get(block, v::grass));
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(bushes.size() - before, k.introOver ? 1u : 0u);
    CInstance* snow = Find(w.Get(grass, v::grassSnow));
    EXPECT_EQ(snow != nullptr, k.snowfall);
    if (snow != nullptr) {
      EXPECT_EQ(w.Get(snow, v::parent), Id(grass));
      EXPECT_EQ(w.Get(snow, bv::x), w.Get(grass, bv::x));
      const std::string bush = w.Get(grass, bv::sprite_index) == Sprite("spr_grass_bush_snow2")   ? "2"
                               : w.Get(grass, bv::sprite_index) == Sprite("spr_grass_bush_snow3") ? "3"
                               : w.Get(grass, bv::sprite_index) == Sprite("spr_grass_bush_snow4") ? "4"
                                                                                                   : "";
      EXPECT_EQ(w.Get(snow, bv::sprite_index), Sprite("spr_grass3_sway" + bush + "_snowfall"));
    }
    ClearBlocks();
  }
}

// A snow block gets a snow pile a cell above it; a block carries grass or a
// snow pile, never both.
TEST_F(GrassTiling, SnowBlocksCarryASnowPileInsteadOfGrass) {
  CInstance* block = w.Create("obj_stone_snow_mid", CellX(2), CellY(2));
  CInstance* pile = Find(w.Get(block, v::snowpile));
  ASSERT_NE(pile, nullptr);
  EXPECT_EQ(w.Get(pile, bv::y), CellY(2) - 32);
  EXPECT_EQ(w.Get(pile, v::parent), Id(block));
  Recheck(block);
  EXPECT_EQ(Count("obj_snow_pile"), 1u);
  EXPECT_EQ(Count("obj_grass_tuft"), 0u);
  ClearBlocks();
  // A snow tile was dressed with grass by its create (it is not exactly the
  // snow-topped kind); its recheck makes its snow pile and removes the grass.
  CInstance* tile = w.Create("obj_snow_tile", CellX(2), CellY(2));
  EXPECT_EQ(Count("obj_grass"), 0u);
  EXPECT_NE(Find(w.Get(tile, v::snowpile)), nullptr);
}

// Grass-topped dirt takes its environment's dirt sprites and its frame from
// the terrain beside it.
TEST_F(GrassTiling, GrassToppedDirtTakesItsFrameFromTheTerrainBeside) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // '#' grass-topped dirt, 'S' stone
    double frame;
  };
  const std::vector<Case> cases = {
      {"alone", {".#."}, 7},          {"terrain on the right only", {".#S"}, 5},
      {"dirt both sides", {"###"}, 1}, {"dirt on the right, stone on the left", {"S##"}, 0},
      {"dirt on the left, stone on the right", {"##S"}, 2}, {"stone both sides", {"S#S"}, 2},
      {"terrain on the left only", {"##."}, 7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto cells = Layout(k.rows, {{'#', "obj_dirt_grass"}, {'S', "obj_stone_mid"}});
    CInstance* details = w.Create("obj_terrain_details", 0, 0);
    w.Set(cells(1, 0), v::detailsObject, Id(details));
    Environment(2);
    Recheck(cells(1, 0));
    EXPECT_EQ(w.Get(cells(1, 0), bv::image_index), k.frame);
    EXPECT_EQ(w.Get(cells(1, 0), bv::sprite_index), Sprite("spr_grass_dirt_cave"));
    EXPECT_EQ(w.Get(details, bv::sprite_index), Sprite("spr_grass_cave_details"));
    ClearBlocks();
  }
  // A burnt grass-topped dirt block shows its dirt sprite, not the burnt look.
  CInstance* burnt = w.Create("obj_dirt_grass", CellX(1), CellY(1));
  w.Set(burnt, v::burnt, 1);
  Environment(4);
  Recheck(burnt);
  EXPECT_EQ(w.Get(burnt, bv::sprite_index), Sprite("spr_grass_dirt_forest"));
}

TEST_F(GrassTiling, BushesTakeTheirEnvironmentsSpritesAndKeepCopies) {
  struct Case {
    const char* name;
    double roomType;
    const char* before;
    bool burnt;
    bool introOver;
    std::vector<const char*> after;  // the sprites it may end with
  };
  const std::vector<const char*> forest = {"spr_grass_bush_forest", "spr_grass_bush_forest2", "spr_grass_bush_forest3",
                                           "spr_grass_bush_forest4"};
  const std::vector<const char*> cave = {"spr_grass_bush_cave", "spr_grass_bush_cave2", "spr_grass_bush_cave3",
                                         "spr_grass_bush_cave4"};
  const std::vector<const char*> snow = {"spr_grass_bush_snow", "spr_grass_bush_snow2", "spr_grass_bush_snow3",
                                         "spr_grass_bush_snow4"};
  const std::vector<Case> cases = {
      {"mountains, a forest bush", 3, "spr_grass_bush_forest", false, true, snow},
      {"mountains keep a snow bush", 3, "spr_grass_bush_snow3", false, true, {"spr_grass_bush_snow3"}},
      {"cave, a snow bush", 2, "spr_grass_bush_snow", false, true, cave},
      {"cave keeps a cave bush", 2, "spr_grass_bush_cave2", false, true, {"spr_grass_bush_cave2"}},
      {"forest always draws", 1, "spr_grass_bush_cave", false, true, forest},
      {"city keeps a forest bush after the intro", 4, "spr_grass_bush_forest3", false, true, {"spr_grass_bush_forest3"}},
      {"city draws during the intro", 4, "spr_grass_bush_forest3", false, false, forest},
      {"city draws for another set", 4, "spr_grass_bush_cave", false, true, forest},
      {"a burnt bush keeps its sprite", 3, "spr_grass_bush_forest", true, true, {"spr_grass_bush_forest"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Environment(k.roomType);
    w.Set(controller, v::viewStartTimer, k.introOver ? 10 : 3);
    CInstance* bush = w.Create("obj_grass", 100, 100);
    w.Set(bush, bv::sprite_index, Sprite(k.before));
    w.Set(bush, v::burnt, k.burnt ? 1 : 0);
    w.Set(bush, bv::image_speed, 0.25);
    Script("scr_sprite_assignment_grass", bush);
    std::set<double> allowed;
    for (const char* s : k.after) allowed.insert(Sprite(s));
    const Val sprite = w.Get(bush, bv::sprite_index);
    EXPECT_EQ(allowed.count(sprite.num()), 1u);
    for (const char* copy : {"save_sprite_index", "spriteIndexDefault", "save_sprite_index_default",
                             "quicksave_sprite_index"}) {
      EXPECT_EQ(w.Var(bush, copy), sprite) << copy;
    }
    EXPECT_EQ(w.Var(bush, "save_burnt"), k.burnt ? 1 : 0);
    EXPECT_EQ(w.Var(bush, "quicksave_image_speed"), 0.25);
    EXPECT_EQ(w.Var(bush, "save_image_xscale"), 1);
    ClearBlocks();
  }
}

// Back grass may stand behind a block with open air beside its row, walls
// diagonally below and none already above.
TEST_F(GrassTiling, BackGrassNeedsOpenAirBesideAndWallsBelow) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // the block at (1, 1); '#' walls, 'B' back grass
    double offset;
    double valid;
  };
  const std::vector<Case> cases = {
      {"open beside, walls below", {"...", ".x.", "#.#"}, 0, 1},
      {"a wall beside", {"...", "#x.", "#.#"}, 0, 0},
      {"no wall below right", {"...", ".x.", "#.."}, 0, 0},
      {"back grass above", {".B.", ".x.", "#.#"}, 0, 0},
      {"moved up a cell: the block's own row is walled", {"...", "#x#", "#.#"}, -32, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto cells = Layout(k.rows, {{'#', "obj_wall"}, {'x', "obj_wall"}, {'B', "obj_grass3_back"}});
    const std::vector<Val> args = k.offset != 0 ? std::vector<Val>{k.offset} : std::vector<Val>{};
    EXPECT_EQ(Script("scr_grass_backgrass_valid", cells(1, 1), args), k.valid);
    ClearBlocks();
  }
}

TEST_F(GrassTiling, GrassBlocksTakeTheirTuftAndBackGrassByEnvironment) {
  struct Case {
    std::optional<double> roomType;
    const char* tuft;
    double backGrass;
  };
  for (const Case& k : {Case{3, "spr_grass_tuft_snow", 9}, Case{2, "spr_grass_tuft_cave", 6},
                        Case{5, "spr_grass_tuft_forest", 10}, Case{std::nullopt, "spr_grass_tuft_forest", 10}}) {
    SCOPED_TRACE(k.roomType ? std::to_string(*k.roomType) : "no controller");
    CInstance* block = w.Create("obj_grass_tile", 100, 100);
    auto run = [&] { Script("scr_grass_environment_sprites", block); };
    if (k.roomType) {
      Environment(*k.roomType);
      run();
    } else {
      WithoutController(run);
    }
    EXPECT_EQ(w.Get(block, v::grassTuftSprite), Sprite(k.tuft));
    EXPECT_EQ(w.Get(block, v::backGrassIndex), k.backGrass);
    const double frame = w.Get(block, v::grassTuftIndex).num();
    EXPECT_GE(frame, 0);
    EXPECT_LE(frame, 3);
    ClearBlocks();
  }
}

// The overlays' own events: back grass and tufts follow the environment,
// snow on grass falls off once, burning grass loops, burnt grass is still.
TEST_F(GrassTiling, TheGrassOverlaysFollowTheirEnvironment) {
  struct Case {
    double roomType;
    double backFrame;
    const char* tuft;
  };
  for (const Case& k : {Case{1, 10, "spr_grass_tuft_forest"}, Case{2, 6, "spr_grass_tuft_cave"},
                        Case{3, 9, "spr_grass_tuft_snow"}, Case{0, 10, "spr_grass_tuft_forest"},
                        Case{4.5, 10, "spr_grass_tuft_forest"}}) {
    SCOPED_TRACE(k.roomType);
    Environment(k.roomType);
    CInstance* back = w.Create("obj_grass3_back", 100, 100);
    EXPECT_EQ(w.Get(back, bv::image_index), k.backFrame);
    EXPECT_EQ(w.Get(back, v::imageIndexDefault), k.backFrame);
    EXPECT_EQ(w.Get(back, v::save_image_index), k.backFrame);
    EXPECT_EQ(w.Get(back, v::parent), k::noone);
    CInstance* tuft = w.Create("obj_grass_tuft", 100, 100);
    EXPECT_EQ(w.Get(tuft, bv::sprite_index), Sprite(k.tuft));
    EXPECT_LE(w.Get(tuft, bv::image_index).num(), 3);
    EXPECT_EQ(w.Get(tuft, v::class_), -1);
    // The room start applies the environment again; the tuft keeps its frame.
    const Val frame = w.Get(tuft, bv::image_index);
    Environment(2);
    w.RunEvent(back, ev::RoomStart);
    w.RunEvent(tuft, ev::RoomStart);
    EXPECT_EQ(w.Get(back, bv::image_index), 6);
    EXPECT_EQ(w.Get(back, v::imageIndexDefault), k.backFrame) << "the restored frame stays";
    EXPECT_EQ(w.Get(tuft, bv::sprite_index), Sprite("spr_grass_tuft_cave"));
    EXPECT_EQ(w.Get(tuft, bv::image_index), frame);
    ClearBlocks();
  }
  // Without a controller back grass keeps frame 0.
  WithoutController([&] {
    CInstance* back = w.Create("obj_grass3_back", 100, 100);
    EXPECT_EQ(w.Get(back, bv::image_index), 0);
    EXPECT_EQ(w.Get(back, v::imageIndexDefault), 0);
  });

  CInstance* snow = w.Create("obj_grass_snowfall", 100, 100);
  EXPECT_EQ(w.Get(snow, bv::image_speed), 0);
  EXPECT_EQ(w.Get(snow, v::save_visible), 1);
  w.Set(snow, v::parent, 1234);
  w.RunEvent(snow, ev::kOther, 7);
  EXPECT_EQ(w.Get(snow, bv::image_index), 7);
  EXPECT_EQ(w.Get(snow, v::parent), k::noone);
  EXPECT_EQ(w.Get(snow, bv::visible), 0);
  EXPECT_TRUE(w.Alive(Id(snow))) << "hidden, not destroyed";

  CInstance* burning = w.Create("obj_grass_burning", 100, 100);
  EXPECT_FLOAT_EQ(static_cast<float>(w.Get(burning, bv::image_speed).num()), 0.2f);
  EXPECT_FLOAT_EQ(static_cast<float>(w.Get(burning, bv::image_alpha).num()), 0.5f);
  CInstance* burnt = w.Create("obj_grass_burnt", 100, 100);
  EXPECT_EQ(w.Get(burnt, bv::image_speed), 0);
  EXPECT_EQ(w.Get(burnt, v::npc), 0);
  EXPECT_EQ(w.Get(burnt, v::bodyState), -1);
}

}  // namespace
}  // namespace kv::game::test
