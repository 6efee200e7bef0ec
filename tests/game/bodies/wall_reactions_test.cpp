// The first wall reactions of the begin step: the wall-contact gate, exit
// doors, burning NPCs, characters at a wall (mantle data, an ally's hop, a
// charging NPC's bounce), locked doors with keys, the snap against the wall
// and a searching NPC heading for a gate switch.
//
// A body at (100, 100) on a floor, moving right at 2, meets a wall standing
// flush on its right at head height (124, 100) unless a case says otherwise.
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
using Arrange = std::function<void(BeginStepWorld&, CInstance* body, CInstance* wall)>;

class ReactionWorld : public BeginStepWorld {
 public:
  ReactionWorld() : BeginStepWorld({"obj_exit_door_closed"}) {
    w.AddSprite("spr_exit_door_closed");
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == "obj_gate") o.sprite = archive::Ref("spr_wall");  // the gate's own sprite comes later
    }
  }
  CInstance* Walker(const char* object, double speed = 2) {
    CInstance* body = w.Create(object, 100, 100);
    Moving(body, speed);
    OnFloor(body);
    return body;
  }
};

const Arrange kNone = [](BeginStepWorld&, CInstance*, CInstance*) {};

Arrange Sets(std::vector<std::pair<VarSlot, Val>> values) {
  return [=](BeginStepWorld& t, CInstance* b, CInstance*) {
    for (const auto& [slot, value] : values) t.Set(b, slot, value);
  };
}

// The wall in hC counts when it exists, is not broken, is solid or (when
// passable) met from above by a body not rising, and the body is not
// grappling and collides. A body at rest keeps the wall it was given.
TEST(WallReactions, TheGateDecidesWhetherTheBodyReactsAtAll) {
  struct Case {
    const char* name;
    const char* wallObject;
    double wallY;
    Arrange arrange;
    bool reacts;
  };
  const Case cases[] = {
      {"a solid wall", "obj_wall", 100, kNone, true},
      {"no collisions", "obj_wall", 100, Sets({{v::collisionType, 2}}), false},
      {"a broken wall", "obj_wall", 100, [](BeginStepWorld& t, CInstance*, CInstance* w) { t.Set(w, v::broken, 1); },
       false},
      {"grappling", "obj_wall", 100, [](BeginStepWorld& t, CInstance* b, CInstance*) { t.Put(b, bs::kGrappling); },
       false},
      {"a platform met from above", "obj_wall_passable", 124, kNone, true},
      {"a platform with the body's bottom below its top", "obj_wall_passable", 116, kNone, false},
      {"a platform met while rising", "obj_wall_passable", 124,
       [](BeginStepWorld& t, CInstance* b, CInstance*) {
         t.Set(b, v::vC, k::noone);
         t.Set(b, v::vsp, -3);
       },
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReactionWorld t;
    ASSERT_TRUE(t.Start());
    CInstance* wall = t.Wall(124, k.wallY, k.wallObject);
    CInstance* body = t.Walker(kBody, 0);  // at rest: the wall given stays in hC
    t.Set(body, v::hC, t.Id(wall));
    t.Set(body, v::horizontalCollisionFull, 1);
    t.Set(body, v::horizontalCollisionSafety, 1);
    k.arrange(t, body, wall);
    const std::vector<std::string> trace = t.BeginStep(body);
    EXPECT_EQ(Ran(trace, "StageWallContact"), k.reacts);
    EXPECT_EQ(t.Get(body, v::horizontalCollisionFull), k.reacts ? 1 : 0) << "the snap sets it; no contact clears it";
    EXPECT_EQ(t.Get(body, v::horizontalCollisionSafety), k.reacts ? 1 : 0);
  }
}

TEST(WallReactions, ThePlayerAtTheClosedExitDoor) {
  struct Case {
    const char* name;
    double objectivesComplete, debug;
    double open;
    bool doorMoving;
    size_t opened, objectivesShown;
  };
  const Case cases[] = {
      {"objectives done: the door opens", 1, 0, 0, false, 1, 0},
      {"debug mode: the door opens", 0, 1, 0, false, 1, 0},
      {"an open door is left alone", 1, 0, 1, false, 0, 0},
      {"objectives to do: the banner", 0, 0, 0, false, 0, 1},
      {"not while the door moves", 0, 0, 0, true, 0, 0},
      {"not once it is open", 0, 0, 1, false, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReactionWorld t;
    ASSERT_TRUE(t.Start());
    t.w.SetGlobal(v::objectivesComplete, k.objectivesComplete);
    t.w.SetGlobal(v::debug, k.debug);
    const std::vector<ScriptCall>& exits = t.w.SpyScript("scr_exit_door");
    const std::vector<ScriptCall>& banners = t.w.SpyScript("scr_display_objectives");
    CInstance* door = t.w.Create("obj_exit_door_closed", 116, 100);
    t.Set(door, v::open, k.open);
    t.Set(door, bv::yprevious, k.doorMoving ? 99 : 100);
    CInstance* player = t.Walker("obj_player");
    const std::vector<std::string> trace = t.BeginStep(player);
    ASSERT_EQ(t.Get(player, v::hC), t.Id(door));
    EXPECT_TRUE(Ran(trace, "StageExitDoor"));
    EXPECT_TRUE(Ran(trace, "StageDoorKeys")) << "the wall reactions go on";
    ASSERT_EQ(exits.size(), k.opened);
    if (k.opened > 0) {
      EXPECT_EQ(exits[0].args[0], 1);
    }
    ASSERT_EQ(banners.size(), k.objectivesShown);
    if (k.objectivesShown > 0) {
      EXPECT_EQ(banners[0].args[0], 1);
    }
  }
}

TEST(WallReactions, TheExitDoorOpensWithTheDoorAsSelf) {
  ReactionWorld t;
  ASSERT_TRUE(t.Start());
  t.w.SetGlobal(v::objectivesComplete, 1);
  Val self, otherId;
  // Opening the door is the door's own routine (later); here it shows who runs it.
  t.w.FakeScript("scr_exit_door", [&](Ctx& c, Args) {
    self = c[bv::id];
    otherId = other(c)[bv::id];
    return Val(0);
  });
  CInstance* door = t.w.Create("obj_exit_door_closed", 116, 100);
  CInstance* player = t.Walker("obj_player");
  t.BeginStep(player);
  EXPECT_EQ(self, t.Id(door));
  EXPECT_EQ(otherId, t.Id(player));
}

TEST(WallReactions, ABurningNpcTurnsBackOnlyInFreeMovement) {
  struct Case {
    const char* name;
    Arrange arrange;
    bool turns;
  };
  const Case cases[] = {
      {"walking freely", kNone, true},
      {"already turning", [](BeginStepWorld& t, CInstance* b, CInstance*) { t.Put(b, bs::kTurning); }, false},
      {"moving to a target", Sets({{v::movementState, 2}, {v::moveSpeed, 1}, {v::moveSpeedIntended, 1}}), false},
      {"not burning", Sets({{v::onFire, 0}}), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReactionWorld t;
    ASSERT_TRUE(t.Start());
    const std::vector<ScriptCall>& turns = t.w.SpyScript("scr_turn");
    t.Wall(124, 100);
    CInstance* guard = t.Walker(kGuard, 1);
    t.Set(guard, v::onFire, 1);
    t.Set(guard, v::fireDirection, 1);
    k.arrange(t, guard, nullptr);
    const std::vector<std::string> trace = t.BeginStep(guard);
    EXPECT_EQ(Ran(trace, "StageBurningNpcTurn: exit"), k.turns);
    EXPECT_EQ(t.Get(guard, v::fireDirection), k.turns ? -1 : 1);
    ASSERT_EQ(turns.size(), k.turns ? 1u : 0u);
    if (k.turns) {
      EXPECT_EQ(turns[0].args[0], 2);
    }
  }
}

TEST(WallReactions, LivingCharactersTakeTheWallsMantleDataAndMayHangOrMantle) {
  struct Case {
    const char* name;
    const char* object;
    Arrange arrange;
    bool character;
    bool hangOrMantle;
    bool snapped;
  };
  const Case cases[] = {
      {"a guard", kGuard, kNone, true, true, true},
      {"the player", "obj_player", kNone, true, true, true},
      {"a dead guard", kGuard, [](BeginStepWorld& t, CInstance* b, CInstance*) { t.Put(b, bs::kDead); }, false,
       false, true},
      {"an item", kBody, kNone, false, false, true},
      {"a level with surface collisions", kGuard, Sets({{v::surfaceCollisions, 1}}), true, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReactionWorld t;
    ASSERT_TRUE(t.Start());
    const std::vector<ScriptCall>& coordinates = t.w.SpyScript("scr_hc_mantling_coordinates");
    const std::vector<ScriptCall>& runUps = t.w.SpyScript("scr_hc_auto_run_up_wall");
    const std::vector<ScriptCall>& hangs = t.w.SpyScript("scr_hc_hang_or_mantle");
    const std::vector<ScriptCall>& snaps = t.w.SpyScript("scr_adjust_collision_horizontal");
    t.Wall(124, 100);
    CInstance* body = t.Walker(k.object, 1);
    k.arrange(t, body, nullptr);
    const std::vector<std::string> trace = t.BeginStep(body);
    EXPECT_EQ(Ran(trace, "StageCharacterAtWall"), k.character);
    EXPECT_EQ(runUps.size(), k.character ? 1u : 0u);
    EXPECT_GE(coordinates.size(), k.character ? 1u : 0u);
    EXPECT_EQ(hangs.size(), k.hangOrMantle ? 1u : 0u);
    EXPECT_EQ(snaps.size(), k.snapped ? 1u : 0u);
  }
}

// An ally villager at rest on a floor, with the wall block it met (at 160,
// 100) kept in hC: the hop as the hang-or-mantle decision right after it
// sees it.
TEST(WallReactions, AnAllyVillagerHopsALowWall) {
  struct Case {
    const char* name;
    Arrange arrange;
    bool hops;
    double vsp;
    bool mantleSpeed;
  };
  auto gapAhead = [](BeginStepWorld& t, CInstance* b, CInstance*) {
    t.Set(b, v::state, 7);
    t.Set(b, v::followParent, t.Id(t.Body(0, 300)));
    t.Set(b, v::forceCrouchGap, t.Id(t.Wall(400, 400)));
  };
  auto then = [](Arrange a, Arrange b) {
    return [=](BeginStepWorld& t, CInstance* i, CInstance* w) {
      a(t, i, w);
      b(t, i, w);
    };
  };
  const Case cases[] = {
      {"following, a blocked low gap ahead", gapAhead, true, -5.5, true},
      {"fleeing", Sets({{v::state, 3}}), true, -5.5, true},
      {"following, no gap ahead", then(gapAhead, Sets({{v::forceCrouchGap, k::noone}})), false, 0, false},
      {"following, a passable gap", then(gapAhead,
                                         [](BeginStepWorld& t, CInstance* b, CInstance*) {
                                           t.Set(b, v::forceCrouchGap, t.Id(t.Wall(400, 400, "obj_wall_passable")));
                                         }),
       false, 0, false},
      {"following while swimming", then(Sets({{v::forceCrouchGap, k::noone}}),
                                        [](BeginStepWorld& t, CInstance* b, CInstance*) {
                                          t.Set(b, v::state, 7);
                                          t.Set(b, v::followParent, t.Id(t.Body(0, 300)));
                                          t.Put(b, bs::kSwimming);
                                          t.Set(b, v::verticalState, 0);  // held still in the water
                                        }),
       true, -5.5, true},
      {"a two-block wall: the higher jump", then(gapAhead, [](BeginStepWorld& t, CInstance*, CInstance*) { t.Wall(160, 68); }),
       true, -7.7, true},
      {"a wall at 64 above: no hop", then(gapAhead, [](BeginStepWorld& t, CInstance*, CInstance*) { t.Wall(160, 36); }),
       false, 0, false},
      {"never at a door", then(gapAhead, [](BeginStepWorld& t, CInstance*, CInstance* w) { t.Set(w, v::door, 1); }),
       false, 0, false},
      {"already jumping", then(gapAhead, Sets({{v::jumping, 1}})), false, 0, false},
      {"after an attempt", then(gapAhead, Sets({{v::jumpAttempts, 1}})), false, 0, false},
      {"not standing", then(gapAhead, Sets({{v::vC, k::noone}})), false, 0, false},
      {"a fast ally keeps its speed", then(gapAhead, Sets({{v::moveSpeed, 1}, {v::moveSpeedIntended, 1}, {v::move, 0}})),
       true, -5.5, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReactionWorld t;
    ASSERT_TRUE(t.Start());
    CInstance* wall = t.Wall(160, 100);
    CInstance* ally = t.Walker(kAlly, 0);
    t.Set(ally, v::hC, t.Id(wall));
    t.Set(ally, v::jumping, 0);
    t.Set(ally, v::jumpAttempts, 0);
    t.Set(ally, v::allowTurn, 1);
    k.arrange(t, ally, wall);
    if (t.Get(ally, v::bodyState) == bs::kSwimming) t.Set(ally, v::vC, k::noone);
    struct Seen {
      double vsp, hsp, moveSpeed, intended;
    } seen{};
    // Hanging and mantling come later; here the decision only looks.
    t.w.FakeScript("scr_hc_hang_or_mantle", [&](Ctx& c, Args) {
      seen = {num(c[v::vsp]), num(c[v::hsp]), num(c[v::moveSpeed]), num(c[v::moveSpeedIntended])};
      return Val(0);
    });
    t.Set(ally, v::vsp, 0);
    const double speedBefore = num(t.Get(ally, v::moveSpeed));
    t.BeginStep(ally);
    EXPECT_EQ(t.Get(ally, v::jumping), k.hops ? 1 : num(t.Get(ally, v::jumping)));
    if (!k.hops) {
      EXPECT_EQ(t.Get(ally, v::allowTurn), 1);
      continue;
    }
    EXPECT_NEAR(seen.vsp, k.vsp, 1e-9);
    EXPECT_EQ(t.Get(ally, v::jumpAttempts), 1);
    EXPECT_EQ(t.Get(ally, v::allowTurn), 0);
    if (k.mantleSpeed) {
      EXPECT_NEAR(seen.moveSpeed, 1.9, 1e-9);
      EXPECT_NEAR(seen.intended, 1.9, 1e-9);
      EXPECT_NEAR(seen.hsp, 1.9, 1e-9) << "along its facing";
    } else {
      EXPECT_NEAR(seen.moveSpeed, speedBefore, 1e-9);
    }
  }
}

TEST(WallReactions, AChargingNpcAtPanicSpeedBouncesOff) {
  struct Case {
    const char* name;
    const char* object;
    double movementState, speed;
    Arrange arrange;
    bool bounces;
  };
  const Case cases[] = {
      {"a guard moving to a target", kGuard, 2, 2.5, kNone, true},
      {"a decaying guard", kGuard, 3, 2.9, Sets({{v::hsp, 2.9}}), true},
      {"slower than panic", kGuard, 2, 2, kNone, false},
      {"swimming", kGuard, 2, 2.5, [](BeginStepWorld& t, CInstance* b, CInstance*) { t.Put(b, bs::kSwimming); },
       false},
      {"a charging heavy, any movement", kHeavy, 0, 2.5,
       [](BeginStepWorld& t, CInstance* b, CInstance*) { t.Put(b, bs::kAttacking); }, true},
      {"the player never", "obj_player", 2, 2.5, kNone, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReactionWorld t;
    ASSERT_TRUE(t.Start());
    const std::vector<ScriptCall>& bounces = t.w.SpyScript("scr_bounce_off_wall");
    t.Wall(124, 100);
    CInstance* body = t.Walker(k.object, k.speed);
    t.Set(body, v::movementState, k.movementState);
    t.Set(body, v::vsp, 0);
    k.arrange(t, body, nullptr);
    const std::vector<std::string> trace = t.BeginStep(body);
    EXPECT_EQ(Ran(trace, "StageChargingNpcBounce: exit"), k.bounces);
    if (k.bounces) {
      EXPECT_EQ(bounces.size(), 1u);
      EXPECT_EQ(t.Get(body, v::hC), k::noone);
      EXPECT_EQ(t.Get(body, v::vsp), 0);
    }
  }
}

TEST(WallReactions, ABodyWithAKeyUnlocksTheDoorAndMovesOn) {
  struct Case {
    const char* name;
    const char* object;
    std::vector<int> keys;  // the player's key slots holding a key (of 3)
    double state;
    bool npcKey;
    double locked;
    double keyIndex;  // scr_hc_open_door's argument, or -1 for no unlocking
  };
  const Case cases[] = {
      {"the player's highest key slot", "obj_player", {0, 2}, -4, false, 1, 2},
      {"a player without keys", "obj_player", {}, -4, false, 1, -1},
      {"a door that is not locked", "obj_player", {0}, -4, false, 0, -1},
      {"an alerted guard with its key", kGuard, {}, 5, true, 1, 0},
      {"a searching guard", kGuard, {}, 6, true, 1, 0},
      {"a patrolling guard does not", kGuard, {}, 1, true, 1, -1},
      {"nor an idle one", kGuard, {}, 0, true, 1, -1},
      {"nor a suspicious one", kGuard, {}, 4, true, 1, -1},
      {"an alerted guard without a key", kGuard, {}, 5, false, 1, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReactionWorld t;
    ASSERT_TRUE(t.Start());
    const std::vector<ScriptCall>& opens = t.w.SpyScript("scr_hc_open_door");
    CInstance* door = t.Wall(124, 100);
    t.Set(door, v::door, 1);
    t.Set(door, v::locked, k.locked);
    CInstance* body = t.Walker(k.object);
    t.Set(body, v::state, k.state);
    if (k.npcKey) t.Set(body, v::key, t.Id(t.Body(300, 300)));
    Val keyArray = t.w.Call("array_create", {3, -4});
    for (int slot : k.keys) keyArray[slot] = t.Id(t.Body(300, 300));
    t.Set(body, v::keyArray, keyArray);
    t.Set(body, v::horizontalCollisionFull, 0);
    const std::vector<std::string> trace = t.BeginStep(body);
    if (k.keyIndex < 0) {
      EXPECT_TRUE(opens.empty());
      EXPECT_TRUE(Ran(trace, "StageWallSnap"));
      continue;
    }
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].args[0], k.keyIndex);
    EXPECT_FALSE(Ran(trace, "StageWallSnap")) << "the rest of the wall reactions is left out";
    EXPECT_FALSE(Ran(trace, "StageReactionChain"));
    EXPECT_TRUE(Ran(trace, "StageFloorProbe")) << "the vertical half runs";
    EXPECT_EQ(t.Get(body, bv::x), 102) << "and the body moves on";
    EXPECT_EQ(t.Get(body, v::horizontalCollisionFull), 0) << "the contact flags are left as they were";
  }
}

// A searching NPC blocked by a closed, unlocked gate with a switch in
// sight (on its side of the gate: the gate itself hides what is behind it): it takes the switch as its target; a free guard lifts its lantern
// and goes on, any other turns towards the switch and ends its step.
TEST(WallReactions, ASearchingNpcHeadsForAGateSwitchItCanSee) {
  struct Case {
    const char* name;
    const char* object;
    const char* gateObject;
    double state;
    double switch1X, switch2X;  // 0: none
    bool hideFirst;
    Arrange arrange;
    double targetX;  // the switch taken, or 0
    double turn;     // scr_turn's argument, or 0 for none
  };
  const Case cases[] = {
      {"an archer turns towards the switch behind it", kArcher, "obj_gate", 6, 40, 0, false, kNone, 40, -1},
      {"a switch ahead of its origin: it faces right", kArcher, "obj_gate", 6, 104, 0, false, kNone, 104, 1},
      {"the first switch hidden: the second", kArcher, "obj_gate", 6, 40, 104, true, kNone, 104, 1},
      {"both in sight: the first", kArcher, "obj_gate", 6, 104, 40, false, kNone, 104, 1},
      {"a free guard takes the lantern pose", kGuard, "obj_gate", 6, 40, 0, false, kNone, 40, 0},
      {"not searching", kArcher, "obj_gate", 5, 40, 0, false, kNone, 0, 0},
      {"a plain door", kArcher, "obj_wall", 6, 40, 0, false, kNone, 0, 0},
      {"a locked gate", kArcher, "obj_gate", 6, 40, 0, false,
       [](BeginStepWorld& t, CInstance*, CInstance* g) { t.Set(g, v::locked, 1); }, 0, 0},
      {"no switch in sight", kArcher, "obj_gate", 6, 40, 0, true, kNone, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReactionWorld t;
    ASSERT_TRUE(t.Start());
    const std::vector<ScriptCall>& turns = t.w.SpyScript("scr_turn");
    CInstance* gate = t.w.Create(k.gateObject, 124, 100);
    t.Set(gate, v::door, 1);
    t.Set(gate, v::locked, 0);
    t.Set(gate, v::gateSwitch, k.switch1X != 0 ? Val(t.Id(t.w.Create("obj_particle", k.switch1X, 100))) : Val(k::noone));
    t.Set(gate, v::gateSwitch2, k.switch2X != 0 ? Val(t.Id(t.w.Create("obj_particle", k.switch2X, 100))) : Val(k::noone));
    if (k.hideFirst) t.Wall(60, 100);  // between the NPC and a switch at 40
    CInstance* npc = t.Walker(k.object);
    t.Set(npc, v::state, k.state);
    t.Set(npc, v::myLastKnownPositionX, 7);
    t.Set(npc, v::myLastKnownPositionY, 8);
    t.Set(npc, v::temporaryLanternPose, -1);
    k.arrange(t, npc, gate);
    const std::vector<std::string> trace = t.BeginStep(npc);
    if (k.targetX == 0) {
      EXPECT_EQ(t.Get(npc, v::myLastKnownPositionX), 7);
      EXPECT_TRUE(turns.empty());
      continue;
    }
    EXPECT_EQ(t.Get(npc, v::myLastKnownPositionX), k.targetX);
    EXPECT_EQ(t.Get(npc, v::myLastKnownPositionY), 100);
    EXPECT_EQ(t.Get(npc, v::myPreviousLastKnownPositionX), 7);
    EXPECT_EQ(t.Get(npc, v::myPreviousLastKnownPositionY), 8);
    EXPECT_EQ(t.Get(npc, v::subObject), t.Get(gate, k.targetX == k.switch1X ? v::gateSwitch : v::gateSwitch2));
    EXPECT_EQ(t.Get(npc, v::rememberedObject), t.Id(gate));
    EXPECT_EQ(t.Get(npc, v::allowTurn), 1);
    EXPECT_EQ(t.Get(npc, v::moveSpeedChange), 1);
    if (k.turn == 0) {
      EXPECT_EQ(t.Get(npc, v::temporaryLanternPose), 1);
      EXPECT_TRUE(turns.empty());
      EXPECT_TRUE(Ran(trace, "StageReactionChain")) << "the reactions go on";
    } else {
      ASSERT_EQ(turns.size(), 1u);
      EXPECT_EQ(turns[0].args[0], k.turn);
      EXPECT_TRUE(Ran(trace, "StageGateSwitch: exit"));
    }
  }
}

TEST(WallReactions, TheTargetBeforeTheSwitchIsKeptOnceAndNotWhileTurning) {
  struct Case {
    const char* name;
    double previousX;
    bool turning;
    double previousAfter;
  };
  const Case cases[] = {
      {"a new target: the old one becomes the previous", 7, false, 70},
      {"the previous already the switch: kept", 40, false, 40},
      {"while turning: kept", 7, true, 7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReactionWorld t;
    ASSERT_TRUE(t.Start());
    CInstance* gate = t.w.Create("obj_gate", 124, 100);
    t.Set(gate, v::door, 1);
    t.Set(gate, v::locked, 0);
    t.Set(gate, v::gateSwitch, t.Id(t.w.Create("obj_particle", 40, 100)));
    t.Set(gate, v::gateSwitch2, k::noone);
    CInstance* npc = t.Walker(kArcher);
    t.Set(npc, v::state, 6);
    t.Set(npc, v::myLastKnownPositionX, 70);
    t.Set(npc, v::myLastKnownPositionY, 100);
    t.Set(npc, v::myPreviousLastKnownPositionX, k.previousX);
    t.Set(npc, v::myPreviousLastKnownPositionY, 100);
    if (k.turning) t.Put(npc, bs::kTurning);
    t.BeginStep(npc);
    EXPECT_EQ(t.Get(npc, v::myPreviousLastKnownPositionX), k.previousAfter);
    EXPECT_EQ(t.Get(npc, v::myLastKnownPositionX), 40);
  }
}

}  // namespace
}  // namespace kv::game::test
