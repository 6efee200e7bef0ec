#include <gtest/gtest.h>

#include "engine/core/error_report.h"
#include "engine/data/ds/ds_handles.h"
#include "events_fixture.h"

namespace kv {
namespace {

using EventDispatchTest = EventsTest;

constexpr int kUser0 = OTHER_USER0;

TEST_F(EventDispatchTest, RecursionDeeperThan32IsFatalAndLeavesTheDepthBalanced) {
  MakeObject(0, "obj_loop");
  int levels = 0;
  Bind(0, EVENT_OTHER, kUser0, [&](CInstance* self, CInstance*) {
    ++levels;
    PerformEvent(self, self, self->object_index, EVENT_OTHER, kUser0);
  });
  CInstance* i = Instance_Create(0, 0, 0);
  try {
    PerformEvent(i, i, 0, EVENT_OTHER, kUser0);
    ADD_FAILURE() << "no recursion error";
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(),
                 "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting");
  }
  EXPECT_EQ(levels, 32);  // the 33rd level is refused
  EXPECT_EQ(Event_RecursionDepth(), 0);
  EXPECT_EQ(Event_CurrentKind(), -1);

  // When errors are caught the 33rd level is simply not run.
  levels = 0;
  ErrorCatchFlag() = true;
  PerformEvent(i, i, 0, EVENT_OTHER, kUser0);
  ErrorCatchFlag() = false;
  EXPECT_EQ(levels, 32);
  EXPECT_EQ(Event_RecursionDepth(), 0);
}

TEST_F(EventDispatchTest, RelativeFlagIsClearedForTheHandlerAndRestored) {
  MakeObject(0, "obj");
  bool seen = true;
  Bind(0, EVENT_STEP, 0, [&](CInstance*, CInstance*) {
    seen = Action_RelativeFlag();
    Action_RelativeFlag() = true;
  });
  CInstance* i = Instance_Create(0, 0, 0);
  Action_RelativeFlag() = false;
  PerformInstanceEvent(i, i, EVENT_STEP, 0);
  EXPECT_FALSE(seen);
  EXPECT_FALSE(Action_RelativeFlag());
}

TEST_F(EventDispatchTest, PendingRoomChangeGate) {
  MakeObject(0, "obj_dies_with_room");
  MakeObject(1, "obj_persistent")->flags |= OBJECT_PERSISTENT;
  for (int o : {0, 1}) {
    BindLog(o, EVENT_STEP, 0, "step");
    BindLog(o, EVENT_DESTROY, 0, "destroy");
    BindLog(o, EVENT_DRAW, 0, "draw");
    BindLog(o, EVENT_CLEANUP, 0, "cleanup");
  }
  CInstance* plain = Instance_Create(0, 0, 0);
  CInstance* kept = Instance_Create(0, 0, 1);
  World_NewRoomCode() = 3;
  struct Case {
    bool roomPersistent;
    CInstance* self;
    std::vector<std::string> expected;
  };
  const std::string p = Id(plain), k = Id(kept);
  const Case cases[] = {
      {false, plain, {"destroy:" + p, "cleanup:" + p}},
      {false, kept, {"step:" + k, "destroy:" + k, "draw:" + k, "cleanup:" + k}},
      {true, plain, {"step:" + p, "destroy:" + p, "draw:" + p, "cleanup:" + p}},
  };
  for (const Case& c : cases) {
    room_.persistent = c.roomPersistent;
    for (int kind : {EVENT_STEP, EVENT_DESTROY, EVENT_DRAW, EVENT_CLEANUP}) PerformInstanceEvent(c.self, c.self, kind, 0);
    EXPECT_EQ(TakeLog(), c.expected);
  }
  // The all-instances form does nothing at all while the change is pending.
  PerformEventAll(EVENT_STEP, 0);
  EXPECT_TRUE(TakeLog().empty());
  // Clean-up is dropped while a fatal error is being reported.
  World_NewRoomCode() = -1;
  ErrorAbortUnderWay() = true;
  PerformInstanceEvent(plain, plain, EVENT_CLEANUP, 0);
  PerformInstanceEvent(plain, plain, EVENT_DESTROY, 0);
  ErrorAbortUnderWay() = false;
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"destroy:" + p}));
  PerformInstanceEvent(nullptr, nullptr, EVENT_STEP, 0);  // nothing for no self
}

TEST_F(EventDispatchTest, PerformEventAllWalksLiveInstancesAndReachesNewOnes) {
  MakeObject(0, "obj_low")->depth = -5;
  MakeObject(1, "obj_high")->depth = 10;
  bool spawned = false;
  Bind(0, EVENT_OTHER, OTHER_ROOM_START, [&](CInstance* self, CInstance* other) {
    Log("low", self);
    EXPECT_EQ(self, other);
    if (!spawned) {
      spawned = true;
      Instance_Create(0, 0, 1);  // lands at the tail: still reached
    }
  });
  BindLog(1, EVENT_OTHER, OTHER_ROOM_START, "high");
  CInstance* b = Instance_Create(0, 0, 1);
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* gone = Instance_Create(0, 0, 0);
  CInstance* asleep = Instance_Create(0, 0, 1);
  gone->marked = true;
  asleep->deactivated = true;
  PerformEventAll(EVENT_OTHER, OTHER_ROOM_START);
  const std::vector<std::string> log = TakeLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "low:" + Id(a));
  EXPECT_EQ(log[1], "high:" + Id(b));
  EXPECT_EQ(log[2], "high:" + std::to_string(Instance_GetLastId()));
  World_CurrentRoom() = nullptr;
  PerformEventAll(EVENT_OTHER, OTHER_ROOM_START);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(EventDispatchTest, AsyncEventsOnlyForAsyncSubNumbers) {
  MakeObject(0, "obj_http");
  int seenMap = -2;
  Bind(0, EVENT_OTHER, OTHER_ASYNC_HTTP, [&](CInstance* self, CInstance*) {
    seenMap = AsyncLoadMapHandle();
    Log("http", self);
  });
  BindLog(0, EVENT_OTHER, 65, "not-async");
  ObjectLists_Rebuild();
  CInstance* i = Instance_Create(0, 0, 0);
  Async_Deliver(OTHER_ASYNC_HTTP, 7);
  EXPECT_EQ(seenMap, 7);
  EXPECT_EQ(AsyncLoadMapHandle(), -1);
  PerformAsyncEvent(65);
  Async_Deliver(12, 3);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"http:" + Id(i)}));
}

}  // namespace
}  // namespace kv
