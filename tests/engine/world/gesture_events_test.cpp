// Gesture events raised on instances from injected touches: local events
// for the instances under the gesture, global events for every listener,
// and event_data naming the event's map while the handlers run.
#include "engine/world/gesture_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_map.h"
#include "engine/world/input_events.h"
#include "events_fixture.h"
#include "tests/engine/base/input/gesture_fixture.h"

namespace kv {
namespace {

using namespace kv::testing;

bool SquareContains(CInstance* i, float x, float y) { return x >= i->x && x < i->x + 10 && y >= i->y && y < i->y + 10; }

// A field of the map event_data names; NaN when there is none.
double EventField(const char* key) {
  CDS_Map* map = DsMap_Find(Gesture_EventDataMap());
  if (map == nullptr) return std::nan("");
  RValue k;
  MakeString(&k, key);
  MapEntry* e = map->Find(&k);
  FreeValue(&k);
  return e != nullptr ? e->value.real : std::nan("");
}

class GestureEventsTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    input_.Start();
    InstallGestureFakes();
    InputPass_Services().instanceContainsPoint = SquareContains;
    GestureEvents_Install();
    World_Modes().layerEra = true;
  }
  void TearDown() override {
    input_.Stop();
    EventsTest::TearDown();
  }
  std::vector<std::string> Frame() {
    FakeClock() += kFrameMicroseconds;
    IO_CopyPointerSlots();
    IO_StartStep();
    HandleMouse();
    UpdateActiveLists();
    return TakeLog();
  }
  // A handler logging "<tag>:<id>" plus the map's field, if one is named.
  void BindGesture(int object, int sub, const std::string& tag, const char* field = nullptr) {
    Bind(object, EVENT_GESTURE, sub, [this, tag, field](CInstance* self, CInstance*) {
      std::string entry = tag + ":" + Id(self);
      if (field != nullptr) entry += " " + std::string(field) + "=" + std::to_string(std::lround(EventField(field)));
      log_.push_back(entry);
      lastMap_ = Gesture_EventDataMap();
    });
  }

  InputEnvironment input_;
  int32_t lastMap_ = -1;
};

using Lines = std::vector<std::string>;

TEST_F(GestureEventsTest, TapReachesTheInstanceUnderItAndEveryGlobalListener) {
  MakeObject(0, "obj_button");
  MakeObject(1, "obj_listener");
  BindGesture(0, kGestureTap, "tap", "tapcount");
  BindGesture(1, kGestureGlobalOffset + kGestureTap, "global_tap", "rawposX");
  ObjectLists_Rebuild();
  CInstance* inside = Instance_Create(100, 100, 0);
  Instance_Create(300, 300, 0);  // not under the tap
  CInstance* listener = Instance_Create(500, 500, 1);

  FingerDown(1, 105, 105);
  EXPECT_EQ(Frame(), Lines{});
  FingerUp(1, 105, 105);
  EXPECT_EQ(Frame(), (Lines{"tap:" + Id(inside) + " tapcount=1", "global_tap:" + Id(listener) + " rawposX=105"}));
  EXPECT_EQ(Gesture_EventDataMap(), -1);
  // The map lives until the next gesture step.
  ASSERT_GE(lastMap_, 0);
  EXPECT_NE(DsMap_Find(lastMap_), nullptr);
  Frame();
  EXPECT_EQ(DsMap_Find(lastMap_), nullptr);
}

TEST_F(GestureEventsTest, DragAndFlickKeepTheInstancesWhereTheDragBegan) {
  MakeObject(0, "obj_card");
  MakeObject(1, "obj_bin");
  BindGesture(0, kGestureDragStart, "start", "rawposX");
  BindGesture(0, kGestureDragging, "dragging", "rawdiffX");
  BindGesture(0, kGestureDragEnd, "end", "isflick");
  BindGesture(0, kGestureFlick, "flick");
  BindGesture(1, kGestureFlick, "bin_flick");
  BindGesture(1, kGestureGlobalOffset + kGestureDragEnd, "global_end");
  ObjectLists_Rebuild();
  CInstance* card = Instance_Create(10, 10, 0);
  CInstance* bin = Instance_Create(200, 10, 1);
  const std::string c = Id(card), b = Id(bin);

  FingerDown(1, 12, 12);
  EXPECT_EQ(Frame(), Lines{});
  FingerMove(1, 60, 12);
  EXPECT_EQ(Frame(), (Lines{"start:" + c + " rawposX=12"}));
  FingerMove(1, 205, 12);  // onto the bin, fast
  EXPECT_EQ(Frame(), (Lines{"dragging:" + c + " rawdiffX=193"}));
  FingerUp(1, 205, 12);
  // The drag end goes to the card only; the flick also to the bin under
  // the release point.
  EXPECT_EQ(Frame(), (Lines{"end:" + c + " isflick=1", "global_end:" + b, "flick:" + c, "bin_flick:" + b}));
}

TEST_F(GestureEventsTest, GamesOfTheFirstMajorVersionGetNoGestures) {
  World_Modes().layerEra = false;
  MakeObject(0, "obj_button");
  BindGesture(0, kGestureGlobalOffset + kGestureTap, "tap");
  ObjectLists_Rebuild();
  Instance_Create(0, 0, 0);
  FingerDown(1, 5, 5);
  Frame();
  FingerUp(1, 5, 5);
  EXPECT_EQ(Frame(), Lines{});
  EXPECT_EQ(Frame(), Lines{});
}

TEST_F(GestureEventsTest, ADestroyedInstanceMissesTheRestOfItsDrag) {
  MakeObject(0, "obj_card");
  BindGesture(0, kGestureDragStart, "start");
  BindGesture(0, kGestureDragEnd, "end");
  ObjectLists_Rebuild();
  CInstance* card = Instance_Create(10, 10, 0);
  FingerDown(1, 12, 12);
  Frame();
  FingerMove(1, 60, 12);
  EXPECT_EQ(Frame(), Lines{"start:" + Id(card)});
  Instance_DestroyOne(card);
  Room_RemoveMarkedInstances();
  FingerUp(1, 60, 12);
  EXPECT_EQ(Frame(), Lines{});
}

}  // namespace
}  // namespace kv
