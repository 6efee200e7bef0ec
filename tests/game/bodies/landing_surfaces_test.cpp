// What lies under and around a landing body: the passable-surface tests,
// the surface under the feet, and whether the body came down in cover
// (grass, a snow pile not thawed too far, or sulphur).
#include <gtest/gtest.h>

#include <functional>

#include "game/core/api/api.h"
#include "tests/game/bodies/terrain_world.h"

namespace kv::game::test {
namespace {

class LandingSurfaces : public ::testing::Test, public TerrainWorld {
 protected:
  LandingSurfaces()
      : TerrainWorld({"obj_flammable_terrain", "obj_sulphur", "obj_carpet", "obj_snow_pile", "obj_grass"}) {
    // Deposits and carpets: 64 x 64 with the origin in the middle.
    w.AddSprite(SpriteSpec{.name = "spr_test_deposit", .width = 64, .height = 64, .origin_x = 32, .origin_y = 32});
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == "obj_sulphur" || o.name == "obj_carpet") o.sprite = "spr_test_deposit";
    }
  }
  void SetUp() override { ASSERT_TRUE(Start()); }

 public:
  // A flammable block at (x, y) (box x - 16 .. x + 15), with grass on it when asked.
  CInstance* Block(double x, double y, bool withGrass) {
    CInstance* b = Wall(x, y, "obj_flammable_terrain");
    if (withGrass) {
      w.Set(b, v::surface, 1);
      w.Set(b, v::grass, Id(w.Create("obj_grass", x, y - 32)));
    }
    return b;
  }
  // A snow block whose pile shows `frame` (the pile hides up to frame 7).
  CInstance* SnowBlock(double x, double y, double frame) {
    CInstance* b = Wall(x, y, "obj_flammable_terrain");
    w.Set(b, v::snowStone, 1);
    CInstance* pile = w.Create("obj_snow_pile", x, y - 32);
    w.Set(pile, v::hideThreshold, 7);  // the pile's create event comes with a later part of the game
    w.Set(pile, bv::image_index, frame);
    w.Set(b, v::snowpile, Id(pile));
    return b;
  }
  CInstance* Sulphur(double x, double y, double destroyed) {
    CInstance* s = w.Create("obj_sulphur", x, y);
    w.Set(s, v::destroyed, destroyed);
    return s;
  }
  void Clear() {
    for (const char* o : {kBody, "obj_wall", "obj_wall_passable", "obj_wall_water", "obj_flammable_terrain",
                          "obj_sulphur", "obj_carpet", "obj_snow_pile", "obj_grass"}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
    w.Step();
  }
};

TEST_F(LandingSurfaces, PassableTestsAtAPointOrAlongALine) {
  CInstance* passable = Wall(100, 100, "obj_wall_passable");  // box 84..115 x 84..99
  CInstance* solid = Wall(200, 100);
  CInstance* water = Wall(300, 100, "obj_wall_water");
  CInstance* caller = Body(500, 400);
  struct Case {
    const char* name;
    const char* script;
    std::vector<Val> args;
    double expected;
  };
  const std::vector<Case> cases = {
      {"a point over a passable wall", "scr_collision_point_passable", {100, 90}, 1},
      {"a point over a solid wall", "scr_collision_point_passable", {200, 90}, 0},
      {"a point over nothing", "scr_collision_point_passable", {400, 90}, 0},
      {"a water marker is not a wall", "scr_collision_point_passable", {300, 90}, 0},
      {"a given noone wins over the point", "scr_collision_point_passable", {100, 90, k::noone}, 0},
      {"a given block wins over the point", "scr_collision_point_passable", {400, 90, Id(passable)}, 1},
      {"a given solid block", "scr_collision_point_passable", {100, 90, Id(solid)}, 0},
      {"a line across a passable wall", "scr_collision_line_passable", {60, 90, 130, 90}, 1},
      {"a line across a solid wall", "scr_collision_line_passable", {170, 90, 230, 90}, 0},
      {"a line given a block tests the block", "scr_collision_line_passable", {170, 90, 230, 90, Id(passable)}, 1},
      {"a line given the water marker", "scr_collision_line_passable", {0, 0, 1, 1, Id(water)}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(Script(k.script, caller, k.args), k.expected);
  }
}

// The body at (100, 176) has its bottom row at 183; a block at (100, 200)
// has its top row at 184.
TEST_F(LandingSurfaces, TheSurfaceUnderTheFeet) {
  struct Case {
    const char* name;
    std::function<CInstance*(LandingSurfaces&)> arrange;  // gives the surface expected, or null
    double bodyY;
  };
  const std::vector<Case> cases = {
      {"flammable terrain", [](LandingSurfaces& t) { return t.Block(100, 200, false); }, 176},
      {"a plain wall is no overlay surface",
       [](LandingSurfaces& t) {
         t.Wall(100, 200);
         return static_cast<CInstance*>(nullptr);
       },
       176},
      {"nothing", [](LandingSurfaces&) { return static_cast<CInstance*>(nullptr); }, 176},
      {"a carpet", [](LandingSurfaces& t) { return t.w.Create("obj_carpet", 100, 200); }, 176},
      {"flammable terrain before a carpet",
       [](LandingSurfaces& t) {
         t.w.Create("obj_carpet", 100, 200);
         return t.Block(100, 200, false);
       },
       176},
      // A deposit at y 216 has its top row at 184.
      {"sulphur two pixels inside the box", [](LandingSurfaces& t) { return t.Sulphur(100, 216, 0); }, 179},
      {"sulphur just below the box is not found",
       [](LandingSurfaces& t) {
         t.Sulphur(100, 216, 0);
         return static_cast<CInstance*>(nullptr);
       },
       176},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* expected = k.arrange(*this);
    CInstance* body = Body(100, k.bodyY);
    EXPECT_EQ(Script("scr_vertical_collision_overlay", body), expected != nullptr ? Val(Id(expected)) : Val(k::noone));
    Clear();
  }
  // An offset moves the probe down.
  CInstance* deep = Block(100, 216, false);  // top row 200
  CInstance* body = Body(100, 176);
  EXPECT_EQ(Script("scr_vertical_collision_overlay", body), k::noone);
  EXPECT_EQ(Script("scr_vertical_collision_overlay", body, {16}), Id(deep));
}

TEST_F(LandingSurfaces, ALandingBodyIsInCoverOnGrassSnowOrSulphur) {
  struct Case {
    const char* name;
    std::function<void(LandingSurfaces&, CInstance* body)> arrange;
    double answer;
    bool overlayKept;  // the floor block gave cover: verticalCollisionOverlay untouched
  };
  auto floor = [](LandingSurfaces& t, CInstance* body, CInstance* block) { t.w.Set(body, v::vC, t.Id(block)); };
  const std::vector<Case> cases = {
      {"on an unburnt grass block", [&](LandingSurfaces& t, CInstance* b) { floor(t, b, t.Block(100, 200, true)); },
       1, true},
      {"on a burnt grass block",
       [&](LandingSurfaces& t, CInstance* b) {
         CInstance* block = t.Block(100, 200, true);
         t.w.Set(block, v::burnt, 1);
         floor(t, b, block);
       },
       0, false},
      {"on a grass block whose grass is gone",
       [&](LandingSurfaces& t, CInstance* b) {
         CInstance* block = t.Block(100, 200, true);
         t.w.Call("instance_destroy", {t.w.Get(block, v::grass)});
         floor(t, b, block);
       },
       0, false},
      {"on snow with the pile at its threshold",
       [&](LandingSurfaces& t, CInstance* b) { floor(t, b, t.SnowBlock(100, 200, 7)); }, 1, true},
      {"on snow with the pile thawed past it",
       [&](LandingSurfaces& t, CInstance* b) { floor(t, b, t.SnowBlock(100, 200, 8)); }, 0, false},
      {"on grass whose surface is not grass",
       [&](LandingSurfaces& t, CInstance* b) {
         CInstance* block = t.Block(100, 200, true);
         t.w.Set(block, v::surface, 2);
         floor(t, b, block);
       },
       0, false},
      {"floor without cover, grass under the leading corner",
       [&](LandingSurfaces& t, CInstance* b) {
         floor(t, b, t.Wall(100, 200));
         t.Block(124, 200, true);  // columns 108..139
         t.w.Set(b, bv::x, 116);   // right corner 123 over the grass block
       },
       1, false},
      {"the left corner leads when it is preferred",
       [&](LandingSurfaces& t, CInstance* b) {
         floor(t, b, t.Wall(124, 200));
         t.Block(76, 200, true);  // 60..91
         t.w.Set(b, bv::x, 96);   // left corner 88 over the grass, right corner 103 over the wall
         t.w.Set(b, v::verticalCollisionLeft, 1);
       },
       1, false},
      {"no cover anywhere", [](LandingSurfaces&, CInstance*) {}, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* body = Body(100, 176);
    w.Set(body, v::verticalCollisionOverlay, 12345);
    k.arrange(*this, body);
    EXPECT_EQ(Script("scr_vertical_collision_hide_check", body), k.answer);
    if (k.overlayKept) {
      EXPECT_EQ(w.Get(body, v::verticalCollisionOverlay), 12345);
    } else {
      EXPECT_NE(w.Get(body, v::verticalCollisionOverlay), 12345);
    }
    Clear();
  }
}

TEST_F(LandingSurfaces, ACrippledVillagerProbesBesideItsOrigin) {
  struct Case {
    const char* name;
    double crippled, left, blockX;
    double answer;
  };
  // The body at (100, 176) covers 92..107. Grass blocks 16 pixels wide
  // columns apart: one under x - 8 = 92, one under x + 7 = 107.
  const std::vector<Case> cases = {
      {"crippled, left: x - 8", 1, 1, 92 - 15, 1}, {"crippled, right: x + 7", 1, 0, 107 + 16, 1},
      {"crippled, right: not x + 8", 1, 0, 108 + 16, 0}, {"not crippled: the box corner", 0, 0, 107 + 16, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* block = Block(k.blockX, 200, true);  // its edge lies exactly on the probed column
    CInstance* ally = Body(100, 176);
    w.Set(ally, v::class_, 6);
    w.Set(ally, v::crippled, k.crippled);
    w.Set(ally, v::verticalCollisionLeft, k.left);
    EXPECT_EQ(Script("scr_vertical_collision_hide_check", ally), k.answer);
    EXPECT_EQ(w.Get(ally, v::verticalCollisionOverlay), k.answer == 1 ? Val(Id(block)) : Val(k::noone));
    Clear();
  }
}

TEST_F(LandingSurfaces, SulphurCoversOnlyWhenNearAndIntact) {
  struct Case {
    const char* name;
    std::function<void(LandingSurfaces&)> arrange;
    double answer;
  };
  // The body at (100, 176): its probe point is (107, 183). A deposit at
  // (130, 200) covers the point and lies 38 away; one at (74, 176) lies 26
  // away and does not cover it.
  const std::vector<Case> cases = {
      {"an intact deposit at the point, 31.9 away", [](LandingSurfaces& t) { t.Sulphur(100, 176 + 31.9, 0); }, 1},
      {"the same deposit exactly 32 away", [](LandingSurfaces& t) { t.Sulphur(100, 208, 0); }, 0},
      {"a destroyed deposit at the point", [](LandingSurfaces& t) { t.Sulphur(100, 190, 1); }, 0},
      {"a destroyed deposit at the point while an intact one is nearest",
       [](LandingSurfaces& t) {
         t.Sulphur(130, 200, 1);
         t.Sulphur(74, 176, 0);
       },
       0},
      {"an intact deposit at the point while a destroyed one is nearest",
       [](LandingSurfaces& t) {
         t.Sulphur(130, 200, 0);
         t.Sulphur(74, 176, 1);
       },
       1},
      {"near but not at the point", [](LandingSurfaces& t) { t.Sulphur(74, 176, 0); }, 0},
      {"at the point but far", [](LandingSurfaces& t) { t.Sulphur(130, 200, 0); }, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.arrange(*this);
    CInstance* body = Body(100, 176);
    EXPECT_EQ(Script("scr_vertical_collision_hide_check", body), k.answer);
    Clear();
  }
}

}  // namespace
}  // namespace kv::game::test
