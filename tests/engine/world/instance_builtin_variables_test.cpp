// The instance variables that are not plain fields: image_single's two-way
// switch and the runner-wide values readable from any instance.
#include <gtest/gtest.h>

#include "engine/data/ds/ds_handles.h"
#include "engine/world/gesture_events.h"
#include "engine/world/room_record.h"
#include "tests/engine/world/world_fixture.h"

namespace kv {
namespace {

class InstanceBuiltinVariablesTest : public WorldTest {
 protected:
  double Get(CInstance* self, const char* name) {
    RValue out;
    MakeUndefined(&out);
    EXPECT_TRUE(BuiltinVariable_Read(self, BuiltinVariable_Find(name), kNoArrayIndex, &out)) << name;
    return out.real;
  }
  bool Set(CInstance* self, const char* name, double d) {
    RValue v;
    MakeReal(&v, d);
    return BuiltinVariable_Write(self, BuiltinVariable_Find(name), kNoArrayIndex, &v);
  }
};

TEST_F(InstanceBuiltinVariablesTest, ImageSingleStopsAndRestartsAnimation) {
  CInstance* a = Instance_Create(0, 0, 0);
  a->image_index = 2;
  a->image_speed = 0.5f;
  EXPECT_EQ(Get(a, "image_single"), -1);  // animating
  ASSERT_TRUE(Set(a, "image_single", -1));
  EXPECT_EQ(a->image_speed, 1.0f);
  EXPECT_EQ(a->image_index, 2.0f);  // left alone
  ASSERT_TRUE(Set(a, "image_single", 3));
  EXPECT_EQ(a->image_index, 3.0f);
  EXPECT_EQ(a->image_speed, 0.0f);
  EXPECT_EQ(Get(a, "image_single"), 3);
}

TEST_F(InstanceBuiltinVariablesTest, RunnerWideValuesIgnoreSelfAndAreReadOnly) {
  CInstance* a = Instance_Create(0, 0, 0);
  AsyncLoadMapHandle() = 7;
  Gesture_EventDataMap() = 4;
  EXPECT_EQ(Get(a, "async_load"), 7);
  EXPECT_EQ(Get(nullptr, "event_data"), 4);
  EXPECT_EQ(Get(a, "webgl_enabled"), 1);
  EXPECT_FALSE(Set(a, "async_load", 1));
  EXPECT_EQ(AsyncLoadMapHandle(), 7);
  AsyncLoadMapHandle() = -1;
  Gesture_EventDataMap() = -1;
}

}  // namespace
}  // namespace kv


namespace kv {
namespace {

TEST_F(InstanceBuiltinVariablesTest, LayerJoinsOnlyALayerOfTheCurrentRoom) {
  CRoom room;
  room.layers.resize(1);
  room.layers[0].id = 12;
  World_CurrentRoom() = &room;
  CInstance* a = Instance_Create(0, 0, 0);
  EXPECT_EQ(Get(a, "layer"), -1);
  ASSERT_TRUE(Set(a, "layer", 12.9));  // truncated
  EXPECT_EQ(Get(a, "layer"), 12);
  ASSERT_TRUE(Set(a, "layer", 40));  // unknown: on no layer, id recorded
  EXPECT_EQ(a->layer, 40);
  EXPECT_EQ(Get(a, "layer"), -1);
  World_CurrentRoom() = nullptr;
}

}  // namespace
}  // namespace kv
