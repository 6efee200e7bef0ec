// The event and alarm built-ins and their direct entries.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/world/event_builtins.h"
#include "events_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv {
namespace {

RValue Call(CInstance* self, CInstance* other, const char* name, std::initializer_list<double> numbers = {}) {
  return test_support::CallBuiltinNamed(name, test_support::NumberArgs(numbers), self, other);
}

class EventBuiltinsTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    Function_Misc_Register();
    MakeObject(0, "obj_base");
    MakeObject(1, "obj_middle", 0);
    MakeObject(2, "obj_leaf", 1);
    MakeObject(3, "obj_alone");
  }
};

TEST_F(EventBuiltinsTest, PerformUserAndObjectEvents) {
  BindLog(0, EVENT_OTHER, 13, "user3-base");
  BindLog(2, EVENT_STEP, STEP_END, "end-step-leaf");
  BindLog(3, EVENT_ALARM, 4, "alarm4-alone");
  CInstance* leaf = Instance_Create(0, 0, 2);
  CInstance* other = Instance_Create(0, 0, 3);
  int otherSeen = 0;
  Bind(3, EVENT_OTHER, 11, [&](CInstance*, CInstance* o) { otherSeen = o->id; });

  Call(leaf, other, "event_user", {3});  // inherited from the base
  Call(leaf, other, "event_perform", {EVENT_STEP, STEP_END});
  Call(leaf, other, "event_perform_object", {3, EVENT_ALARM, 4});  // another object's handler, self stays
  Call(other, leaf, "event_user", {1});
  Event_User(leaf, other, 3);
  Event_Perform(leaf, other, EVENT_STEP, STEP_END);
  Event_PerformObject(other, leaf, 3, EVENT_ALARM, 4);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"user3-base:" + Id(leaf), "end-step-leaf:" + Id(leaf),
                                                  "alarm4-alone:" + Id(leaf), "user3-base:" + Id(leaf),
                                                  "end-step-leaf:" + Id(leaf), "alarm4-alone:" + Id(other)}));
  EXPECT_EQ(otherSeen, leaf->id);
}

TEST_F(EventBuiltinsTest, InheritedRunsTheNearestAncestorsHandler) {
  // The leaf's create calls event_inherited; the middle has no create, so
  // the base's runs; the base's own event_inherited finds no parent.
  Bind(2, EVENT_CREATE, 0, [this](CInstance* self, CInstance* other) {
    Log("leaf", self);
    Call(self, other, "event_inherited");
  });
  Bind(0, EVENT_CREATE, 0, [this](CInstance* self, CInstance* other) {
    Log("base", self);
    EXPECT_EQ(Event_CurrentObject(), 0);
    Event_Inherited(self, other);
  });
  Bind(3, EVENT_CREATE, 0, [this](CInstance* self, CInstance* other) {
    Log("alone", self);
    Event_Inherited(self, other);
  });
  CInstance* leaf = Instance_Create(0, 0, 2);
  CInstance* alone = Instance_Create(0, 0, 3);
  PerformInstanceEvent(leaf, leaf, EVENT_CREATE, 0);
  PerformInstanceEvent(alone, alone, EVENT_CREATE, 0);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"leaf:" + Id(leaf), "base:" + Id(leaf), "alone:" + Id(alone)}));
  EXPECT_EQ(Event_CurrentObject(), -1);

  // Outside any event there is nothing to inherit.
  Event_CurrentObject() = -1;
  Event_CurrentKind() = -1;
  Call(leaf, leaf, "event_inherited");
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(EventBuiltinsTest, AlarmsOfSelf) {
  CInstance* i = Instance_Create(0, 0, 3);
  Call(i, i, "alarm_set", {3, 25});
  Call(i, i, "alarm_set", {12, 7});  // outside 0..11: ignored
  EXPECT_EQ(i->alarm[3], 25);
  struct Case {
    double index, value;
  } cases[] = {{3, 25}, {0, -1}, {12, -1}, {-1, -1}};
  for (const Case& c : cases) EXPECT_EQ(Call(i, i, "alarm_get", {c.index}).real, c.value) << c.index;
  EXPECT_EQ(Call(nullptr, nullptr, "alarm_get", {3}).real, -1);
  Call(nullptr, nullptr, "alarm_set", {3, 1});  // no self: nothing
}

}  // namespace
}  // namespace kv
