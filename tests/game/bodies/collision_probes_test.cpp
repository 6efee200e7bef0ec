// The collision probes: a body over or beside terrain finds the block in
// vC or hC; the probes only record contacts and never move a body.
#include <gtest/gtest.h>

#include <functional>

#include "game/core/api/api.h"
#include "tests/game/bodies/terrain_world.h"

namespace kv::game::test {
namespace {

class CollisionProbes : public ::testing::Test, public TerrainWorld {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }

  // Runs a probe and checks that it left the body's position and speeds alone.
  void Probe(const char* script, CInstance* body) {
    const Val x = w.Get(body, bv::x), y = w.Get(body, bv::y);
    const Val hsp = w.Get(body, v::hsp), vsp = w.Get(body, v::vsp);
    EXPECT_EQ(Script(script, body), 0);
    EXPECT_EQ(w.Get(body, bv::x), x) << script << " moved the body";
    EXPECT_EQ(w.Get(body, bv::y), y) << script << " moved the body";
    EXPECT_EQ(w.Get(body, v::hsp), hsp);
    EXPECT_EQ(w.Get(body, v::vsp), vsp);
  }
};

// Wall at (100, 200): box 84..115 x 184..215. A body at y 176 stands with
// its bottom row (183) just above the wall's top.
TEST_F(CollisionProbes, ABodyOverAWallGetsItInVC) {
  struct Case {
    const char* name;
    double x, y;
    std::function<void(GameWorld&, CInstance*)> arrange;
    const char* wallObject;
    bool found;
    double leftAfter, rightAfter;  // corner flags after the call
  };
  const std::vector<Case> cases = {
      {"standing on the wall", 100, 176, nullptr, "obj_wall", true, 0, 1},
      {"over a gap", 200, 176, nullptr, "obj_wall", false, 1, 0},
      {"only the left corner over the wall", 120, 176, nullptr, "obj_wall", true, 1, 0},
      {"falling 3.2 reaches 5 rows down", 100, 172, [](GameWorld& g, CInstance* b) { g.Set(b, v::vsp, 3.2); },
       "obj_wall", true, 0, 1},
      {"falling 3.2 from 6 rows up misses", 100, 171, [](GameWorld& g, CInstance* b) { g.Set(b, v::vsp, 3.2); },
       "obj_wall", false, 1, 0},
      {"rising 3.2 probes inside its own box", 100, 179, [](GameWorld& g, CInstance* b) { g.Set(b, v::vsp, -3.2); },
       "obj_wall", true, 0, 1},
      {"a passable wall is ground from above", 100, 176, nullptr, "obj_wall_passable", true, 0, 1},
      {"an enemy finds a filler block", 100, 176, nullptr, "obj_wall_filler", true, 0, 1},
      {"an element ball does not", 100, 176, [](GameWorld& g, CInstance* b) { g.Set(b, v::isElement, 1); },
       "obj_wall_filler", false, 1, 0},
      {"nor does a thrown body", 100, 176, [](GameWorld& g, CInstance* b) { g.Set(b, v::movementState, 1); },
       "obj_wall_filler", false, 1, 0},
      {"an element ball lands on a wall", 100, 176, [](GameWorld& g, CInstance* b) { g.Set(b, v::isElement, 1); },
       "obj_wall", true, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The filler's origin is its top-left corner: place it over the same box.
    const bool filler = std::string(k.wallObject) == "obj_wall_filler";
    CInstance* wall = Wall(filler ? 84 : 100, filler ? 184 : 200, k.wallObject);
    EXPECT_EQ(w.Get(wall, v::collision), 1) << "every block of the family takes part in collisions";
    CInstance* body = Body(k.x, k.y);
    if (k.arrange) k.arrange(w, body);
    Probe("scr_check_collision_vertical", body);
    EXPECT_EQ(w.Get(body, v::vC), k.found ? Val(Id(wall)) : Val(k::noone));
    EXPECT_EQ(w.Get(body, v::verticalCollisionLeft), k.leftAfter);
    EXPECT_EQ(w.Get(body, v::verticalCollisionRight), k.rightAfter);
    w.Call("instance_destroy", {Id(body)});
    w.Call("instance_destroy", {Id(wall)});
    w.Step();
  }
}

TEST_F(CollisionProbes, TheCornerTestedLastIsTestedFirstNextTime) {
  CInstance* wall = Wall(100, 200);
  CInstance* body = Body(120, 176);  // left corner (112) over the wall, right corner (127) over the gap
  Probe("scr_check_collision_vertical", body);
  EXPECT_EQ(w.Get(body, v::vC), Id(wall));
  EXPECT_EQ(w.Get(body, v::verticalCollisionLeft), 1);
  // Now the left corner is preferred: moved fully over the wall it stays so.
  w.Set(body, bv::x, 100);
  Probe("scr_check_collision_vertical", body);
  EXPECT_EQ(w.Get(body, v::verticalCollisionLeft), 1);
  EXPECT_EQ(w.Get(body, v::verticalCollisionRight), 0);
  // Over a gap the flags swap on every call.
  w.Set(body, bv::x, 300);
  for (double expectedLeft : {0.0, 1.0, 0.0}) {
    Probe("scr_check_collision_vertical", body);
    EXPECT_EQ(w.Get(body, v::vC), k::noone);
    EXPECT_EQ(w.Get(body, v::verticalCollisionLeft), expectedLeft);
  }
}

TEST_F(CollisionProbes, ABlockThatDoesNotSupportBodiesIsNoGround) {
  CInstance* soft = Wall(100, 200);
  w.Set(soft, v::collision, 0);
  CInstance* body = Body(100, 176);
  Probe("scr_check_collision_vertical", body);
  EXPECT_EQ(w.Get(body, v::vC), k::noone);
  // With solid ground under the other corner, that corner holds the body.
  CInstance* solid = Wall(132, 200);
  w.Set(body, bv::x, 116);  // left corner 108 over the soft block, right corner 123 over the solid one
  w.Set(body, v::verticalCollisionLeft, 1);
  w.Set(body, v::verticalCollisionRight, 0);
  Probe("scr_check_collision_vertical", body);
  EXPECT_EQ(w.Get(body, v::vC), Id(solid));
}

TEST_F(CollisionProbes, TheUpdateRemembersTheLastGround) {
  CInstance* wall = Wall(100, 200);
  CInstance* body = Body(100, 176);
  Probe("scr_vertical_collision_update", body);
  EXPECT_EQ(w.Get(body, v::verticalCollisionPrevious), Id(wall));
  EXPECT_EQ(w.Get(body, v::verticalCollisionPreviousTop), 184);
  EXPECT_EQ(w.Get(body, v::verticalCollisionFirstCheck), Id(wall));
  w.Set(body, bv::x, 300);
  Probe("scr_vertical_collision_update", body);
  EXPECT_EQ(w.Get(body, v::verticalCollisionPrevious), k::noone);
  EXPECT_EQ(w.Get(body, v::verticalCollisionFirstCheck), k::noone);
  EXPECT_EQ(w.Get(body, v::verticalCollisionPreviousTop), 184) << "kept from the last ground";
}

// A wall at (100, 200) (box 84..115 x 184..215) and bodies level with it.
TEST_F(CollisionProbes, ABodyBesideAWallGetsItInHC) {
  struct Case {
    const char* name;
    double x, y;
    std::function<void(GameWorld&, CInstance*)> arrange;
    const char* wallObject;
    bool found;
    double collisionSide;
  };
  auto moving = [](double hsp, double dir) {
    return [hsp, dir](GameWorld& g, CInstance* b) {
      g.Set(b, v::hsp, hsp);
      g.Set(b, v::dir, dir);
    };
  };
  const std::vector<Case> cases = {
      {"moving right into the wall", 74, 200, moving(2, 1), "obj_wall", true, 81},
      {"moving right, two pixels short", 72, 200, moving(2, 1), "obj_wall", false, 79},
      {"moving left into the wall", 126, 200, moving(-2, -1), "obj_wall", true, 118},
      {"moving left, away from it", 74, 200, moving(-2, -1), "obj_wall", false, 66},
      {"a passable wall beside", 74, 200, moving(2, 1), "obj_wall_passable", true, 81},
      {"an enemy finds a filler block", 74, 200, moving(2, 1), "obj_wall_filler", true, 81},
      {"an element ball does not",
       74, 200,
       [&](GameWorld& g, CInstance* b) {
         moving(2, 1)(g, b);
         g.Set(b, v::isElement, 1);
       },
       "obj_wall_filler", false, 81},
      {"a body facing neither way probes its right side",
       128, 200,
       [&](GameWorld& g, CInstance* b) { moving(-2, 0)(g, b); },
       "obj_wall", false, 135},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const bool filler = std::string(k.wallObject) == "obj_wall_filler";
    CInstance* wall = Wall(filler ? 84 : 100, filler ? 184 : 200, k.wallObject);
    CInstance* body = Body(k.x, k.y);
    k.arrange(w, body);
    Probe("scr_check_collision_horizontal", body);
    EXPECT_EQ(w.Get(body, v::hC), k.found ? Val(Id(wall)) : Val(k::noone));
    EXPECT_EQ(w.Get(body, v::collisionSide), k.collisionSide);
    w.Call("instance_destroy", {Id(body)});
    w.Call("instance_destroy", {Id(wall)});
    w.Step();
  }
}

// The probe column: a body 16 wide at box 100..115 moving 2.5 right probes
// column 119 (ceil 3 + 1); moving 2.5 left it probes 97 (ceil -2, - 1).
TEST_F(CollisionProbes, TheProbeColumnIsTheRoundedStepBeyondTheLeadingEdge) {
  struct Case {
    double hsp, dir, wallX;
    bool found;
  };
  // A wall whose edge lies exactly on the probed column is found; one a
  // pixel further is not.
  const std::vector<Case> cases = {
      {2.5, 1, 119 + 16, true}, {2.5, 1, 120 + 16, false}, {-2.5, -1, 97 - 15, true}, {-2.5, -1, 96 - 15, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "hsp " << k.hsp << ", wall at " << k.wallX);
    CInstance* wall = Wall(k.wallX, 300);
    CInstance* body = Body(108, 300);
    w.Set(body, v::hsp, k.hsp);
    w.Set(body, v::dir, k.dir);
    Probe("scr_check_collision_horizontal", body);
    EXPECT_EQ(w.Get(body, v::hC), k.found ? Val(Id(wall)) : Val(k::noone));
    w.Call("instance_destroy", {Id(body)});
    w.Call("instance_destroy", {Id(wall)});
    w.Step();
  }
}

// A low wall beside a body covers only the lower half of its box: a body in
// the air, on a passable platform, stunned or jumping tests its whole
// height and finds it; one walking on solid ground tests its head row only.
TEST_F(CollisionProbes, OnSolidGroundOnlyTheHeadRowIsProbed) {
  struct Case {
    const char* name;
    const char* ground;  // nullptr: in the air
    double bodyState, jumping;
    bool found;
  };
  const std::vector<Case> cases = {
      {"in the air", nullptr, 0, 0, true},
      {"walking on solid ground", "obj_wall", 0, 0, false},
      {"on a passable platform", "obj_wall_passable", 0, 0, true},
      {"jumping off solid ground", "obj_wall", 0, 1, true},
      {"stunned on solid ground", "obj_wall", 19, 0, true},
      {"falling asleep on solid ground", "obj_wall", 16, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* low = Wall(100, 212);  // rows 196..227: beside the lower half of a body at y 200
    CInstance* ground = k.ground != nullptr ? Wall(60, 224, k.ground) : nullptr;
    CInstance* body = Body(74, 200);
    w.Set(body, v::hsp, 2);
    w.Set(body, v::bodyState, k.bodyState);
    w.Set(body, v::jumping, k.jumping);
    if (ground != nullptr) w.Set(body, v::vC, Id(ground));
    Probe("scr_check_collision_horizontal", body);
    EXPECT_EQ(w.Get(body, v::hC), k.found ? Val(Id(low)) : Val(k::noone));
    w.Call("instance_destroy", {Id(body)});
    w.Call("instance_destroy", {Id(low)});
    if (ground != nullptr) w.Call("instance_destroy", {Id(ground)});
    w.Step();
  }
}

TEST_F(CollisionProbes, AStoppedBodyIsNotProbedAgainUnlessStunnedOrThrown) {
  struct Case {
    const char* name;
    double bodyState, movementState, moveSpeed;
    bool probed;
  };
  const std::vector<Case> cases = {
      {"standing still", 0, 0, 0, false},
      {"stunned", 19, 0, 0, true},
      {"thrown", 0, 1, 0, true},
      {"backing off (negative move speed)", 0, 0, -1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* wall = Wall(100, 200);
    CInstance* body = Body(124, 200);  // left edge 116: probe column 115 (left side, step 0, one beyond)
    w.Set(body, v::bodyState, k.bodyState);
    w.Set(body, v::movementState, k.movementState);
    w.Set(body, v::moveSpeed, k.moveSpeed);
    w.Set(body, v::hC, 12345);
    w.Set(body, v::collisionSide, -1);
    Probe("scr_check_collision_horizontal", body);
    EXPECT_EQ(w.Get(body, v::hC), k.probed ? Val(Id(wall)) : Val(12345));
    EXPECT_EQ(w.Get(body, v::collisionSide), k.probed ? Val(116) : Val(-1));
    w.Call("instance_destroy", {Id(body)});
    w.Call("instance_destroy", {Id(wall)});
    w.Step();
  }
}

TEST_F(CollisionProbes, TheHorizontalUpdateProbesTheHeadRowAndLooksAhead) {
  CInstance* ahead = Wall(226, 192);   // covers x 210..241 at the body's head row (192)
  CInstance* ground = Wall(216, 216);  // covers row 208 just below the body's feet at x 212
  CInstance* body = Body(200, 200);
  w.Set(body, v::dir, 1);
  Probe("scr_horizontal_collision_update", body);
  EXPECT_EQ(w.Get(body, v::collisionSide), 207);
  EXPECT_EQ(w.Get(body, v::collisionSideOther), 192);
  EXPECT_EQ(w.Get(body, v::horizontalCollisionNext), 200);
  EXPECT_EQ(w.Get(body, v::verticalCollisionNext), 200);
  EXPECT_EQ(w.Get(body, v::horizontalCollisionFirstCheck), Id(ahead));  // wall at x 216
  EXPECT_EQ(w.Get(body, v::verticalCollisionFirstCheck), Id(ground));   // ground at x 212
  EXPECT_EQ(w.Get(body, v::hC), k::noone) << "the point on the edge itself (207) is clear";
  w.Set(body, v::dir, -1);
  Probe("scr_horizontal_collision_update", body);
  EXPECT_EQ(w.Get(body, v::collisionSide), 192);
  EXPECT_EQ(w.Get(body, v::collisionSideOther), 207);
  EXPECT_EQ(w.Get(body, v::horizontalCollisionFirstCheck), k::noone);
  // The update never sees filler blocks.
  CInstance* filler = Wall(204, 180, "obj_wall_filler");
  w.Set(body, v::dir, 1);
  w.Set(body, v::hsp, 2);  // point 210: inside the filler and the wall ahead
  Probe("scr_horizontal_collision_update", body);
  EXPECT_EQ(w.Get(body, v::hC), Id(ahead));
  w.Set(body, v::hsp, 1);  // point 209: inside the filler only
  Probe("scr_horizontal_collision_update", body);
  EXPECT_EQ(w.Get(body, v::hC), k::noone);
  (void)filler;
}

// The player sprinting over water with the water-sprint charm (charm 12)
// runs on the surface markers; the marker's tile gets its surface speeds
// restarted and the player sinks into the surface a pixel a step.
class WaterSprint : public ::testing::Test, public TerrainWorld {
 protected:
  WaterSprint() : TerrainWorld({"obj_water_tile_filler"}) {
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == "obj_water_tile_filler") o.parent = "obj_water_tile";  // (a later part's definition)
    }
    // The charm check comes with a later part of the game: the water-sprint charm is worn.
    w.FakeScript("scr_charms_check", [](Ctx&, Args a) { return Val(a[0] == 12 ? 1 : 0); });
  }
  void SetUp() override {
    ASSERT_TRUE(Start());
    tile = w.Create("obj_water_tile", 100, 200);
    w.Set(tile, v::waterSpeeds, 1);
    w.Set(tile, v::waterSpeedAdjacentTimerDefault, 9);
    marker = Wall(100, 200, "obj_wall_water");  // its box: 84..115 x 184..199
    w.Set(marker, v::parent, Id(tile));
    player = Body(100, 176);
    w.Set(player, v::player, 1);
    w.Set(player, v::moveSpeed, 5);
    w.Set(player, v::moveSpeedWalk, 2);
    w.Set(player, v::surfaceTensionOffsetY, 0);
    w.Set(player, v::surfaceTensionOffsetYMax, 5);
  }
  void Probe() { EXPECT_EQ(Script("scr_check_collision_vertical", player), 0); }

  CInstance* tile = nullptr;
  CInstance* marker = nullptr;
  CInstance* player = nullptr;
};

TEST_F(WaterSprint, TheSprintingPlayerRunsOnTheSurfaceAndSinksIntoIt) {
  Probe();
  EXPECT_EQ(w.Get(player, v::surfaceSprint), 1);
  EXPECT_EQ(w.Get(player, v::vC), Id(marker));
  EXPECT_EQ(w.Get(player, v::surfaceTensionOffsetY), 0) << "the first step finds the surface";
  for (double offset : {1, 2, 3, 4, 5, 5}) {
    w.Set(tile, v::waterSpeedHighTimer, 50);
    Probe();
    EXPECT_EQ(w.Get(player, v::surfaceTensionOffsetY), offset);
    EXPECT_EQ(w.Get(player, v::vC), Id(marker));
    EXPECT_EQ(w.Get(tile, v::waterSpeedHighTimer), 0);
    EXPECT_EQ(w.Get(tile, v::waterSpeedMidTimer), -1);
    EXPECT_EQ(w.Get(tile, v::checkLeft), 1);
    EXPECT_EQ(w.Get(tile, v::checkRight), 1);
    EXPECT_EQ(w.Get(tile, v::waterSpeedAdjacentTimerMax), 9);
  }
  // Slowing to a walk: no sprint, no surface, and the offset falls back.
  w.Set(player, v::moveSpeed, 2);
  for (double offset : {4, 3, 2, 1, 0, 0}) {
    Probe();
    EXPECT_EQ(w.Get(player, v::surfaceSprint), 0);
    EXPECT_EQ(w.Get(player, v::vC), k::noone);
    EXPECT_EQ(w.Get(player, v::surfaceTensionOffsetY), offset);
  }
}

TEST_F(WaterSprint, NoSurfaceRunWhenTheConditionsFail) {
  struct Case {
    const char* name;
    std::function<void(GameWorld&, CInstance*)> arrange;
    bool sprint;
  };
  const std::vector<Case> cases = {
      {"sliding", [](GameWorld& g, CInstance* p) { g.Set(p, v::bodyState, 32); }, true},
      {"rising", [](GameWorld& g, CInstance* p) { g.Set(p, v::vsp, -0.5); }, false},
      {"falling a pixel a step", [](GameWorld& g, CInstance* p) { g.Set(p, v::vsp, 1); }, false},
      {"not the player", [](GameWorld& g, CInstance* p) { g.Set(p, v::player, 0); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.Set(player, v::bodyState, 0);
    w.Set(player, v::vsp, 0);
    w.Set(player, v::player, 1);
    w.Set(player, bv::y, 176);
    k.arrange(w, player);
    Probe();
    EXPECT_EQ(w.Get(player, v::surfaceSprint), k.sprint ? 1 : 0);
    EXPECT_EQ(w.Get(player, v::vC), k::noone);
  }
}

TEST_F(WaterSprint, OnlyAPlainWaterTileRestartsItsSurface) {
  CInstance* filler = w.Create("obj_water_tile_filler", 100, 200);
  w.Set(filler, v::waterSpeeds, 1);
  w.Set(filler, v::waterSpeedHighTimer, 50);
  w.Set(marker, v::parent, Id(filler));
  Probe();
  Probe();
  EXPECT_EQ(w.Get(player, v::vC), Id(marker));
  EXPECT_EQ(w.Get(filler, v::waterSpeedHighTimer), 50);
  EXPECT_EQ(w.Get(player, v::surfaceTensionOffsetY), 1) << "the player still sinks in";
}

TEST_F(WaterSprint, ABodyWithoutTheOffsetLeavesItAlone) {
  CInstance* body = Body(300, 100);  // not the player: it has no sinking offset
  EXPECT_EQ(Script("scr_check_collision_vertical", body), 0);
  EXPECT_FALSE(w.IsSet(body, v::surfaceTensionOffsetY));
}

}  // namespace
}  // namespace kv::game::test
