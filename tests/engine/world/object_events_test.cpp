#include <gtest/gtest.h>

#include "events_fixture.h"

namespace kv {
namespace {

using ObjectEventsTest = EventsTest;

TEST_F(ObjectEventsTest, InheritedHandlerReportsItsOwner) {
  MakeObject(0, "obj_base");
  MakeObject(1, "obj_child", 0);
  MakeObject(2, "obj_grandchild", 1);
  BindLog(0, EVENT_STEP, STEP_NORMAL, "base");
  BindLog(2, EVENT_STEP, STEP_NORMAL, "own");

  int owner = -2;
  EXPECT_NE(FindEventHandler(1, EVENT_STEP, STEP_NORMAL, &owner), nullptr);
  EXPECT_EQ(owner, 0);
  EXPECT_NE(FindEventHandler(2, EVENT_STEP, STEP_NORMAL, &owner), nullptr);
  EXPECT_EQ(owner, 2);
  EXPECT_EQ(Object_GetEvent(Object_Get(1), EVENT_STEP, STEP_NORMAL), nullptr);
  EXPECT_TRUE(Object_HasEvent(Object_Get(1), EVENT_STEP, STEP_NORMAL));
  EXPECT_EQ(FindEventHandler(1, EVENT_STEP, STEP_END, &owner), nullptr);
  EXPECT_EQ(owner, -1);
  // A sub-number beyond the kind's array is no handler; -100 ends a chain.
  EXPECT_EQ(FindEventHandler(1, EVENT_OTHER, 500, &owner), nullptr);
  Object_Get(0)->parent = -100;
  EXPECT_EQ(FindEventHandler(0, EVENT_DESTROY, 0, &owner), nullptr);
  // An event without code is not a handler and does not hide the parent's.
  Object_SetEvent(Object_Get(1), EVENT_STEP, STEP_NORMAL, std::make_unique<CEvent>());
  EXPECT_NE(FindEventHandler(1, EVENT_STEP, STEP_NORMAL, &owner), nullptr);
  EXPECT_EQ(owner, 0);

  // Running it sets the current-event globals to the owner.
  int seenObject = -1, seenKind = -1, seenSub = -1;
  Bind(0, EVENT_STEP, STEP_BEGIN, [&](CInstance*, CInstance*) {
    seenObject = Event_CurrentObject();
    seenKind = Event_CurrentKind();
    seenSub = Event_CurrentSub();
  });
  CInstance* child = Instance_Create(0, 0, 1);
  PerformInstanceEvent(child, child, EVENT_STEP, STEP_BEGIN);
  EXPECT_EQ(seenObject, 0);
  EXPECT_EQ(seenKind, EVENT_STEP);
  EXPECT_EQ(seenSub, STEP_BEGIN);
  EXPECT_EQ(Event_CurrentObject(), -1);
  EXPECT_EQ(Event_RecursionDepth(), 0);
}

TEST_F(ObjectEventsTest, CollisionHandlersThroughEitherChain) {
  MakeObject(0, "obj_enemy");
  MakeObject(1, "obj_bat", 0);
  MakeObject(2, "obj_vampire_bat", 1);
  MakeObject(3, "obj_player");
  MakeObject(4, "obj_hero", 3);
  MakeObject(5, "obj_rock");
  BindLog(4, EVENT_COLLISION, 0, "hero-enemy");
  BindLog(4, EVENT_COLLISION, 1, "hero-bat");
  BindLog(3, EVENT_COLLISION, 2, "player-vampire");

  int owner = -1;
  // Own chain first: the player's handler for the vampire bat wins over the
  // hero's handlers found through the bat's ancestors.
  EXPECT_NE(FindEventHandler(4, EVENT_COLLISION, 2, &owner), nullptr);
  EXPECT_EQ(owner, 3);
  // For the bat: the hero's own handler for it.
  FindEventHandler(4, EVENT_COLLISION, 1, &owner);
  EXPECT_EQ(owner, 4);
  EXPECT_EQ(GetEventInherited(Object_Get(4), EVENT_COLLISION, 1), Object_GetEvent(Object_Get(4), EVENT_COLLISION, 1));
  // The generic enemy handler serves an enemy without a nearer one.
  MakeObject(6, "obj_slime", 0);
  EXPECT_EQ(GetEventInherited(Object_Get(4), EVENT_COLLISION, 6), Object_GetEvent(Object_Get(4), EVENT_COLLISION, 0));
  EXPECT_EQ(FindEventHandler(4, EVENT_COLLISION, 5, &owner), nullptr);
  // HasEvent knows no collision special case.
  EXPECT_FALSE(Object_HasEvent(Object_Get(4), EVENT_COLLISION, 6));
}

TEST_F(ObjectEventsTest, BadEventArgumentsAreFatal) {
  MakeObject(0, "obj");
  struct Case {
    int kind, sub;
  };
  for (const Case c : {Case{15, 0}, Case{-1, 0}, Case{EVENT_STEP, -1}}) {
    try {
      FindEventHandler(0, c.kind, c.sub, nullptr);
      ADD_FAILURE() << "no error for kind " << c.kind << " sub " << c.sub;
    } catch (const ScriptError& e) {
      EXPECT_STREQ(e.what(), "Invalid event argument");
    }
  }
  EXPECT_THROW(Object_GetEvent(Object_Get(0), 15, 0), ScriptError);
}

TEST_F(ObjectEventsTest, ListsHoldObjectsWithOwnOrInheritedHandlersAscending) {
  MakeObject(0, "obj_base");
  MakeObject(3, "obj_c", 0);
  MakeObject(1, "obj_a");
  MakeObject(2, "obj_b", 1);
  BindLog(3, EVENT_STEP, STEP_NORMAL, "c");
  BindLog(0, EVENT_STEP, STEP_NORMAL, "base");
  BindLog(2, EVENT_ALARM, 11, "alarm");
  BindLog(1, EVENT_DRAW, 77, "draw77");
  BindLog(1, EVENT_DRAW, 78, "draw78");
  BindLog(1, EVENT_TRIGGER, 0, "trigger");
  ObjectLists_Rebuild();
  EXPECT_EQ(ObjectLists_Get(EVENT_STEP, STEP_NORMAL), (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(ObjectLists_Get(EVENT_ALARM, 11), (std::vector<int32_t>{2}));
  EXPECT_EQ(ObjectLists_Get(EVENT_DRAW, 77), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(ObjectLists_Get(EVENT_DRAW, 78).empty());
  EXPECT_TRUE(ObjectLists_Get(EVENT_TRIGGER, 0).empty());
  EXPECT_TRUE(ObjectLists_Get(EVENT_STEP, STEP_BEGIN).empty());
  EXPECT_TRUE(ObjectLists_Get(99, 0).empty());
}

TEST_F(ObjectEventsTest, CollisionPairTableInEveryMode) {
  for (bool tree : {false, true}) {
    StartOver();
    World_Modes().collisionTree = tree;
    MakeObject(0, "obj_wall");
    MakeObject(1, "obj_player");
    MakeObject(2, "obj_hero", 1);
    MakeObject(3, "obj_coin");
    MakeObject(4, "obj_bullet");
    BindLog(1, EVENT_COLLISION, 0, "player-wall");  // inherited by the hero
    BindLog(0, EVENT_COLLISION, 1, "wall-player");  // the same pair seen from the wall
    BindLog(4, EVENT_COLLISION, 4, "bullet-bullet");
    ObjectLists_Rebuild();
    std::vector<std::pair<int, int>> pairs;
    for (const ObjectCollisionPair& p : ObjectLists_CollisionPairs()) {
      pairs.emplace_back(p.a, p.b);
      EXPECT_EQ(p.objectA, Object_Get(p.a));
      EXPECT_TRUE(p.enabled);
    }
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {4, 4}})) << "tree " << tree;
    for (int o : {0, 1, 2, 4}) EXPECT_TRUE(Object_Get(o)->flags & OBJECT_COLLISION_EVENTS) << o;
    EXPECT_FALSE(Object_Get(3)->flags & OBJECT_COLLISION_EVENTS);
  }
}

// A reset record is a fresh one: no name, no handlers and no instances in
// either of its lists.
TEST_F(ObjectEventsTest, ResetForgetsNameHandlersAndInstanceLists) {
  MakeObject(0, "obj_base");
  MakeObject(1, "obj_child", 0);
  BindLog(1, EVENT_STEP, STEP_NORMAL, "own");
  Instance_Create(0, 0, 1);
  CObject* child = Object_Get(1);
  CObject* base = Object_Get(0);
  ASSERT_EQ(child->instances.count, 1);
  ASSERT_EQ(base->family_instances.count, 1);
  base->Reset();
  EXPECT_EQ(base->name, nullptr);
  EXPECT_EQ(base->family_instances.count, 0);
  EXPECT_EQ(base->family_instances.head, nullptr);
  child->Reset();
  EXPECT_EQ(child->instances.count, 0);
  EXPECT_EQ(child->instances.head, nullptr);
  EXPECT_EQ(child->family_instances.count, 0);
  EXPECT_EQ(child->parent, -1);
  EXPECT_EQ(Object_GetEvent(child, EVENT_STEP, STEP_NORMAL), nullptr);
}

}  // namespace
}  // namespace kv
