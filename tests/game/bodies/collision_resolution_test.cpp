// The collision resolutions: bodies are set flush against walls, seated on
// floors and stopped under ceilings in whole pixels, without their speeds
// being touched; every contact ends a throw's straight flight.
#include <gtest/gtest.h>

#include <functional>

#include "game/core/api/api.h"
#include "tests/game/bodies/terrain_world.h"

namespace kv::game::test {
namespace {

class CollisionResolution : public ::testing::Test, public TerrainWorld {
 protected:
  CollisionResolution() : TerrainWorld({"obj_gate"}) {
    // obj_gate is a kind of wall (its definition comes with a later part of the game).
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == "obj_gate") {
        o.parent = "obj_wall";
        o.sprite = "spr_wall";
      }
    }
  }
  void SetUp() override { ASSERT_TRUE(Start()); }

  // A wall whose box spans left..left + 31 and top..top + 31.
  CInstance* WallAt(double left, double top, const char* object = "obj_wall") {
    return Wall(left + 16, top + 16, object);
  }

  void Clear() {
    for (const char* o : {kBody, "obj_wall", "obj_wall_passable", "obj_gate"}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
    w.Step();
  }
};

// Body boxes: a body at x 108 covers 100..115.
TEST_F(CollisionResolution, TheHorizontalResolutionSnapsFlushWithoutTouchingSpeeds) {
  struct Case {
    const char* name;
    double x;
    std::function<void(GameWorld&, CInstance*)> arrange;
    double wallLeft;
    const char* wallObject;
    double xAfter;
  };
  auto moving = [](double hsp, double dir, double bodyState = 0, double movementState = 0) {
    return [=](GameWorld& g, CInstance* b) {
      g.Set(b, v::hsp, hsp);
      g.Set(b, v::dir, dir);
      g.Set(b, v::bodyState, bodyState);
      g.Set(b, v::movementState, movementState);
    };
  };
  const std::vector<Case> cases = {
      {"moving left with a gap to the wall", 108, moving(-3, -1), 64, "obj_wall", 104},
      {"moving left, already flush", 104, moving(-3, -1), 64, "obj_wall", 104},
      {"moving left into the wall", 100, moving(-3, -1), 64, "obj_wall", 104},
      {"moving right with a gap to the wall", 108, moving(3, 1), 130, "obj_wall", 122},
      {"moving right into the wall", 126, moving(3, 1), 130, "obj_wall", 122},
      {"a fraction is rounded first", 107.6, moving(-3, -1), 64, "obj_wall", 104},
      {"a fraction alone is rounded", 107.6, moving(-3, -1), 200, "obj_wall", 108},
      {"facing left but moving right counts as leftward", 108, moving(3, -1), 64, "obj_wall", 104},
      {"hanging", 108, moving(0, -1, 4, 0), 64, "obj_wall", 104},
      {"swimming", 108, moving(0, -1, 2, 0), 64, "obj_wall", 104},
      {"thrown (Maintain)", 108, moving(-3, -1, 0, 1), 64, "obj_wall", 104},
      {"falling asleep and moving", 108, moving(-3, -1, 16, 0), 64, "obj_wall", 104},
      {"falling asleep, not moving", 108, moving(0, -1, 16, 0), 64, "obj_wall", 108},
      {"a stopped state does not snap", 108, moving(-3, -1, 5, 0), 64, "obj_wall", 108},
      {"a passable wall is not a side wall", 108, moving(-3, -1), 64, "obj_wall_passable", 108},
      {"a dead body is not snapped to a gate",
       108,
       [&](GameWorld& g, CInstance* b) {
         moving(-3, -1)(g, b);
         g.Set(b, v::hp, 0);
       },
       64, "obj_gate", 108},
      {"a dead body is snapped to a plain wall",
       108,
       [&](GameWorld& g, CInstance* b) {
         moving(-3, -1)(g, b);
         g.Set(b, v::hp, 0);
       },
       64, "obj_wall", 104},
      {"an element ball is not snapped",
       108,
       [&](GameWorld& g, CInstance* b) {
         moving(-3, -1, 0, 1)(g, b);
         g.Set(b, v::isElement, 1);
       },
       64, "obj_wall", 108},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* wall = WallAt(k.wallLeft, 292, k.wallObject);
    CInstance* body = Body(k.x, 300);
    k.arrange(w, body);
    w.Set(body, v::hC, Id(wall));
    w.Set(body, v::minimumStraightDistanceStep, 5);
    w.Set(body, v::minimumStraightDistanceStepMax, 9);
    w.Set(body, v::launchTimeMax, 60);
    const Val hsp = w.Get(body, v::hsp);
    EXPECT_EQ(Script("scr_adjust_collision_horizontal", body), 0);
    EXPECT_EQ(w.Get(body, bv::x), k.xAfter);
    EXPECT_EQ(w.Get(body, bv::y), 300);
    EXPECT_EQ(w.Get(body, v::hsp), hsp) << "the speeds are the caller's";
    EXPECT_EQ(w.Get(body, v::vsp), 0);
    EXPECT_EQ(w.Get(body, v::horizontalCollisionFull), 1);
    EXPECT_EQ(w.Get(body, v::minimumStraightDistanceStep), 0) << "the contact ends the straight flight";
    EXPECT_EQ(w.Get(body, v::minimumStraightDistanceStepMax), 0);
    EXPECT_EQ(w.Get(body, v::launchTimeMax), 33);
    Clear();
  }
}

// Overlapping bodies are pushed out by where their origin lies, and only
// in the states that push out: a walking body whose origin is inside the
// wall stays for the contact snap alone.
TEST_F(CollisionResolution, OverlapPushOutGoesByTheOrigin) {
  struct Case {
    const char* name;
    double x, bodyState, movementState, isElement;
    double xAfter;
  };
  // Wall box 100..131. Body at 136 covers 128..143 (origin right of the
  // wall); at 96 it covers 88..103 (origin left).
  const std::vector<Case> cases = {
      {"stunned, origin right", 136, 19, 0, 0, 140},
      {"stunned, origin left", 96, 19, 0, 0, 92},
      {"thrown element ball, origin right", 136, 0, 1, 1, 140},
      {"decaying, origin left", 96, 0, 3, 0, 92},
      {"walking with no speed, origin inside", 116, 0, 0, 0, 116},
      {"stunned, origin inside", 116, 19, 0, 0, 116},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* wall = WallAt(100, 292);
    CInstance* body = Body(k.x, 300);
    w.Set(body, v::dir, 0);  // no side of travel: only the push-out can move it
    w.Set(body, v::bodyState, k.bodyState);
    w.Set(body, v::movementState, k.movementState);
    w.Set(body, v::isElement, k.isElement);
    w.Set(body, v::hC, Id(wall));
    EXPECT_EQ(Script("scr_adjust_collision_horizontal", body), 0);
    EXPECT_EQ(w.Get(body, bv::x), k.xAfter);
    Clear();
  }
}

TEST_F(CollisionResolution, AStuckAllyVillagerMovesOutToAFreeSide) {
  struct Case {
    const char* name;
    double x;
    bool blockRight, blockLeft;
    double xAfter;
  };
  // Wall box 100..131, its x 116. The ally at 120 covers 112..127.
  const std::vector<Case> cases = {
      {"origin right of the wall's x, right side free", 120, false, false, 140},
      {"right side blocked: to the left", 120, true, false, 92},
      {"origin left of the wall's x: to the left", 110, false, false, 92},
      {"both sides blocked: stays", 120, true, true, 120},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* wall = WallAt(100, 292);
    if (k.blockRight) WallAt(132, 292);
    if (k.blockLeft) WallAt(68, 292);
    CInstance* body = Body(k.x, 300);
    w.Set(body, v::class_, 6);
    w.Set(body, v::dir, 0);
    w.Set(body, v::hC, Id(wall));
    EXPECT_EQ(Script("scr_adjust_collision_horizontal", body), 0);
    EXPECT_EQ(w.Get(body, bv::x), k.xAfter);
    Clear();
  }
}

// Floor wall box 100..131 x 200..231: a body at y 192 stands on it (bottom 199).
TEST_F(CollisionResolution, TheLandingStepsToTheGroundWithoutTouchingSpeeds) {
  struct Case {
    const char* name;
    double y, vsp, safety, full, moveSpeed, state;
    double yAfter, safetyAfter;
  };
  const std::vector<Case> cases = {
      {"hovering 3 pixels above, falling", 189, 4, 0, 0, 0, 0, 192, 3},
      {"hovering, 19 steps already taken", 189, 4, 19, 0, 0, 0, 190, 20},
      {"hovering, no fall: still steps down", 189, 0, 0, 0, 0, 0, 192, 3},
      {"a contact already resolved", 189, 4, 0, 1, 0, 0, 189, 0},
      {"a walking body sunk 2 pixels is lifted", 194, 4, 0, 0, 2, 0, 192, 0},
      {"a surprised body is not lifted", 194, 4, 0, 0, 2, 2, 194, 0},
      {"a body at rest is not lifted", 194, 4, 0, 0, 0, 0, 194, 0},
      {"a fraction is rounded first", 188.6, 4, 0, 0, 0, 0, 192, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* floor = WallAt(100, 200);
    CInstance* body = Body(116, k.y);
    w.Set(body, v::vsp, k.vsp);
    w.Set(body, v::hsp, 1.5);
    w.Set(body, v::vC, Id(floor));
    w.Set(body, v::verticalCollisionSafety, k.safety);
    w.Set(body, v::verticalCollisionFull, k.full);
    w.Set(body, v::moveSpeed, k.moveSpeed);
    w.Set(body, v::state, k.state);
    w.Set(body, v::minimumStraightDistanceStep, 5);
    EXPECT_EQ(Script("scr_adjust_collision_vertical", body), 0);
    EXPECT_EQ(w.Get(body, bv::y), k.yAfter);
    EXPECT_EQ(w.Get(body, bv::x), 116);
    EXPECT_EQ(w.Get(body, v::verticalCollisionSafety), k.safetyAfter);
    EXPECT_EQ(w.Get(body, v::verticalCollisionFull), 1);
    EXPECT_EQ(w.Get(body, v::verticalCollisionSide), 123) << "the right foot corner";
    EXPECT_EQ(w.Get(body, v::vsp), k.vsp) << "the speeds are the caller's";
    EXPECT_EQ(w.Get(body, v::hsp), 1.5);
    EXPECT_EQ(w.Get(body, v::minimumStraightDistanceStep), 0);
    Clear();
  }
}

TEST_F(CollisionResolution, ABodyPressingIntoASolidWallIsNotSeated) {
  struct Case {
    const char* name;
    const char* sideObject;
    double hsp;
    double yAfter;
  };
  const std::vector<Case> cases = {
      {"pressing into a solid wall", "obj_wall", 2, 189},
      {"standing still beside it", "obj_wall", 0, 192},
      {"pressing into a passable wall", "obj_wall_passable", 2, 192},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* floor = WallAt(100, 200);
    CInstance* side = WallAt(124, 160, k.sideObject);
    CInstance* body = Body(116, 189);
    w.Set(body, v::vsp, 4);
    w.Set(body, v::hsp, k.hsp);
    w.Set(body, v::vC, Id(floor));
    w.Set(body, v::hC, Id(side));
    w.Set(body, v::player, 1);
    w.Set(body, v::launchTime, 12);
    EXPECT_EQ(Script("scr_adjust_collision_vertical", body), 0);
    EXPECT_EQ(w.Get(body, bv::y), k.yAfter);
    EXPECT_EQ(w.Get(body, v::launchTime), 0) << "the player's landing applies either way";
    Clear();
  }
}

TEST_F(CollisionResolution, ALandingPlayerEndsItsThrownMovement) {
  struct Case {
    const char* name;
    double bodyState, movementState;
    double movementAfter, hspAfter;
  };
  const std::vector<Case> cases = {
      {"thrown", 0, 1, 0, 3},
      {"thrown while stunned", 19, 1, 1, 3},
      {"dead", 15, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* floor = WallAt(100, 200);
    CInstance* body = Body(116, 192);
    w.Set(body, v::player, 1);
    w.Set(body, v::vC, Id(floor));
    w.Set(body, v::hsp, 3);
    w.Set(body, v::moveSpeed, 3);
    w.Set(body, v::bodyState, k.bodyState);
    w.Set(body, v::movementState, k.movementState);
    w.Set(body, v::launchTime, 20);
    EXPECT_EQ(Script("scr_adjust_collision_vertical", body), 0);
    EXPECT_EQ(w.Get(body, v::movementState), k.movementAfter);
    EXPECT_EQ(w.Get(body, v::launchTime), 0);
    EXPECT_EQ(w.Get(body, v::hsp), k.hspAfter) << "only a dead player loses its horizontal motion";
    if (k.bodyState == 15) {
      EXPECT_EQ(w.Get(body, v::moveSpeed), 0);
      EXPECT_EQ(w.Get(body, v::move), 0);
    }
    Clear();
  }
}

TEST_F(CollisionResolution, AThrownAllyStopsBouncingOnAPassablePlatform) {
  struct Case {
    const char* name;
    const char* floorObject;
    double slippery;
    bool stopped;
  };
  const std::vector<Case> cases = {
      {"on a passable platform", "obj_wall_passable", 0, true},
      {"on a solid wall", "obj_wall", 0, false},
      {"on a slippery passable platform", "obj_wall_passable", 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* floor = WallAt(100, 200, k.floorObject);
    w.Set(floor, v::slippery, k.slippery);
    CInstance* ally = Body(116, 194);  // sunk 2 pixels into the floor's top
    w.Set(ally, v::class_, 6);
    w.Set(ally, v::movementState, 1);
    w.Set(ally, v::bounceCount, 0);
    w.Set(ally, v::moveSpeedIntended, 4);
    w.Set(ally, v::moveSpeed, 4);
    w.Set(ally, v::dir, -1);
    w.Set(ally, v::hsp, -4);
    w.Set(ally, v::vsp, 5);
    w.Set(ally, v::vC, Id(floor));
    EXPECT_EQ(Script("scr_adjust_collision_vertical", ally), 0);
    EXPECT_EQ(w.Get(ally, v::bounceCount), k.stopped ? 3 : 0);
    EXPECT_EQ(w.Get(ally, v::moveSpeedIntended), k.stopped ? 0.4 : 4);
    EXPECT_EQ(w.Get(ally, v::moveSpeed), k.stopped ? 0.4 : 4);
    EXPECT_EQ(w.Get(ally, v::hsp), k.stopped ? -0.4 : -4);
    EXPECT_EQ(w.Get(ally, bv::y), k.stopped ? 192 : 194) << "seated on the platform when stopped";
    EXPECT_EQ(w.Get(ally, v::vsp), 5);
    Clear();
  }
}

TEST_F(CollisionResolution, ACrippledAllyIsSeatedUnlessThatPutsItsOriginInAWall) {
  struct Case {
    const char* name;
    const char* blockObject;  // a block at the seated origin, or none
    double yAfter;
  };
  const std::vector<Case> cases = {
      {"free above the floor", nullptr, 192},
      {"a solid wall at the seated origin", "obj_wall", 194},
      {"a passable wall there", "obj_wall_passable", 192},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* floor = WallAt(100, 200);
    if (k.blockObject != nullptr) WallAt(100, 176, k.blockObject);  // covers row 192 at x 116
    CInstance* ally = Body(116, 194);
    w.Set(ally, v::class_, 6);
    w.Set(ally, v::crippled, 1);
    w.Set(ally, v::vsp, 2);
    w.Set(ally, v::vC, Id(floor));
    w.Set(ally, v::verticalCollisionFull, 1);  // the seating of step 5 is over; only the crippled seat runs
    EXPECT_EQ(Script("scr_adjust_collision_vertical", ally), 0);
    EXPECT_EQ(w.Get(ally, bv::y), k.yAfter);
    Clear();
  }
}

TEST_F(CollisionResolution, AFriendlyBobcatLandingArmsItsTimer) {
  struct Case {
    const char* name;
    double alignment, timer, vsp, full;
    double timerAfter;
  };
  const std::vector<Case> cases = {
      {"friendly, falling", 0, -1, 3, 1, 0},
      {"friendly, at rest in a fresh contact", 0, -1, 0, 0, 0},
      {"friendly, at rest in a resolved contact", 0, -1, 0, 1, -1},
      {"hostile", 1, -1, 3, 0, -1},
      {"timer running", 0, 5, 3, 0, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* floor = WallAt(100, 200);
    CInstance* bobcat = Body(116, 192);
    w.Set(bobcat, v::class_, 2);
    w.Set(bobcat, v::alignment, k.alignment);
    w.Set(bobcat, v::justLandedTimer, k.timer);
    w.Set(bobcat, v::vsp, k.vsp);
    w.Set(bobcat, v::verticalCollisionFull, k.full);
    w.Set(bobcat, v::vC, Id(floor));
    EXPECT_EQ(Script("scr_adjust_collision_vertical", bobcat), 0);
    EXPECT_EQ(w.Get(bobcat, v::justLandedTimer), k.timerAfter);
    Clear();
  }
}

// Ceiling wall box 100..131 x 160..191: a body at y 200 has its top row at 192.
TEST_F(CollisionResolution, TheCeilingResolutionStepsInTheDirectionOfVsp) {
  struct Case {
    const char* name;
    double y, vsp;
    double yAfter, safetyAfter;
  };
  const std::vector<Case> cases = {
      {"rising 2 pixels short of the ceiling", 202, -3, 200, 2},
      {"touching already", 200, -3, 200, 0},
      {"no vertical speed: spends its allowance", 202, 0, 202, 20},
      {"a fraction is rounded first", 201.6, -3, 200, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    WallAt(100, 160);
    CInstance* body = Body(116, k.y);
    w.Set(body, v::vsp, k.vsp);
    w.Set(body, v::hsp, 2);
    w.Set(body, v::minimumStraightDistanceStepMax, 7);
    EXPECT_EQ(Script("scr_adjust_collision_vertical_top", body), 0);
    EXPECT_EQ(w.Get(body, bv::y), k.yAfter);
    EXPECT_EQ(w.Get(body, v::verticalCollisionSafety), k.safetyAfter);
    EXPECT_EQ(w.Get(body, v::verticalCollisionFull), 1);
    EXPECT_EQ(w.Get(body, v::vsp), k.vsp);
    EXPECT_EQ(w.Get(body, v::hsp), 2);
    EXPECT_EQ(w.Get(body, v::minimumStraightDistanceStepMax), 0);
    Clear();
  }
}

// A passable wall holds a body only from above: a falling body finds it and
// is seated on it, a body walking into it from the side keeps going, while
// a solid wall stops it.
TEST_F(CollisionResolution, APassableWallCountsOnlyFromAbove) {
  struct Case {
    const char* name;
    const char* wallObject;
    bool stopsFromTheSide;
  };
  const std::vector<Case> cases = {
      {"a passable wall", "obj_wall_passable", false},
      {"a solid wall", "obj_wall", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // From above: the body falls 3 pixels a step onto the wall's top (row 200).
    CInstance* below = WallAt(100, 200, k.wallObject);
    CInstance* faller = Body(116, 190);
    w.Set(faller, v::vsp, 3);
    Script("scr_check_collision_vertical", faller);
    ASSERT_EQ(w.Get(faller, v::vC), Id(below));
    Script("scr_adjust_collision_vertical", faller);
    EXPECT_EQ(w.Get(faller, bv::y), 192) << "seated on the wall";
    EXPECT_EQ(w.Get(faller, v::vsp), 3);

    // From the side: a body walking right at 3 pixels a step, 2 short of the wall.
    CInstance* beside = WallAt(300, 300, k.wallObject);
    CInstance* walker = Body(289, 306);  // right edge 296
    w.Set(walker, v::hsp, 3);
    w.Set(walker, v::dir, 1);
    w.Set(walker, v::moveSpeed, 3);
    Script("scr_check_collision_horizontal", walker);
    EXPECT_EQ(w.Get(walker, v::hC), Id(beside)) << "the probe records the contact either way";
    Script("scr_adjust_collision_horizontal", walker);
    EXPECT_EQ(w.Get(walker, bv::x), k.stopsFromTheSide ? 292 : 289);
    EXPECT_EQ(w.Get(walker, v::hsp), 3);
    EXPECT_EQ(Script("scr_collision_point_passable", walker, {300, 306}), k.stopsFromTheSide ? 0 : 1);
    Clear();
  }
}

}  // namespace
}  // namespace kv::game::test
