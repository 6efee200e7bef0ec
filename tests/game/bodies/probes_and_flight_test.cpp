// The begin step's thrown flight and its probes: a thrown body flies with
// its collisions off until it nears its target, the wall ahead is found by
// the look-ahead or by collision mode, and the floor by the walking NPC's
// look-ahead or the ground check.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "game/core/enums.h"
#include "tests/game/bodies/begin_step_world.h"

namespace kv::game::test {
namespace {

namespace bs = enums::body_state;
using Arrange = std::function<void(BeginStepWorld&, CInstance*)>;

// Earth balls and water tiles with the body's size.
class FlightWorld : public BeginStepWorld {
 public:
  FlightWorld() : BeginStepWorld({"obj_earthball", "obj_collision_surface"}) {
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == "obj_earthball") o.parent = "obj_throwable";
      if (o.name == "obj_earthball" || o.name == "obj_water_tile") o.sprite = archive::Ref("spr_test_body");
      if (o.name == "obj_collision_surface") {
        o.parent = "obj_wall";
        o.sprite = archive::Ref("spr_wall");
      }
    }
    for (const char* s : {"spr_ice_chunk", "spr_terrain_chunks_snow", "spr_grass_leaves_forest"}) w.AddSprite(s);
  }
};

Arrange Sets(std::vector<std::pair<VarSlot, Val>> values) {
  return [=](BeginStepWorld& t, CInstance* b) {
    for (const auto& [slot, value] : values) t.Set(b, slot, value);
  };
}

// A body at (100, 100), thrown (Maintain, no sideways speed, no bounce yet).
TEST(ThrowFlight, ABodyFliesThroughWallsUntilItNearsItsTarget) {
  struct Case {
    const char* name;
    const char* object;
    Arrange arrange;
    bool flying;
    double collisionType;  // afterwards
    bool targetKept;
  };
  auto targetAt = [](double x) {
    return [=](BeginStepWorld& t, CInstance* b) { t.Set(b, v::throwCollisionTarget, t.Id(t.Body(x, 100))); };
  };
  auto pointAt = [](double x) {
    return [=](BeginStepWorld& t, CInstance* b) {
      t.Set(b, v::throwCollisionTargetX, x);
      t.Set(b, v::throwCollisionTargetY, 100);
    };
  };
  auto both = [](Arrange a, Arrange b) {
    return [=](BeginStepWorld& t, CInstance* i) {
      a(t, i);
      b(t, i);
    };
  };
  auto chunk = [](const char* sprite) {
    return [=](BeginStepWorld& t, CInstance* b) {
      t.Set(b, v::chunkObject, 1);
      t.Set(b, bv::sprite_index, t.w.SpriteIndex(sprite));
    };
  };
  const Case cases[] = {
      {"no target: collisions back on", kBody, Sets({}), false, 0, false},
      {"an instance 33 pixels away", kBody, targetAt(133), true, 2, true},
      {"an instance at 32 pixels ends the flight", kBody, targetAt(132), false, 0, false},
      {"a point 13 pixels away", kBody, pointAt(113), true, 2, true},
      {"a point at 12 pixels ends it", kBody, pointAt(112), false, 0, false},
      {"a point is measured before the instance", kBody, both(targetAt(200), pointAt(112)), false, 0, false},
      {"a hostile bobcat never flies", kBobcat, targetAt(200), false, 0, false},
      {"a friendly bobcat does", kBobcat, both(targetAt(200), Sets({{v::alignment, 0}})), true, 2, true},
      {"after launchTimeMax frames", kBody, both(targetAt(200), Sets({{v::launchTime, 33}})), false, 0, false},
      {"after a bounce", kBody, both(targetAt(200), Sets({{v::bounceCount, 1}})), false, 0, false},
      {"out of the Maintain movement: the mode stays", kBody,
       both(targetAt(200), Sets({{v::movementState, 3}})), false, 2, false},
      {"an ice chunk never flies and keeps its mode", kBody, both(targetAt(200), chunk("spr_ice_chunk")), false, 2,
       false},
      {"a snow chunk neither", kBody, both(targetAt(200), chunk("spr_terrain_chunks_snow")), false, 2, false},
      {"a leaf chunk flies", kBody, both(targetAt(200), chunk("spr_grass_leaves_forest")), true, 2, true},
      {"and keeps its mode when the flight is over", kBody, both(targetAt(110), chunk("spr_grass_leaves_forest")),
       false, 2, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FlightWorld t;
    ASSERT_TRUE(t.Start());
    CInstance* body = t.w.Create(k.object, 100, 100);
    t.Thrown(body, 0);
    t.Set(body, v::collisionType, 2);
    k.arrange(t, body);
    const Val launched = t.Get(body, v::launchTime);
    t.BeginStep(body);
    EXPECT_EQ(t.Get(body, v::collisionType), k.collisionType);
    EXPECT_EQ(t.Get(body, v::launchTime), k.flying ? launched + 1 : launched);
    EXPECT_EQ(t.Get(body, v::throwCollisionTarget) != k::noone || t.Get(body, v::throwCollisionTargetX) != -1,
              k.targetKept);
    if (!k.targetKept) {
      EXPECT_EQ(t.Get(body, v::throwCollisionTargetX), -1);
      EXPECT_EQ(t.Get(body, v::throwCollisionTargetY), -1);
    }
  }
}

// A living ally or friendly bobcat flying past a wall collides again while
// falling early in its flight, falling with no sideways speed, or dead.
TEST(ThrowFlight, AFriendlyBodyBrushingAWallCollidesAgain) {
  struct Case {
    const char* name;
    const char* object;
    double vsp, hsp, launchTime;
    bool dead;
    bool touching;
    double collisionType;
  };
  const Case cases[] = {
      {"an ally falling in its first frames", kAlly, 1, 3, 0, false, true, 0},
      {"the same without a wall near", kAlly, 1, 3, 0, false, false, 2},
      {"rising", kAlly, -3, 3, 0, false, true, 2},
      {"falling later in the flight", kAlly, 1, 3, 9, false, true, 2},
      {"falling later with no sideways speed", kAlly, 1, 0, 9, false, true, 0},
      {"dead, rising", kAlly, -3, 3, 9, true, true, 0},
      {"a guard never", kGuard, 1, 3, 0, false, true, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FlightWorld t;
    ASSERT_TRUE(t.Start());
    if (k.touching) t.Wall(124, 124);  // meets the box grown by a pixel, below the head
    CInstance* body = t.Npc(k.object, 100, 100);
    t.Thrown(body, k.hsp);
    t.Set(body, v::alignment, 0);
    t.Set(body, v::vsp, k.vsp - 0.6);  // gravity adds 0.6 first
    t.Set(body, v::launchTime, k.launchTime);
    t.Set(body, v::throwCollisionTarget, t.Id(t.Body(400, 100)));
    if (k.dead) t.Put(body, bs::kDead);
    t.BeginStep(body);
    EXPECT_EQ(t.Get(body, v::collisionType), k.collisionType);
    EXPECT_EQ(t.Get(body, v::launchTime), k.launchTime + 1);
  }
}

TEST(ThrowFlight, AWaterBallPassesTheTerrainIntoTheWaterItWasThrownAt) {
  struct Case {
    const char* name;
    double tileX;
    double hsp;
    bool arrived;
  };
  const Case cases[] = {
      {"short of the tile, moving left", 60, -3, false},
      {"past the tile's left edge, moving left", 120, -3, true},
      {"overlapping the water", 100, 3, true},
      {"past the right edge, moving right", 80, 3, true},
      {"short of it, moving right", 140, 3, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FlightWorld t;
    ASSERT_TRUE(t.Start());
    CInstance* tile = t.w.Create("obj_water_tile", k.tileX, 100);
    CInstance* ball = t.Body(100, 100);
    t.Thrown(ball, k.hsp);
    t.Set(ball, v::bounceCount, 1);  // its flight is over
    t.Set(ball, v::isElement, 1);
    t.Set(ball, v::thisElement, 1);
    t.Set(ball, v::throwCollisionTarget, t.Id(tile));
    t.BeginStep(ball);
    EXPECT_EQ(t.Get(ball, v::collisionType), k.arrived ? 0 : 2);
    EXPECT_EQ(t.Get(ball, v::throwCollisionTarget), k.arrived ? Val(k::noone) : Val(t.Id(tile)));
  }
}

TEST(ThrowFlight, AnEarthBallKeepsTheVineSpotItWasThrownAt) {
  for (double vine : {-1, 0}) {
    SCOPED_TRACE(vine < 0 ? "no vine to reach" : "a vine to reach");
    FlightWorld t;
    ASSERT_TRUE(t.Start());
    CInstance* ball = t.w.Create("obj_earthball", 100, 100);
    t.Thrown(ball, 0);
    t.Set(ball, v::intendedVine, vine);
    t.Set(ball, v::throwCollisionTarget, t.Id(t.Body(110, 100)));  // near: not flying
    t.BeginStep(ball);
    EXPECT_EQ(t.Get(ball, v::throwCollisionTarget) != k::noone, vine > -1);
  }
}

// The look-ahead of a wandering body outside the village: one point 16
// pixels beyond the due line, at head height, when its leading edge has
// reached the line; the ledge catching then does not run.
TEST(HorizontalProbe, WanderingBodiesOutsideTheVillageOnlyLookAhead) {
  struct Case {
    const char* name;
    const char* object;
    double roomType;
    Arrange arrange;
    bool lookAhead;
  };
  const Case cases[] = {
      {"a guard outside the village", kGuard, 1, Sets({}), true},
      {"in the village", kGuard, 0, Sets({}), false},
      {"the player", "obj_player", 1, Sets({}), false},
      {"rising", kGuard, 1, Sets({{v::vsp, -3}}), false},
      {"falling", kGuard, 1, Sets({{v::vsp, 3}}), true},
      {"without collisions", kGuard, 1, Sets({{v::collisionType, 2}}), false},
      {"stunned", kGuard, 1, [](BeginStepWorld& t, CInstance* b) { t.Put(b, bs::kStunned); }, false},
      {"falling asleep while moving", kGuard, 1,
       [](BeginStepWorld& t, CInstance* b) {
         t.Put(b, bs::kSleepFall);
         t.Moving(b, 1);
       },
       false},
      {"falling asleep standing", kGuard, 1, [](BeginStepWorld& t, CInstance* b) { t.Put(b, bs::kSleepFall); },
       true},
      {"a wall already known ahead", kGuard, 1,
       [](BeginStepWorld& t, CInstance* b) { t.Set(b, v::horizontalCollisionFirstCheck, t.Id(t.Wall(300, 300))); },
       false},
      {"a wall already met", kGuard, 1,
       [](BeginStepWorld& t, CInstance* b) { t.Set(b, v::hC, t.Id(t.Wall(300, 300))); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FlightWorld t;
    ASSERT_TRUE(t.Start());
    t.RoomType(k.roomType);
    CInstance* body = t.w.Create(k.object, 100, 100);
    t.Set(body, v::move, 0);
    t.Set(body, v::moveSpeed, 0);
    t.Set(body, v::moveSpeedIntended, 0);
    t.Set(body, v::vsp, -0.6);  // at rest after gravity
    t.Set(body, v::horizontalCollisionFirstCheck, k::noone);
    k.arrange(t, body);
    const std::vector<std::string> trace = t.BeginStep(body);
    EXPECT_EQ(!Ran(trace, "StagePlayerLedgeCatch"), k.lookAhead);
  }
}

TEST(HorizontalProbe, TheLookAheadReadsOnePointPerSixteenPixels) {
  struct Case {
    const char* name;
    double dir, speed;   // thrown: hsp = speed * dir
    double next;         // the due line before the step
    double wallX;        // a wall at head height, or 0
    double pointWall;    // the wall expected in the look-ahead, 1 found / 0 none / -1 not read
    double nextAfter;
  };
  const Case cases[] = {
      {"facing right, the line reached: reads 16 beyond it", 1, 0, 100, 124, 1, 116},
      {"nothing there", 1, 0, 100, 0, 0, 116},
      {"the line not reached", 1, 0, 110, 124, -1, 110},
      {"facing left", -1, 0, 100, 76, 1, 84},
      {"facing right but moving left: the right side first", 1, -2, 100, 124, 1, 116},
      {"neither facing nor moving", 0, 0, 100, 124, -1, 100},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FlightWorld t;
    ASSERT_TRUE(t.Start());
    t.RoomType(1);
    if (k.wallX != 0) t.Wall(k.wallX, 100);
    CInstance* body = t.Body(100, 100);
    t.Set(body, v::movementState, 1);  // keeps the facing given
    t.Set(body, v::dir, k.dir);
    t.Set(body, v::moveSpeedIntended, k.speed);
    t.Set(body, v::vsp, -0.6);
    t.Set(body, v::horizontalCollisionNext, k.next);
    t.Set(body, v::horizontalCollisionFirstCheck, k::noone);
    t.Set(body, v::hC, k::noone);
    const std::vector<std::string> trace = t.BeginStep(body);
    ASSERT_FALSE(Ran(trace, "StagePlayerLedgeCatch")) << "the look-ahead path";
    const Val found = t.Get(body, v::horizontalCollisionFirstCheck);
    EXPECT_EQ(found != k::noone, k.pointWall == 1);
    EXPECT_EQ(t.Get(body, v::horizontalCollisionNext), k.nextAfter);
    EXPECT_EQ(t.Get(body, v::hC), k::noone) << "the look-ahead never sets the wall met";
  }
}

TEST(HorizontalProbe, WithSurfaceCollisionsTheLookAheadSeesOnlyCollisionSurfaces) {
  for (bool surface : {false, true}) {
    SCOPED_TRACE(surface ? "a collision surface ahead" : "a plain wall ahead");
    FlightWorld t;
    ASSERT_TRUE(t.Start());
    t.RoomType(1);
    t.w.Create(surface ? "obj_collision_surface" : "obj_wall", 124, 100);
    CInstance* body = t.Body(100, 100);
    t.Set(body, v::surfaceCollisions, 1);
    t.Set(body, v::move, 0);
    t.Set(body, v::vsp, -0.6);
    t.Set(body, v::horizontalCollisionNext, 100);
    t.Set(body, v::horizontalCollisionFirstCheck, k::noone);
    t.BeginStep(body);
    EXPECT_EQ(t.Get(body, v::horizontalCollisionFirstCheck) != k::noone, surface);
  }
}

// The light collision mode: one overlap test one pixel right of the next
// position, on think frames only; in between the wall found stays.
TEST(HorizontalProbe, TheLightModeProbesOnThinkFramesOnly) {
  FlightWorld t;
  ASSERT_TRUE(t.Start());
  CInstance* wall = t.Wall(124, 100);
  CInstance* guard = t.Npc(kGuard, 100, 100);
  t.Set(guard, v::collisionType, 1);
  t.Set(guard, v::move, 0);
  t.Set(guard, v::thinkrement, 0);
  std::vector<bool> found;
  for (int step = 0; step < 6; ++step) {
    t.Set(guard, v::vsp, -0.6);
    t.Set(guard, bv::y, 100);
    t.Set(guard, bv::x, step == 4 ? 60 : 100);  // away from the wall on the think frame's next step
    t.BeginStep(guard);
    found.push_back(t.Get(guard, v::hC) == t.Id(wall));
    t.Set(guard, bv::x, 100);
  }
  // thinkrement 1, 2, 3, 4 (think: found), 0 (kept though it moved away), 1.
  EXPECT_EQ(found, (std::vector<bool>{false, false, false, true, true, true}));
}

// The floor under a walking guard: while it stands still vertically on a
// floor it knows, it probes ahead once per 8 pixels (6 when alert) and
// runs the drop check then, instead of the full ground check.
TEST(FloorProbe, AWalkingNpcLooksAheadForTheEndOfItsFloor) {
  struct Case {
    const char* name;
    const char* object;
    double state;
    int steps;
    size_t dropChecks, groundChecks;
  };
  const Case cases[] = {
      {"a patrolling guard walking 32 pixels", kGuard, 1, 16, 4, 0},
      {"an alert guard probes every 6", kGuard, 5, 16, 6, 0},
      {"the player always checks the ground", "obj_player", -4, 16, 0, 16},
      {"a following ally too", kAlly, 7, 16, 16, 16},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FlightWorld t;
    ASSERT_TRUE(t.Start());
    for (int i = 0; i < 8; ++i) t.Wall(100 + 32 * i, 124);  // a long floor, its top at row 108
    CInstance* body = t.w.Create(k.object, 100, 100);
    t.Set(body, v::state, k.state);
    t.Moving(body, 2);
    t.Set(body, v::vC, t.Id(t.w.InstancesOf("obj_wall")[0]));
    t.Set(body, v::verticalCollisionFirstCheck, t.Get(body, v::vC));
    t.Set(body, v::verticalCollisionNext, 100);
    const std::vector<ScriptCall>& drops = t.w.SpyScript("scr_dropcheck");
    const std::vector<ScriptCall>& grounds = t.w.SpyScript("scr_check_collision_vertical");
    for (int i = 0; i < k.steps; ++i) {
      t.Set(body, v::thinkrement, 0);  // no think frame
      t.BeginStep(body);
    }
    EXPECT_EQ(drops.size(), k.dropChecks);
    EXPECT_EQ(grounds.size(), k.groundChecks);
    EXPECT_EQ(t.Get(body, bv::x), 132);
  }
}

TEST(FloorProbe, AProbeBeyondTheLedgeSendsTheNpcToTheGroundCheck) {
  FlightWorld t;
  ASSERT_TRUE(t.Start());
  CInstance* floor = t.Wall(100, 124);  // ends at 115
  CInstance* guard = t.Npc(kGuard, 106, 100);
  t.Moving(guard, 2);
  t.Set(guard, v::vC, t.Id(floor));
  t.Set(guard, v::verticalCollisionFirstCheck, t.Id(floor));
  t.Set(guard, v::verticalCollisionNext, 106);
  const std::vector<ScriptCall>& grounds = t.w.SpyScript("scr_check_collision_vertical");
  const std::vector<ScriptCall>& drops = t.w.SpyScript("scr_dropcheck");
  t.BeginStep(guard);
  EXPECT_EQ(t.Get(guard, v::verticalCollisionFirstCheck), k::noone) << "the point 12 beyond the line (118) is past the end";
  EXPECT_EQ(t.Get(guard, v::vC), t.Id(floor)) << "this step keeps the known floor";
  EXPECT_EQ(grounds.size(), 0u);
  t.Set(guard, v::thinkrement, 0);
  t.BeginStep(guard);
  EXPECT_EQ(grounds.size(), 1u);
  EXPECT_EQ(drops.size(), 2u) << "the drop check before it, off the think frame";
}

TEST(FloorProbe, TheGroundCheckByCollisionModeAndState) {
  struct Case {
    const char* name;
    const char* object;
    Arrange arrange;
    bool thinkFrame;
    size_t groundChecks, dropChecks;
  };
  const Case cases[] = {
      {"a panicking guard standing on a known floor, think frame", kGuard, Sets({{v::state, 3}}), true, 1, 0},
      {"a walking guard off the look-ahead, think frame: no drop check", kGuard, Sets({{v::jumping, 1}}), true, 1, 0},
      {"the same off the think frame", kGuard, Sets({{v::jumping, 1}}), false, 1, 1},
      {"a surprised guard never drop-checks", kGuard, Sets({{v::jumping, 1}, {v::state, 2}}), false, 1, 0},
      {"a held body keeps its floor", kBody,
       [](BeginStepWorld& t, CInstance* b) {
         t.Put(b, bs::kHeld);
         t.Set(b, v::parent, t.Id(t.Body(300, 100)));
       },
       false, 0, 0},
      {"a wall-climbing bobcat too", kBobcat, [](BeginStepWorld& t, CInstance* b) { t.Put(b, bs::kWallClimbing); },
       false, 0, 0},
      {"no collisions, no probe", kGuard, Sets({{v::collisionType, 2}, {v::jumping, 1}}), false, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FlightWorld t;
    ASSERT_TRUE(t.Start());
    CInstance* floor = t.Wall(100, 124);
    CInstance* body = t.w.Create(k.object, 100, 100);
    t.Moving(body, 1);
    t.Set(body, v::vC, t.Id(floor));
    t.Set(body, v::verticalCollisionFirstCheck, k::noone);
    k.arrange(t, body);
    t.Set(body, v::thinkrement, k.thinkFrame ? 3 : 0);  // the cycle makes it 4 (the maximum) or 1
    const std::vector<ScriptCall>& grounds = t.w.SpyScript("scr_check_collision_vertical");
    const std::vector<ScriptCall>& drops = t.w.SpyScript("scr_dropcheck");
    t.BeginStep(body);
    EXPECT_EQ(grounds.size(), k.groundChecks);
    EXPECT_EQ(drops.size(), k.dropChecks);
    if (k.groundChecks == 0) {
      EXPECT_EQ(t.Get(body, v::vC), t.Id(floor));
    }
  }
}

TEST(FloorProbe, ABridgeChunkRefreshesItsFloorOnThinkStepsOnly) {
  FlightWorld t;
  ASSERT_TRUE(t.Start());
  CInstance* floor = t.Wall(100, 124);
  CInstance* chunk = t.Body(100, 100);
  t.Set(chunk, v::collisionType, 1);
  t.Set(chunk, v::chunkObject, 1);
  t.Set(chunk, v::move, 0);
  t.Set(chunk, v::thinkrement, 3);
  std::vector<bool> onFloor;
  for (int step = 0; step < 4; ++step) {
    t.Set(chunk, v::vsp, 1);
    t.Set(chunk, bv::y, 101);  // one more pixel and it overlaps the floor
    t.Set(chunk, v::vC, k::noone);
    if (step == 2) t.Set(chunk, v::vC, t.Id(floor));
    t.BeginStep(chunk);
    onFloor.push_back(t.Get(chunk, v::vC) == t.Id(floor));
  }
  // thinkrement 4, 5 (think: found), 0 (kept as set), 1 (none kept).
  EXPECT_EQ(onFloor, (std::vector<bool>{false, true, true, false}));
}

}  // namespace
}  // namespace kv::game::test
