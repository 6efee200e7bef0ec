// Creating, changing and destroying instances, sprites, alarms, rooms and
// time lines through the actions.
#include "action_fixture.h"
#include "engine/world/room_record.h"
#include "engine/world/active_lists.h"
#include "engine/world/instance.h"
#include "engine/world/object_events.h"
#include "engine/world/room_live.h"

namespace kv {
namespace {

class ActionInstancesTest : public ActionTest {
 protected:
  int CountOf(int object) {
    int n = 0;
    for (CInstance* i = World_RoomLists().active.head; i; i = i->next_in_room)
      if (i->object_index == object && !i->marked) ++n;
    return n;
  }
};

TEST_F(ActionInstancesTest, CreateRunsEventsAtTheRelativePlaceAndRefusesMissingObjects) {
  SpriteObject(1, kSquare16);
  float speedSeen = -1;
  Bind(1, EVENT_PRECREATE, 0, [this](CInstance* s, CInstance*) { Log("pre", s); });
  Bind(1, EVENT_CREATE, 0, [&](CInstance* s, CInstance*) {
    speedSeen = s->speed;
    Log("create", s);
  });
  CInstance* self = Plain(10, 20);

  Call("action_create_object", self, {Num(99), Num(0), Num(0)});
  EXPECT_TRUE(ErrorSaid("Creating instance for non-existing object: 99"));
  EXPECT_EQ(CountOf(99), 0);
  EXPECT_TRUE(TakeLog().empty());

  Action_RelativeFlag() = true;
  Call("action_create_object_motion", self, {Num(1), Num(5), Num(6), Num(4), Num(90)});
  ASSERT_EQ(CountOf(1), 1);
  CInstance* made = nullptr;
  for (CInstance* i = World_RoomLists().active.head; i; i = i->next_in_room)
    if (i->object_index == 1) made = i;
  EXPECT_FLOAT_EQ(made->x, 15);
  EXPECT_FLOAT_EQ(made->y, 26);
  EXPECT_FLOAT_EQ(speedSeen, 4) << "motion must be set before the create event";
  EXPECT_FLOAT_EQ(made->direction, 90);
  EXPECT_TRUE(made->create_done);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"pre:" + Id(made), "create:" + Id(made)}));
}

TEST_F(ActionInstancesTest, CreateRandomPicksOnlyExistingObjects) {
  SpriteObject(2, kSquare16);
  CInstance* self = Plain();
  Call("action_create_object_random", self, {Num(50), Num(51), Num(52), Num(53), Num(0), Num(0)});
  EXPECT_EQ(CountOf(2), 0);
  EXPECT_TRUE(LastErrorText().empty()) << "no object exists: nothing happens, silently";
  for (int n = 0; n < 5; ++n)
    Call("action_create_object_random", self, {Num(50), Num(2), Num(-1), Num(53), Num(0), Num(0)});
  EXPECT_EQ(CountOf(2), 5);
}

TEST_F(ActionInstancesTest, KillObjectRunsDestroyOnceAndKillPositionHitsOnlyThePoint) {
  SpriteObject(1, kSquare16);
  BindLog(1, EVENT_DESTROY, 0, "destroy");
  CInstance* a = Place(1, 0, 0);
  CInstance* b = Place(1, 200, 200);
  Call("action_kill_object", a);
  Call("action_kill_object", a);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"destroy:" + Id(a)}));
  EXPECT_TRUE(a->marked);

  Action_RelativeFlag() = true;
  CInstance* self = Place(1, 180, 180);
  Call("action_kill_position", self, {Num(25), Num(25)});  // (205, 205) is inside b only
  EXPECT_TRUE(b->marked);
  EXPECT_FALSE(self->marked);
}

TEST_F(ActionInstancesTest, ChangeObjectGoesThroughTheInstanceCore) {
  SpriteObject(1, kSquare16);
  CInstance* i = Plain();
  Call("action_change_object", i, {Num(1), Num(0)});
  EXPECT_EQ(i->object_index, 1);
  Call("action_change_object", i, {Num(77), Num(0)});
  EXPECT_TRUE(ErrorSaid("Asking to change into non-existing object: 77"));
  EXPECT_EQ(i->object_index, 1);
}

TEST_F(ActionInstancesTest, SpriteTransformMirrorsByCode) {
  struct Case {
    int mirror;
    float xscale, yscale;
  };
  for (const Case& c : {Case{0, 2, 3}, Case{1, -2, 3}, Case{2, 2, -3}, Case{3, -2, -3}, Case{4, 2, 3}}) {
    CInstance* i = Plain();
    Call("action_sprite_transform", i, {Num(2), Num(3), Num(45), Num(c.mirror)});
    EXPECT_FLOAT_EQ(i->image_xscale, c.xscale) << c.mirror;
    EXPECT_FLOAT_EQ(i->image_yscale, c.yscale) << c.mirror;
    EXPECT_FLOAT_EQ(i->image_angle, 45);
  }
}

TEST_F(ActionInstancesTest, SpriteSettersAndColour) {
  CInstance* i = Plain();
  i->image_index = 3;
  Call("action_sprite_set", i, {Num(kSquare16), Num(-1), Num(0.5)});
  EXPECT_EQ(i->sprite_index, kSquare16);
  EXPECT_FLOAT_EQ(i->image_speed, 0.5f);
  Call("action_sprite_set", i, {Num(kSquare16), Num(0), Num(1)});
  EXPECT_FLOAT_EQ(i->image_index, 0);

  Call("action_set_sprite", i, {Num(kCentred16), Num(0)});
  EXPECT_EQ(i->sprite_index, kCentred16);
  EXPECT_FLOAT_EQ(i->image_xscale, 1) << "a scale of 0 leaves the scales";
  Call("action_set_sprite", i, {Num(kCentred16), Num(2)});
  EXPECT_FLOAT_EQ(i->image_xscale, 2);
  EXPECT_FLOAT_EQ(i->image_yscale, 2);

  Call("action_sprite_colour", i, {Num(0x0000FF), Num(0.25)});  // red as a script colour
  EXPECT_EQ(i->image_blend, 0xFF0000u) << "stored as the image_blend variable stores it";
  EXPECT_FLOAT_EQ(i->image_alpha, 0.25f);
}

TEST_F(ActionInstancesTest, RelativeAlarmAddsOnlyToARunningAlarm) {
  struct Case {
    int before;
    bool relative;
    int after;
  };
  for (const Case& c : {Case{5, true, 15}, Case{-1, true, 10}, Case{0, true, 10}, Case{5, false, 10}}) {
    CInstance* i = Plain();
    i->SetAlarm(2, c.before);
    Action_RelativeFlag() = c.relative;
    Call("action_set_alarm", i, {Num(10), Num(2)});
    EXPECT_EQ(i->GetAlarm(2), c.after) << c.before << " relative " << c.relative;
  }
  CInstance* i = Plain();
  Call("action_set_alarm", i, {Num(10), Num(12)});
  Call("action_set_alarm", i, {Num(10), Num(-1)});
  for (int a = 0; a < kInstanceAlarmCount; ++a) EXPECT_EQ(i->GetAlarm(a), -1);
}

TEST_F(ActionInstancesTest, TimelineActions) {
  CInstance* i = Plain();
  Call("action_timeline_set", i, {Num(4), Num(7), Num(1), Num(1)});
  EXPECT_EQ(i->timeline_index, 4);
  EXPECT_FLOAT_EQ(i->timeline_position, 7);
  EXPECT_FALSE(i->timeline_running);
  EXPECT_TRUE(i->timeline_loop);
  Call("action_timeline_set", i, {Num(4), Num(0), Num(0), Num(2)});
  EXPECT_TRUE(i->timeline_running);
  EXPECT_FALSE(i->timeline_loop);

  Action_RelativeFlag() = true;
  Call("action_set_timeline_position", i, {Num(3)});
  Call("action_set_timeline_speed", i, {Num(1)});
  EXPECT_FLOAT_EQ(i->timeline_position, 3);
  EXPECT_FLOAT_EQ(i->timeline_speed, 2);
  Call("action_timeline_pause", i);
  EXPECT_FALSE(i->timeline_running);
  Call("action_timeline_start", i);
  EXPECT_TRUE(i->timeline_running);
  Call("action_timeline_stop", i);
  EXPECT_FALSE(i->timeline_running);
  EXPECT_FLOAT_EQ(i->timeline_position, 0);
  Call("action_set_timeline", i, {Num(6), Num(2)});
  EXPECT_EQ(i->timeline_index, 6);
  EXPECT_TRUE(i->timeline_running);
}

TEST_F(ActionInstancesTest, RoomOrderQuestionsAndRoomChanges) {
  Room_ResetSlots(4);
  for (int r : {0, 2, 3}) Room_SetSlot(r, "room");
  Room_SetOrder({3, 0, 2});
  struct Case {
    int current;
    bool hasPrevious, hasNext;
  };
  for (const Case& c : {Case{3, false, true}, Case{0, true, true}, Case{2, true, false}}) {
    World_CurrentRoomIndex() = c.current;
    EXPECT_EQ(Ask("action_if_previous_room", nullptr), c.hasPrevious) << c.current;
    EXPECT_EQ(Ask("action_if_next_room", nullptr), c.hasNext) << c.current;
  }
  World_CurrentRoomIndex() = 0;
  Call("action_next_room", nullptr);
  EXPECT_EQ(World_NewRoomCode(), 2);
  Call("action_end_game", nullptr);
  EXPECT_EQ(World_NewRoomCode(), -100);
  Room_FreeAll();
  World_CurrentRoomIndex() = -1;
}

TEST_F(ActionInstancesTest, InheritedRunsTheParentsHandler) {
  SpriteObject(1, kSquare16);
  SpriteObject(2, kSquare16, 1);
  BindLog(1, EVENT_OTHER, 10, "parent");
  Bind(2, EVENT_OTHER, 10, [this](CInstance* s, CInstance*) {
    Log("child", s);
    Call("action_inherited", s);
  });
  CInstance* c = Place(2, 0, 0);
  PerformInstanceEvent(c, c, EVENT_OTHER, 10);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"child:" + Id(c), "parent:" + Id(c)}));
}

}  // namespace
}  // namespace kv
