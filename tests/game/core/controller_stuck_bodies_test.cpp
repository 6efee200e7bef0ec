// The controller's stuck-body stage: stranded fish back into water and one
// stuck enemy per pass out of a wall, which ends the begin step.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/obj_global_controller/begin_step_stages.h"
#include "game/core/api/api.h"
#include "tests/game/core/controller_world.h"
#include "tests/game/support/game_world.h"

namespace kv::game::test {
namespace {

using controller::BeginStepLocals;
using controller::StageStuckBodies;

// Walls are 32 x 32 blocks, enemies 16 x 16 with their origin in the middle,
// fish and water tiles 16 x 16; view 0 shows (0, 0)-(320, 240).
class StuckBodies : public ::testing::Test {
 protected:
  void SetUp() override {
    w.AddSprite(SpriteSpec{.name = "spr_test_block", .width = 32, .height = 32});
    w.AddSprite(SpriteSpec{.name = "spr_test_body", .width = 16, .height = 16, .origin_x = 8, .origin_y = 8});
    for (const char* o : {"obj_global_controller", "obj_wall", "obj_gate", "obj_enemy", "obj_fish", "obj_water_tile"}) {
      w.UseObject(o);
    }
    SpriteOf("obj_wall", "spr_test_block");
    SpriteOf("obj_gate", "spr_test_block");
    SpriteOf("obj_enemy", "spr_test_body");
    SpriteOf("obj_fish", "spr_test_body");
    SpriteOf("obj_water_tile", "spr_test_body");
    // obj_gate is a kind of wall (its definition comes with a later part of the game).
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == "obj_gate") o.parent = "obj_wall";
    }
    UseGlobalController(w);
    w.Views({ViewSpec{.x = 0, .y = 0, .width = 320, .height = 240}});
    ASSERT_TRUE(w.Load());
    SeedControllerGlobals(w);
    // The start-up script's values that a wall's destroy event reads.
    w.SetGlobal(v::levelEditor, 0);
    w.SetGlobal(v::paused, 0);
    controllerInstance = w.Create("obj_global_controller", 0, 0);
    w.Set(controllerInstance, v::enemyStuckTimer, 0);
    w.Set(controllerInstance, v::enemyStuckTimerMax, 0);  // a pass on every call
    w.PinBuiltinVariable("fps_real", 60);
  }

  void SpriteOf(const std::string& object, const std::string& sprite) {
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == object) o.sprite = sprite;
    }
  }

  CInstance* Wall(double x, double y, bool passable = false, const char* object = "obj_wall") {
    CInstance* wall = w.Create(object, x, y);
    w.Set(wall, v::passable, passable ? 1 : 0);
    return wall;
  }

  CInstance* Enemy(double x, double y) {
    CInstance* e = w.Create("obj_enemy", x, y);
    w.Set(e, v::hp, 10);
    w.Set(e, v::temperature, 0);
    w.Set(e, v::temperatureMin, -10);
    w.Set(e, v::freezeBlock, -4);
    return e;
  }

  Flow Run() {
    Ctx c = w.CtxOf(controllerInstance);
    BeginStepLocals l;
    return StageStuckBodies(c, l);
  }

  GameWorld w;
  CInstance* controllerInstance = nullptr;
};

TEST_F(StuckBodies, AStuckEnemyMovesToTheFirstFreeSpotAndEndsTheEvent) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> blocked;  // walls around the one at (100, 100)
    double x, y;                                     // where the enemy ends
  };
  const std::vector<Case> cases = {
      {"up first", {}, 116, 84},
      {"left when up is blocked", {{100, 68}}, 84, 116},
      {"right after left", {{100, 68}, {68, 100}}, 148, 116},
      {"down after right", {{100, 68}, {68, 100}, {132, 100}}, 116, 148},
      {"diagonals last", {{100, 68}, {68, 100}, {132, 100}, {100, 132}}, 84, 84},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* wall = Wall(100, 100);
    std::vector<CInstance*> made = {wall};
    for (auto [x, y] : k.blocked) made.push_back(Wall(x, y));
    CInstance* enemy = Enemy(116, 116);
    EXPECT_EQ(Run(), Flow::kExitEvent);
    EXPECT_EQ(w.Get(enemy, bv::x), k.x);
    EXPECT_EQ(w.Get(enemy, bv::y), k.y);
    EXPECT_EQ(w.Get(enemy, v::stuckWall), wall->id);
    EXPECT_EQ(w.Get(controllerInstance, v::enemyStuckTimer), 0);
    w.Call("instance_destroy", {enemy->id});
    for (CInstance* m : made) w.Call("instance_destroy", {m->id});
    w.Step();  // the destroyed ones go
  }
}

TEST_F(StuckBodies, EnemiesThatAreNotStuckStayAndTheEventGoesOn) {
  struct Case {
    const char* name;
    std::function<void(GameWorld&, CInstance* enemy)> arrange;
    bool wallRecorded;
  };
  const std::vector<Case> cases = {
      {"in a passable wall", [](GameWorld&, CInstance*) {}, true},
      {"frozen cold", [](GameWorld& g, CInstance* e) { g.Set(e, v::temperature, -10); }, false},
      {"held by a freeze block",
       [](GameWorld& g, CInstance* e) { g.Set(e, v::freezeBlock, g.Create("obj_fish", 500, 500)->id); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* wall = Wall(100, 100, std::string(k.name) == "in a passable wall");
    CInstance* enemy = Enemy(116, 116);
    k.arrange(w, enemy);
    EXPECT_EQ(Run(), Flow::kContinue);
    EXPECT_EQ(w.Get(enemy, bv::x), 116);
    EXPECT_EQ(w.Get(enemy, v::stuckWall), k.wallRecorded ? Val(wall->id) : Val(-4));
    w.Call("instance_destroy", {enemy->id});
    w.Call("instance_destroy", {wall->id});
    w.Step();
  }
}

TEST_F(StuckBodies, ADeadEnemyInAGateStaysButOneInAPlainWallMoves) {
  Wall(100, 100, false, "obj_gate");
  CInstance* dead = Enemy(116, 116);
  w.Set(dead, v::hp, 0);
  EXPECT_EQ(Run(), Flow::kContinue);
  EXPECT_EQ(w.Get(dead, v::stuckWall), -4);
  Wall(300, 100);
  CInstance* deadInWall = Enemy(316, 116);
  w.Set(deadInWall, v::hp, 0);
  EXPECT_EQ(Run(), Flow::kExitEvent);
  EXPECT_EQ(w.Get(deadInWall, bv::y), 84);
}

TEST_F(StuckBodies, OnlyOneEnemyMovesPerPass) {
  Wall(100, 100);
  Wall(300, 100);
  Enemy(116, 116);
  Enemy(316, 116);
  EXPECT_EQ(Run(), Flow::kExitEvent);
  int moved = 0;
  for (CInstance* e : w.InstancesOf("obj_enemy")) moved += w.Get(e, bv::y) == 84 ? 1 : 0;
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(Run(), Flow::kExitEvent);
  for (CInstance* e : w.InstancesOf("obj_enemy")) EXPECT_EQ(w.Get(e, bv::y), 84);
}

TEST_F(StuckBodies, TheTimerCountsOnlyWhileAnEnemyExists) {
  w.Set(controllerInstance, v::enemyStuckTimerMax, 600);
  EXPECT_EQ(Run(), Flow::kContinue);
  EXPECT_EQ(w.Get(controllerInstance, v::enemyStuckTimer), 0) << "no enemy: nothing moves, not even the timer";
  Enemy(500, 400);
  for (int i = 0; i < 600; ++i) ASSERT_EQ(Run(), Flow::kContinue);
  EXPECT_EQ(w.Get(controllerInstance, v::enemyStuckTimer), 600);
  EXPECT_EQ(Run(), Flow::kContinue);  // the pass: nobody is stuck
  EXPECT_EQ(w.Get(controllerInstance, v::enemyStuckTimer), 0);
}

TEST_F(StuckBodies, StrandedFishReturnToWaterEvenBelowFullSpeed) {
  w.PinBuiltinVariable("fps_real", 30);
  CInstance* water = w.Create("obj_water_tile", 600, 400);
  w.Create("obj_water_tile", 900, 900);
  CInstance* stranded = w.Create("obj_fish", 500, 300);    // off screen, dry
  CInstance* visible = w.Create("obj_fish", 330, 100);     // within 16 pixels of the view
  CInstance* swimming = w.Create("obj_fish", 605, 405);    // off screen, in water
  Wall(100, 100);
  CInstance* stuck = Enemy(116, 116);
  EXPECT_EQ(Run(), Flow::kContinue) << "below full speed no enemy moves";
  EXPECT_EQ(w.Get(stuck, bv::x), 116);
  EXPECT_EQ(w.Get(stranded, bv::x), w.Get(water, bv::x));
  EXPECT_EQ(w.Get(stranded, bv::y), w.Get(water, bv::y));
  EXPECT_EQ(w.Get(visible, bv::x), 330);
  EXPECT_EQ(w.Get(swimming, bv::x), 605);
}

}  // namespace
}  // namespace kv::game::test
