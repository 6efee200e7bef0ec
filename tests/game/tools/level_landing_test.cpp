// A player dropped onto a level's stone cells stands on them. The player's
// own movement comes with a later part of the game; what lands it here is
// the bodies' collision code that exists: each step the vertical probe looks
// below the falling body's feet and, on contact, the resolution seats it on
// the block's top (whole pixels).
#include <gtest/gtest.h>

#include "game/core/api/api.h"
#include "tests/game/bodies/terrain_world.h"
#include "tests/game/tools/level_world.h"

namespace kv::game::test {
namespace {

class LevelLanding : public ::testing::Test, public TerrainWorld {
 protected:
  LevelLanding() : TerrainWorld(CellCodeObjects()) {
    w.UseObject("obj_player");
    for (const char* o : {"obj_stone_tiles_clean", "obj_stone_tiles_rough", "obj_palace_terrain",
                          "obj_lighting", "obj_key"}) {
      w.UseObject(o);
    }
    // The player is a body (16 x 16 here, its origin in the middle); its
    // definition comes with a later part of the game.
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == "obj_player") {
        o.parent = "obj_throwable";
        o.sprite = archive::Ref("spr_test_body");
      }
    }
  }
  void SetUp() override {
    ASSERT_TRUE(Start());
    w.SetGlobal(v::roomType, 0);
    w.SetGlobal(v::night, 0);
  }
};

TEST_F(LevelLanding, APlayerDroppedOnStoneCellsStandsOnThem) {
  struct Case {
    const char* name;
    double startX;
  };
  // The room is 640 x 480 (20 x 15 cells); row 12 is stone from column 2 to
  // 17, so its blocks span x 48 .. 559 and y 368 .. 399 (centred on their
  // corners at y 384).
  const std::vector<Case> cases = {
      {"over the middle of a block", 128},
      {"over the seam of two blocks", 112},
      {"with one foot over the last block", 563},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<std::string> rows(15, std::string(20, '.'));
    for (int i = 2; i < 18; ++i) rows[12][static_cast<size_t>(i)] = 'b';
    rows[0][0] = 'e';
    w.WriteSave("Levels/landing.ini",
                LevelIni(LevelSpec{.all = GridRows(rows), .playerX = std::to_string(k.startX), .playerY = "100"}));
    w.SetGlobal(v::levelEditorRoomName, Val("landing"));
    CInstance* caller = w.Create("obj_global_controller", -100, -100);
    w.CallScript("scr_level_editor_import", {}, caller);
    ASSERT_EQ(w.InstancesOf("obj_player").size(), 1u);
    CInstance* player = w.InstancesOf("obj_player")[0];
    ASSERT_EQ(w.Get(player, bv::x), k.startX);
    ASSERT_EQ(w.Get(player, bv::y), 100);

    // Falling 3 pixels a step until the probe finds a floor.
    w.Set(player, v::vsp, 3);
    int steps = 0;
    for (; steps < 200; ++steps) {
      Script("scr_check_collision_vertical", player);
      if (w.Get(player, v::vC) != k::noone) break;
      w.Set(player, bv::y, w.Get(player, bv::y) + w.Get(player, v::vsp));
    }
    ASSERT_LT(steps, 200) << "the player found no floor";
    const Val floor = w.Get(player, v::vC);
    CInstance* block = w.Find(floor.num());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(w.Get(block, bv::object_index), w.ObjectIndex("obj_stone_mid"));
    EXPECT_EQ(w.Get(block, bv::y), 384) << "a block of the stone row";
    Script("scr_adjust_collision_vertical", player);
    EXPECT_EQ(w.Get(player, bv::bbox_bottom), 367) << "standing on the row's top (y 368)";
    EXPECT_EQ(w.Get(player, bv::y), 360);

    // It stays there: the probe keeps finding the block under its feet.
    Script("scr_check_collision_vertical", player);
    EXPECT_EQ(w.Get(player, v::vC), floor);
    Script("scr_adjust_collision_vertical", player);
    EXPECT_EQ(w.Get(player, bv::y), 360);

    for (const char* o : {"obj_player", "obj_stone_mid", "obj_stone_interior", "obj_global_controller"}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
    w.Step();
  }
}

}  // namespace
}  // namespace kv::game::test
