// Bodies at walls, through whole begin steps: a falling body stops at a
// wall's side, a thrown body bounces off it, and every reaction that ends
// the begin step leaves both moves out for that frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/api/api.h"
#include "game/core/enums.h"
#include "tests/game/bodies/begin_step_world.h"

namespace kv::game::test {
namespace {

namespace bs = enums::body_state;

using World = BeginStepWorld;

// A column of walls standing at x from above the room to below it.
void Column(World& t, double x) {
  for (int i = -1; i < 20; ++i) t.Wall(x, 16 + 32 * i);
}

TEST(WallContact, ABodyFallsAndStopsAtAWallsSide) {
  struct Case {
    const char* name;
    const char* object;
    double roomType;
    double wallX;    // the column
    double speed;    // sideways, signed
    bool backing;    // an NPC facing away from its motion (negative moveSpeed)
    double flushAt;  // the body's bbox edge on the wall's side
  };
  const Case cases[] = {
      {"a body falling right in a village room", kBody, 0, 200, 3, false, 183},
      {"a body falling left", kBody, 0, 100, -3, false, 116},
      {"a body outside the village looks ahead first", kBody, 1, 200, 3, false, 183},
      {"a guard falling forwards is stopped in the air", kGuard, 0, 200, 3, false, 183},
      {"a guard falling backwards", kGuard, 0, 100, -2, true, 116},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    t.RoomType(k.roomType);
    Column(t, k.wallX);
    CInstance* body = t.w.Create(k.object, 150, 40);
    if (k.backing) {
      t.Set(body, v::move, 1);  // faces right and moves left
      t.Set(body, v::moveSpeed, k.speed);
      t.Set(body, v::moveSpeedIntended, k.speed);
    } else {
      t.Moving(body, k.speed);
    }
    t.w.Step(25);
    const bool right = k.speed > 0 && !k.backing;
    EXPECT_EQ(t.Get(body, right ? bv::bbox_right : bv::bbox_left), k.flushAt) << "flush against the wall";
    EXPECT_EQ(t.Get(body, v::hsp), 0);
    EXPECT_EQ(t.Get(body, v::moveSpeed), 0);
    EXPECT_GT(t.Get(body, bv::y), 150) << "and still falling";
    EXPECT_EQ(t.Get(body, v::vsp), 7) << "at the terminal speed";
  }
}

TEST(WallContact, AThrownBodyBouncesOffTheWall) {
  struct Case {
    const char* name;
    std::function<void(World&, CInstance*)> arrange;
    double bounceCount, hsp, vsp, dir, moveSpeed, yShift;
    bool puff;
  };
  auto ball = [](double element, double mode, double capturing) {
    return [=](World& t, CInstance* b) {
      t.Set(b, v::isElement, 1);
      t.Set(b, v::thisElement, element);
      t.Set(b, v::mode, mode);
      t.Set(b, v::capturing, capturing);
    };
  };
  auto none = [](World&, CInstance*) {};
  // Thrown right at 8 in mid-air: gravity gives vsp 0.6 before the contact.
  const Case cases[] = {
      {"a fire ball is counted and puffs", ball(0, 1, 0), 1, -4.8, 0.36, -1, 4.8, 0, true},
      {"a water ball is counted", ball(1, 1, 0), 1, -4.8, 0.36, -1, 4.8, 0, false},
      {"an earth ball is counted", ball(2, 1, 0), 1, -4.8, 0.36, -1, 4.8, 0, false},
      {"a ball being captured is lifted, not counted", ball(0, 1, 1), 0, -4.8, 0.36, -1, 4.8, -5, false},
      {"a crate is not counted on walls", none, 0, -4.8, 0.36, -1, 4.8, 0, false},
      {"a thrown character nearly stops", [](World& t, CInstance* b) { t.Set(b, v::isEntity, 1); }, 0,
       -0.8, 0.6, -1, 0.8, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    t.Wall(124, 116);
    CInstance* body = t.w.Create("obj_fireball", 100, 100);
    k.arrange(t, body);
    t.Thrown(body, 8);
    const std::vector<std::string> trace = t.BeginStep(body);
    EXPECT_TRUE(Ran(trace, "StageReactionChain"));
    EXPECT_EQ(t.Get(body, v::bounceCount), k.bounceCount);
    EXPECT_NEAR(num(t.Get(body, v::hsp)), k.hsp, 1e-9);
    EXPECT_NEAR(num(t.Get(body, v::vsp)), k.vsp, 1e-9);
    EXPECT_EQ(t.Get(body, v::dir), k.dir);
    EXPECT_NEAR(num(t.Get(body, v::moveSpeed)), k.moveSpeed, 1e-9);
    EXPECT_EQ(t.Get(body, v::moveSpeedIntended), t.Get(body, v::moveSpeed));
    EXPECT_NEAR(num(t.Get(body, bv::x)), 100 + k.hsp, 1e-4) << "it moves away in the same frame (positions are single precision)";
    EXPECT_NEAR(num(t.Get(body, bv::y)), 100 + k.yShift + k.vsp, 1e-4);
    bool puffed = false;
    for (CInstance* p : t.w.InstancesOf("obj_particle")) {
      puffed |= t.Get(p, bv::sprite_index) == t.w.SpriteIndex("spr_particle_cloud_small");
    }
    EXPECT_EQ(puffed, k.puff);
    EXPECT_TRUE(t.w.Alive(t.Id(body)));
  }
}

// Every reaction of the wall-contact section that ends the begin step: the
// body neither moves sideways nor falls in that frame.
TEST(WallContact, EachEarlyEndLeavesBothMovesOut) {
  struct Case {
    const char* name;
    const char* object;
    bool onFloor;
    std::function<void(World&, CInstance* body, CInstance* wall)> arrange;
    const char* endsIn;
  };
  auto nothing = [](World&, CInstance*, CInstance*) {};
  const Case cases[] = {
      {"the wall was taken out of play", kBody, false,
       [](World& t, CInstance*, CInstance* wall) { t.Set(wall, v::removed, 1); }, "StageWallBreak"},
      {"the body breaks the wall", kBody, false,
       [](World& t, CInstance*, CInstance*) {
         // The breaking rules come with a later part of the game; here the hit breaks the wall.
         t.w.FakeScript("scr_break", [](Ctx& c, Args a) {
           inst(c, a[2])[v::broken] = 1;
           return Val(0);
         });
       },
       "StageWallBreak"},
      {"a swimming player rises under a solid ceiling", "obj_player", false,
       [](World& t, CInstance* b, CInstance*) {
         t.Put(b, bs::kSwimming);
         t.Set(b, v::vsp, -3);
         t.Wall(100, 76);  // its underside 3 pixels above the player's head
       },
       "StageSwimmingCeiling"},
      {"a burning NPC turns back", kGuard, true,
       [](World& t, CInstance* b, CInstance*) {
         t.Set(b, v::onFire, 1);
         t.Set(b, v::fireDirection, 1);
       },
       "StageBurningNpcTurn"},
      {"a targeting NPC at panic speed bounces", kGuard, true,
       [](World& t, CInstance* b, CInstance*) {
         t.Set(b, v::movementState, 2);
         t.Set(b, v::moveSpeed, 2.5);
         t.Set(b, v::moveSpeedIntended, 2.5);
       },
       "StageChargingNpcBounce"},
      {"a searching NPC turns towards a gate switch", kArcher, true,
       [](World& t, CInstance* b, CInstance* gate) {
         t.Set(b, v::state, 6);
         t.Set(gate, bv::sprite_index, t.w.SpriteIndex("spr_wall"));  // the gate's own sprite comes later
         t.Set(gate, v::door, 1);
         t.Set(gate, v::locked, 0);
         t.Set(gate, v::gateSwitch, t.Id(t.w.Create("obj_particle", 40, 100)));
         t.Set(gate, v::gateSwitch2, k::noone);
       },
       "StageGateSwitch"},
      {"the player hits the wall too fast", "obj_player", true,
       [](World& t, CInstance* b, CInstance*) {
         t.Thrown(b, 5);
         t.Set(b, v::timeSinceJumpFire, 60);
       },
       "StageReactionChain"},
      {"a panicking NPC in the air bounces", kGuard, false,
       [](World& t, CInstance* b, CInstance*) {
         t.Set(b, v::state, 3);
         t.Moving(b, 2.5);
       },
       "StageReactionChain"},
      {"an alert guard strikes a breakable wall", kGuard, true,
       [](World& t, CInstance* b, CInstance* wall) {
         t.Set(wall, v::breakable, 1);
         t.Set(b, v::state, 5);
         t.Set(b, v::alertTarget, t.Id(t.Body(400, 100)));
         t.Thrown(b, 4);
       },
       "StageAlertStrike"},
      {"a thrown NPC in the air at panic speed bounces", kGuard, false,
       [](World& t, CInstance* b, CInstance*) {
         t.Set(b, v::moveSpeedPanic, 0.5);
         t.Thrown(b, 8);
       },
       "StageAirbornePanicBounce"},
      {"a thrown NPC on the floor bounces", kGuard, true,
       [](World& t, CInstance* b, CInstance*) { t.Thrown(b, 4); }, "StageFastRunAtWall"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    // Flush on the body's right: at head height on a floor, lower down in the air.
    CInstance* wall = t.w.Create(std::string(k.name).find("gate") != std::string::npos ? "obj_gate" : "obj_wall", 124,
                               k.onFloor ? 100 : 116);
    CInstance* body = t.w.Create(k.object, 100, 100);
    t.Moving(body, 2);
    if (k.onFloor) t.OnFloor(body);
    k.arrange(t, body, wall);
    const std::vector<std::string> trace = t.BeginStep(body);
    EXPECT_TRUE(Ran(trace, std::string(k.endsIn) + ": exit"));
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "StageWallContact: exit") << "the section ends the begin step";
    EXPECT_FALSE(Ran(trace, "StageHorizontalMotion"));
    EXPECT_FALSE(Ran(trace, "StageVerticalMotion"));
    EXPECT_EQ(t.Get(body, bv::x), 100);
    EXPECT_EQ(t.Get(body, bv::y), 100);
  }
  (void)nothing;
}

}  // namespace
}  // namespace kv::game::test
