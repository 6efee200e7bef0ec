// The set-up scripts of the small block kinds: bridge planks, half stones,
// spikes, scaffolding, planks, interior platforms, ladder tops, crates,
// gates, mushrooms, and the corner overlay every tiled block shares.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/terrain/tiling_world.h"

namespace kv::game::test {
namespace {

class SmallBlocks : public ::testing::Test, public TilingWorld {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }
  void ClearBlocks() {
    Clear({"obj_wall", "obj_bridge", "obj_stone_half", "obj_stone_spikes", "obj_stone_spikes_background",
           "obj_scaffolding", "obj_scaffolding_rear", "obj_scaffolding_plank", "obj_plank", "obj_crates1",
           "obj_crates_front", "obj_stone_interior_platform", "obj_city_ladder_top", "obj_gate", "obj_gate_metal",
           "obj_gate_platinum", "obj_gate_frame", "obj_gate_chain_bottom", "obj_padlock", "obj_padlock_bar",
           "obj_mushrooms", "obj_ice_glow", "obj_stone_mid", "obj_wall_corner", "obj_terrain_details"});
  }
  std::set<double> Frames(std::initializer_list<double> f) { return std::set<double>(f); }
};

TEST_F(SmallBlocks, ABridgePlankFindsItsEndsAndItsLook) {
  struct Case {
    const char* name;
    std::optional<double> roomType;  // none: no controller
    bool wallLeft, wallRight;
    double xscale;
    double leftEnd, rightEnd;
    const char* sprite;
    std::set<double> frames;
  };
  const std::vector<Case> cases = {
      {"walls both sides", 0, true, true, 1, 1, 0, "spr_bridge_plank", {0, 3}},
      {"a wall on the right", 2, false, true, 1, 0, 1, "spr_bridge_plank", {0, 3}},
      {"no wall", 4, false, false, 1, 0, 0, "spr_bridge_plank", {0, 3}},
      {"a forest of 1.6", 1.6, false, false, 1, 0, 0, "spr_bridge_plank", {6, 9}},
      {"the mountains", 3, false, false, 1, 0, 0, "spr_bridge_plank_snow", {0, 3, 6, 9}},
      {"no controller", std::nullopt, false, false, 1, 0, 0, "spr_bridge_plank", {0, 3}},
      {"mirrored: its left probe looks right", 1, false, true, -1, 1, 0, "spr_bridge_plank", {6, 9}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.roomType) Environment(*k.roomType);
    if (k.wallLeft) w.Create("obj_wall", 168, 200);
    if (k.wallRight) w.Create("obj_wall", 232, 200);
    CInstance* plank = w.Create("obj_bridge", 200, 200);
    w.Set(plank, bv::image_xscale, k.xscale);
    if (!k.roomType) w.Call("instance_deactivate_object", {w.ObjectIndex("obj_global_controller")});
    Script("scr_sprite_assignment_bridge", plank);
    if (!k.roomType) w.Call("instance_activate_object", {w.ObjectIndex("obj_global_controller")});
    EXPECT_EQ(w.Get(plank, v::leftEnd), k.leftEnd);
    EXPECT_EQ(w.Get(plank, v::rightEnd), k.rightEnd);
    EXPECT_EQ(w.Get(plank, bv::sprite_index), Sprite(k.sprite));
    EXPECT_EQ(k.frames.count(w.Get(plank, bv::image_index).num()), 1u);
    EXPECT_EQ(w.Get(plank, v::imageIndexDefault), w.Get(plank, bv::image_index));
    EXPECT_EQ(w.Get(plank, v::saveIMAGE_INDEX_DEFAULT), w.Get(plank, bv::image_index));
    ClearBlocks();
  }
}

TEST_F(SmallBlocks, AHalfStoneTakesTheShapeOfTheWallsAboveIt) {
  struct Case {
    const char* name;
    bool upLeft, above, upRight, justBelow;
    double frame;
    const char* mask;  // nullptr: unchanged
  };
  const std::vector<Case> cases = {
      {"walls up-left, above and up-right", true, true, true, false, 2, nullptr},
      {"a wall up-left only", true, false, false, false, 3, "spr_stone_half_se"},
      {"up-left and above (above is not looked at)", true, true, false, false, 3, "spr_stone_half_se"},
      {"above and up-right", false, true, true, false, 1, "spr_stone_half_sw"},
      {"up-left and up-right, nothing above", true, false, true, false, 0, nullptr},
      {"a wall just below", true, true, true, true, 0, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.upLeft) w.Create("obj_wall", 168, 168);
    if (k.above) w.Create("obj_wall", 200, 168);
    if (k.upRight) w.Create("obj_wall", 232, 168);
    if (k.justBelow) w.Create("obj_wall", 200, 216);
    CInstance* half = w.Create("obj_stone_half", 200, 200);
    w.Set(half, bv::image_index, 0);
    w.Set(half, bv::mask_index, -1);
    Script("scr_sprite_assignment_stone_half", half);
    EXPECT_EQ(w.Get(half, bv::image_index), k.frame);
    EXPECT_EQ(w.Get(half, bv::mask_index), k.mask ? Sprite(k.mask) : -1);
    ClearBlocks();
  }
}

// A spikes block links the background behind it, making one when none lies
// there; a second run makes no second one.
TEST_F(SmallBlocks, SpikesLinkTheirBackground) {
  CInstance* spikes = w.Create("obj_stone_spikes", 200, 200);  // outside the editor its create links one
  ASSERT_EQ(Count("obj_stone_spikes_background"), 1u);
  CInstance* back = w.InstancesOf("obj_stone_spikes_background")[0];
  EXPECT_EQ(w.Get(spikes, v::spikesBackground), Id(back));
  EXPECT_EQ(w.Get(back, v::parent), Id(spikes));
  Script("scr_sprite_assignment_stone_spikes", spikes);
  EXPECT_EQ(Count("obj_stone_spikes_background"), 1u);
  EXPECT_EQ(w.Get(spikes, v::spikesBackground), Id(back));
  ClearBlocks();
  // In the editor the block makes none; the script adopts one lying 8 below
  // its origin (keeping that one's owner) or makes one.
  w.SetGlobal(v::levelEditor, 1);
  CInstance* edited = w.Create("obj_stone_spikes", 200, 200);
  EXPECT_EQ(w.Get(edited, v::spikesBackground), k::noone);
  EXPECT_EQ(Count("obj_stone_spikes_background"), 0u);
  CInstance* lying = w.Create("obj_stone_spikes_background", 200, 200);
  w.Set(lying, v::parent, 777);
  Script("scr_sprite_assignment_stone_spikes", edited);
  EXPECT_EQ(w.Get(edited, v::spikesBackground), Id(lying));
  EXPECT_EQ(w.Get(lying, v::parent), 777);
  w.SetGlobal(v::levelEditor, 0);
}

TEST_F(SmallBlocks, ScaffoldingShowsItsPlaceInTheTower) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // 's' scaffolding, '#' the ground; the piece tested is 'x'
    double frame;
    bool plank;
  };
  const std::vector<Case> cases = {
      {"alone on the ground", {"x", "#"}, 0, true},
      {"alone in the air", {"x", ".", "."}, 4, true},
      {"the bottom of two", {"s", "x", "#"}, 2, false},
      {"the ground 3 cells below", {"s", "x", ".", ".", "#"}, 2, false},
      {"the ground 2 cells below", {"s", "x", ".", "#"}, 4, false},
      {"the ground 4 cells below", {"s", "x", ".", ".", ".", "#"}, 4, false},
      {"the top over a piece showing 4", {"x", "s", ".", "#"}, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto cells = Layout(k.rows, {{'s', "obj_scaffolding"}, {'x', "obj_scaffolding"}, {'#', "obj_stone_mid"}});
    CInstance* piece = nullptr;
    for (size_t r = 0; r < k.rows.size(); ++r) {
      if (k.rows[r][0] == 'x') piece = cells(0, static_cast<int>(r));
    }
    // Pieces below the tested one are tiled first.
    for (int r = static_cast<int>(k.rows.size()) - 1; r >= 0; --r) {
      if (k.rows[static_cast<size_t>(r)][0] == 's' && cells(0, r)->id > 0 &&
          w.Get(cells(0, r), bv::y) > w.Get(piece, bv::y)) {
        Script("scr_sprite_assignment_scaffolding", cells(0, r));
      }
    }
    const size_t planks = Count("obj_scaffolding_plank");
    Script("scr_sprite_assignment_scaffolding", piece);
    EXPECT_EQ(w.Get(piece, bv::image_index), k.frame);
    EXPECT_EQ(w.Get(Find(w.Get(piece, v::rearScaffolding)), bv::image_index), k.frame + 1);
    EXPECT_EQ(Count("obj_scaffolding_plank") - planks, k.plank ? 1u : 0u);
    if (k.plank) {
      EXPECT_EQ(w.Get(Find(w.Get(piece, v::plank)), bv::y), w.Get(piece, bv::y));
    }
    ClearBlocks();
  }
  // A piece with another above it and no ground within 8 cells keeps its frames.
  auto cells = Layout({"s", "x"}, {{'s', "obj_scaffolding"}, {'x', "obj_scaffolding"}});
  w.Set(cells(0, 1), bv::image_index, 5);
  Script("scr_sprite_assignment_scaffolding", cells(0, 1));
  EXPECT_EQ(w.Get(cells(0, 1), bv::image_index), 5);
  EXPECT_EQ(w.Get(Find(w.Get(cells(0, 1), v::rearScaffolding)), bv::image_index), 1);
}

TEST_F(SmallBlocks, APlankTakesItsLookFromTheWallsAroundIt) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // the plank at (1, 1); '#' walls, 'C' crates
    const char* script;
    const char* sprite;
    std::set<double> frames;
    double passable, depth;
    std::optional<double> fireX, selfFireYOffset, particlesX, particlesY;
  };
  const char* plank = "scr_sprite_assignment_plank";
  const std::vector<Case> cases = {
      {"walls both sides", {"...", "#p#", "..."}, plank, "spr_plank_top", {0, 1, 2}, 1, 9, {}, {}, {}, -14},
      {"walls all round", {".#.", "#p#", ".#."}, plank, "spr_plank_top", {0}, 1, 9, {}, {}, {}, -14},
      {"walls above and beside", {".#.", "#p#", "..."}, plank, "spr_plank_bottom", {0, 1, 2}, 0, 9, {}, {}, {}, 16},
      {"a wall right and below", {"...", ".p#", ".#."}, plank, "spr_plank_left", {3}, 0, 8, -16, 0, -16, -14},
      {"a wall left and below", {"...", "#p.", ".#."}, plank, "spr_plank_right", {3}, 0, 8, 16, 32, 16, -14},
      {"walls above, right and below", {".#.", ".p#", ".#."}, plank, "spr_plank_left", {0, 1, 2}, 0, 8, -16, 0,
       -16, -14},
      {"walls above and right", {".#.", ".p#", "..."}, plank, "spr_plank_bottom_left", {0}, 0, 9, -16, 16, -12, 12},
      {"walls above and left", {".#.", "#p.", "..."}, plank, "spr_plank_bottom_right", {0}, 0, 9, 16, 16, 12, 12},
      {"walls above and below: it finds itself and becomes an end twice", {".#.", ".p.", ".#."}, plank,
       "spr_plank_left", {0, 1, 2}, 0, 7, -16, 0, -16, -14},
      {"crates beside count as no wall", {"...", "CpC", "..."}, plank, "spr_plank_left", {0, 1, 2}, 0, 8, -16, 0,
       -16, -14},
      {"the earlier variant counts crates", {"...", "CpC", "..."}, "scr_sprite_assignment_plank_old",
       "spr_plank_top", {0, 1, 2}, 1, 9, {}, {}, {}, -14},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto cells = Layout(k.rows, {{'#', "obj_wall"}, {'C', "obj_crates1"}, {'p', "obj_plank"}});
    CInstance* p = cells(1, 1);
    w.Set(p, v::breakParticleOffsetX, 0);
    Script(k.script, p);
    EXPECT_EQ(w.Get(p, bv::sprite_index), Sprite(k.sprite));
    EXPECT_EQ(k.frames.count(w.Get(p, bv::image_index).num()), 1u) << w.Get(p, bv::image_index);
    EXPECT_EQ(w.Get(p, v::passable), k.passable);
    EXPECT_EQ(w.Get(p, bv::depth), k.depth);
    if (k.fireX) {
      EXPECT_EQ(w.Get(p, v::fireX), *k.fireX);
      EXPECT_EQ(w.Get(p, v::selfFireXOffset), *k.fireX);
    }
    if (k.selfFireYOffset) {
      EXPECT_EQ(w.Get(p, v::selfFireYOffset), *k.selfFireYOffset);
    }
    EXPECT_EQ(w.Get(p, v::breakParticleOffsetX), k.particlesX.value_or(0));
    EXPECT_EQ(w.Get(p, v::breakParticleOffsetY), k.particlesY.value_or(-14));
    ClearBlocks();
  }
}

TEST_F(SmallBlocks, AnInteriorPlatformTakesThePieceOfItsRow) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // the platform tested at (1, 0); 'p' platforms
    bool useIndexes;
    const char* mid;  // its middle sprite
    const char* sprite;
    std::set<double> frames;
  };
  const std::vector<Case> cases = {
      {"alone", {".p."}, false, "spr_stone_interior_platform_mid", "spr_stone_interior_platform_single", {0}},
      {"alone, with indexes", {".p."}, true, "spr_stone_interior_platform_mid", "spr_stone_interior_platform_single",
       {2}},
      {"the row's left end", {".pp"}, true, "spr_stone_interior_platform_mid", "spr_stone_interior_platform_left", {3}},
      {"the row's right end", {"pp."}, true, "spr_stone_interior_platform_mid", "spr_stone_interior_platform_right",
       {4}},
      {"stone middle", {"ppp"}, true, "spr_stone_interior_platform_mid", "spr_stone_interior_platform_mid", {0}},
      {"palace middle", {"ppp"}, false, "spr_palace_terrain_passable_mid", "spr_palace_terrain_passable_mid", {0, 1}},
      {"a platform a row lower does not join", {".p.", "p.p"}, false, "spr_stone_interior_platform_mid",
       "spr_stone_interior_platform_single", {0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto cells = Layout(k.rows, {{'p', "obj_stone_interior_platform"}});
    CInstance* p = cells(1, 0);
    w.Set(p, v::useIndexes, k.useIndexes);
    w.Set(p, v::spriteMid, Sprite(k.mid));
    w.Set(p, bv::image_index, 0);
    Script("scr_sprite_assignment_stone_interior_platform", p);
    EXPECT_EQ(w.Get(p, bv::sprite_index), Sprite(k.sprite));
    EXPECT_EQ(k.frames.count(w.Get(p, bv::image_index).num()), 1u) << w.Get(p, bv::image_index);
    ClearBlocks();
  }
}

TEST_F(SmallBlocks, ALadderTopTakesItsFrameFromItsNeighbours) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // row 0: walls '#'; row 1: ladder tops 't', the tested one at (1, 1)
    double frame;
  };
  const std::vector<Case> cases = {
      {"alone", {"...", ".t."}, 3},        {"alone under a wall", {".#.", ".t."}, 7},
      {"a left end under a wall", {".#.", ".tt"}, 0}, {"a left end in the open", {"...", ".tt"}, 2},
      {"a right end under a wall", {".#.", "tt."}, 6}, {"a right end in the open", {"...", "tt."}, 4},
      {"a middle", {".#.", "ttt"}, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto cells = Layout(k.rows, {{'#', "obj_wall"}, {'t', "obj_city_ladder_top"}});
    Script("scr_sprite_assignment_ladder_top", cells(1, 1));
    EXPECT_EQ(w.Get(cells(1, 1), bv::image_index), k.frame);
    ClearBlocks();
  }
}

// The secondary pass, run on a row's left end, gives the blocks between the
// row's middle and each end the inner piece of that side.
TEST_F(SmallBlocks, ALadderTopRowGetsItsInnerPieces) {
  struct Case {
    int n;  // blocks right of the left end
    std::vector<double> frames;
  };
  for (const Case& k : {Case{2, {3, 3}}, Case{3, {2, 3, 4}}, Case{4, {3, 2, 3, 4}}, Case{5, {2, 2, 3, 4, 4}},
                        Case{6, {3, 2, 2, 3, 4, 4}}}) {
    SCOPED_TRACE(k.n);
    std::vector<CInstance*> row;
    for (int i = 0; i <= k.n; ++i) row.push_back(w.Create("obj_city_ladder_top", CellX(i), CellY(1)));
    for (CInstance* t : row) {
      w.Set(t, bv::image_index, 3);
      w.Set(t, v::topPlatform, k::noone);
    }
    w.Set(row[0], bv::image_index, 2);
    Script("scr_sprite_assignment_ladder_top_secondary", row[0]);
    for (int i = 0; i < k.n; ++i) EXPECT_EQ(w.Get(row[static_cast<size_t>(i + 1)], bv::image_index), k.frames[i]) << i;
    ClearBlocks();
  }
  // A visited block under a wall takes its side's railing piece; a row not
  // started from its left end is not changed.
  std::vector<CInstance*> row;
  for (int i = 0; i <= 3; ++i) row.push_back(w.Create("obj_city_ladder_top", CellX(i), CellY(1)));
  CInstance* wall = w.Create("obj_wall", CellX(3), CellY(0));
  for (CInstance* t : row) {
    w.Set(t, bv::image_index, 3);
    w.Set(t, v::topPlatform, k::noone);
  }
  w.Set(row[3], v::topPlatform, Id(wall));
  w.Set(row[0], bv::image_index, 6);
  Script("scr_sprite_assignment_ladder_top_secondary", row[0]);
  EXPECT_EQ(w.Get(row[3], bv::image_index), 3) << "not a left end: nothing";
  w.Set(row[0], bv::image_index, 0);
  Script("scr_sprite_assignment_ladder_top_secondary", row[0]);
  EXPECT_EQ(w.Get(row[1], bv::image_index), 2);
  EXPECT_EQ(w.Get(row[3], bv::image_index), 5);
}

TEST_F(SmallBlocks, ACrateTakesOneOfItsSixLooks) {
  const auto& mantles = w.SpyScript("scr_mantling_coordinates");
  struct Case {
    double type;
    const char* sprite;
    const char* chunks;  // nullptr: unchanged
  };
  for (const Case& k : {Case{0, "spr_crates1", "spr_crates_chunks_1"}, Case{1, "spr_crates1", "spr_crates_chunks_1"},
                        Case{2, "spr_crates2", "spr_crates_chunks_2"}, Case{3.7, "spr_crates3", "spr_crates_chunks_3"},
                        Case{4, "spr_crates4", "spr_crates_chunks_2"}, Case{5, "spr_crates5", "spr_crates_chunks_2"},
                        Case{6, "spr_crates6", "spr_crates_chunks_3"}, Case{7, "spr_crates1", nullptr},
                        Case{-1, "spr_crates1", nullptr}}) {
    SCOPED_TRACE(k.type);
    CInstance* crate = w.Create("obj_crates1", 200, 200);
    w.Set(crate, v::chunkSpriteIndex, 12345);
    const size_t before = mantles.size();
    Script("scr_crates", crate, {k.type});
    EXPECT_EQ(w.Get(crate, bv::sprite_index), Sprite(k.sprite));
    EXPECT_EQ(w.Get(crate, v::currentSprite), Sprite(k.sprite));
    EXPECT_EQ(w.Get(crate, v::chunkSpriteIndex), k.chunks ? Sprite(k.chunks) : 12345);
    EXPECT_EQ(w.Get(Find(w.Get(crate, v::frontCrate)), bv::sprite_index), Sprite(k.sprite));
    EXPECT_EQ(mantles.size() - before, 1u) << "fresh mantle points";
    ClearBlocks();
  }
  CInstance* bare = w.Create("obj_crates1", 200, 200);
  w.Call("instance_destroy", {w.Get(bare, v::frontCrate)});
  Script("scr_crates", bare, {5});
  EXPECT_EQ(w.Get(bare, bv::sprite_index), Sprite("spr_crates5"));
}

TEST_F(SmallBlocks, AGateIsSetUpWithItsFrameChainAndLock) {
  struct Case {
    const char* object;
    double barX, barY;  // a padlock bar; x < 0: none in the room
    double rear, front, flammable;
    bool locked;
  };
  for (const Case& k : {Case{"obj_gate", -1, 0, 0, 6, -1, false}, Case{"obj_gate_metal", 230, 210, 1, 7, 0, true},
                        Case{"obj_gate_platinum", 260, 200, 0, 6, -1, false},
                        Case{"obj_gate", 180, 170, 0, 6, -1, true}}) {
    SCOPED_TRACE(k.object);
    CInstance* bar = k.barX < 0 ? nullptr : w.Create("obj_padlock_bar", k.barX, k.barY);
    CInstance* padlock = w.Create("obj_padlock", 200, 200);
    CInstance* gate = w.Create(k.object, 200, 200);
    Script("scr_gate_sprite_assignment", gate);
    CInstance* rear = Find(w.Get(gate, v::gateFrameRear));
    CInstance* front = Find(w.Get(gate, v::gateFrameFront));
    ASSERT_NE(rear, nullptr);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(w.Get(rear, bv::image_index), k.rear);
    EXPECT_EQ(w.Get(front, bv::image_index), k.front);
    EXPECT_EQ(w.Get(rear, bv::depth), 9);
    EXPECT_EQ(w.Get(front, bv::depth), -35);
    for (CInstance* half : {rear, front}) {
      EXPECT_EQ(w.Get(half, v::parent), Id(gate));
      if (k.flammable >= 0) {
        EXPECT_EQ(w.Get(half, v::flammable), k.flammable);
      }
    }
    CInstance* chain = Find(w.Get(gate, v::gateChainBottom));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(w.Get(chain, bv::x), 193);
    EXPECT_EQ(w.Get(chain, bv::y), 158);
    EXPECT_EQ(w.Get(chain, v::parent), Id(gate));
    EXPECT_EQ(w.Get(gate, v::padlockBar), bar != nullptr && k.locked ? Val(Id(bar)) : Val(k::noone));
    EXPECT_EQ(w.Get(gate, v::padlock), Id(padlock));
    EXPECT_EQ(w.Get(gate, v::locked), k.locked ? 1 : 0);
    for (auto [name, value] : std::initializer_list<std::pair<const char*, double>>{
             {"originY", 200}, {"destinationY", 168}, {"gateSpeed", 1}, {"gateSpeedSlow", 1}, {"gateSpeedFast", 4},
             {"gateTopY", 158}, {"gateChainX", 193}, {"open", 0}, {"door", 1}, {"flammable", 1},
             {"openAttemptTimerMax", 40}, {"jiggleTimerMax", 4}, {"save_open", 0}, {"save_y", 200},
             {"save_gateSpeed", 1}, {"save_image_index", 2}}) {
      EXPECT_EQ(w.Var(gate, name), value) << name;
    }
    EXPECT_EQ(w.Var(gate, "save_locked"), k.locked ? 1 : 0);
    ClearBlocks();
  }
  // Every run makes new pieces.
  CInstance* gate = w.Create("obj_gate", 200, 200);
  Script("scr_gate_sprite_assignment", gate);
  Script("scr_gate_sprite_assignment", gate);
  EXPECT_EQ(Count("obj_gate_frame"), 4u);
  EXPECT_EQ(Count("obj_gate_chain_bottom"), 2u);
}

// A gate's switch link that names no switch is cleared in the level editor
// (the controller's flag, or the globals' editing pause) and kept otherwise.
TEST_F(SmallBlocks, AGatesStaleSwitchLinkIsClearedInTheEditor) {
  struct Case {
    double controllerEditor, globalEditor, globalPaused;
    bool cleared;
  };
  for (const Case& k : {Case{0, 0, 0, false}, Case{1, 0, 0, true}, Case{0.7, 0, 0, false}, Case{0, 1, 1, true},
                        Case{0, 1, 0, false}}) {
    SCOPED_TRACE(std::to_string(k.controllerEditor) + " " + std::to_string(k.globalEditor) + " " +
                 std::to_string(k.globalPaused));
    w.Set(controller, v::levelEditor, k.controllerEditor);
    w.SetGlobal(v::levelEditor, k.globalEditor);
    w.SetGlobal(v::paused, k.globalPaused);
    CInstance* gate = w.Create("obj_gate", 200, 200);
    w.Set(gate, v::gateSwitch, 123456);  // a switch that is gone
    Script("scr_gate_sprite_assignment", gate);
    EXPECT_EQ(w.Get(gate, v::gateSwitch), k.cleared ? Val(k::noone) : Val(123456));
    ClearBlocks();
  }
  w.SetGlobal(v::levelEditor, 0);
  w.SetGlobal(v::paused, 0);
}

TEST_F(SmallBlocks, MushroomsStandAwayFromTheirBlockAndGlow) {
  struct Case {
    const char* name;
    bool below, above, right, left;
    double angle;
  };
  for (const Case& k : {Case{"floor and ceiling", true, true, false, false, 0}, Case{"ceiling", false, true, false, false, 180},
                        Case{"right wall", false, false, true, false, 90}, Case{"left wall", false, false, false, true, 270},
                        Case{"nothing", false, false, false, false, 45}}) {
    SCOPED_TRACE(k.name);
    if (k.below) w.Create("obj_wall", 200, 232);
    if (k.above) w.Create("obj_wall", 200, 168);
    if (k.right) w.Create("obj_wall", 235, 200);
    if (k.left) w.Create("obj_wall", 166, 200);
    CInstance* m = w.Create("obj_mushrooms", 200, 200);
    w.Set(m, bv::image_angle, 45);
    Script("scr_sprite_assignment_mushrooms", m);
    EXPECT_EQ(w.Get(m, bv::image_angle), k.angle);
    ClearBlocks();
  }
  for (const char* sprite : {"spr_mushrooms", "spr_mushrooms4"}) {
    SCOPED_TRACE(sprite);
    CInstance* m = w.Create("obj_mushrooms", 200, 200);
    w.Set(m, bv::sprite_index, Sprite(sprite));
    Script("scr_mushrooms_glow", m);
    Script("scr_mushrooms_glow", m);
    ASSERT_EQ(Count("obj_ice_glow"), 1u);
    CInstance* glow = Find(w.Get(m, v::glow));
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(w.Get(glow, bv::y), 204);
    EXPECT_FLOAT_EQ(static_cast<float>(w.Get(glow, v::alphaMax).num()), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(w.Get(glow, bv::image_xscale).num()), 0.55f);
    EXPECT_FLOAT_EQ(static_cast<float>(w.Get(glow, bv::image_yscale).num()), 0.55f);
    EXPECT_EQ(w.Get(glow, v::lightSpriteIndex), Sprite("spr_light_lowres_levels"));
    const bool fourth = std::string(sprite) == "spr_mushrooms4";
    EXPECT_EQ(w.IsSet(glow, v::startHue), fourth);
    if (fourth) {
      EXPECT_EQ(w.Get(glow, v::startHue), 90);
      EXPECT_EQ(w.Get(glow, v::startHueInitial), 90);
      EXPECT_EQ(w.Get(glow, bv::sprite_index), Sprite("spr_checkpoint_glow"));
    }
    // A light that is gone is made again.
    w.Call("instance_destroy", {Id(glow)});
    Script("scr_mushrooms_glow", m);
    EXPECT_EQ(Count("obj_ice_glow"), 1u);
    ClearBlocks();
  }
}

// The corner overlay: one piece per block, its flags replaced on each call,
// moved in front of a wall drawn in front of it at the block's point.
TEST_F(SmallBlocks, TheCornerOverlayIsReusedAndKeptInFront) {
  struct Case {
    double blockDepth;
    double overlayDepth;
  };
  for (const Case& k : {Case{10, 9}, Case{5, 4}, Case{9, 9}}) {
    SCOPED_TRACE(k.blockDepth);
    CInstance* block = w.Create("obj_stone_mid", 200, 200);
    w.Set(block, bv::depth, k.blockDepth);
    Script("scr_corner_sprite_creation", block, {Sprite("spr_dirt_mid_corners_overlay"), 1, 0, 0, 1});
    Script("scr_corner_sprite_creation", block, {Sprite("spr_stone_mid_corners_overlay"), 0, 1, 1, 0});
    ASSERT_EQ(Count("obj_wall_corner"), 1u);
    CInstance* piece = Find(w.Get(block, v::cornerSpriteObject));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(w.Get(piece, bv::sprite_index), Sprite("spr_stone_mid_corners_overlay"));
    EXPECT_EQ(w.Get(piece, v::nw), 0);
    EXPECT_EQ(w.Get(piece, v::ne), 1);
    EXPECT_EQ(w.Get(piece, v::sw), 1);
    EXPECT_EQ(w.Get(piece, v::se), 0);
    EXPECT_EQ(w.Get(piece, bv::depth), k.overlayDepth);
    ClearBlocks();
  }
}

}  // namespace
}  // namespace kv::game::test
