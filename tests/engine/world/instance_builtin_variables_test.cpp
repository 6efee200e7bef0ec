// The instance variables that are not plain fields: image_single's two-way
// switch and the runner-wide values readable from any instance.
#include <gtest/gtest.h>

#include "engine/data/ds/ds_handles.h"
#include "engine/world/gesture_events.h"
#include "engine/world/layers/room_layers.h"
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
  World_Modes().layerEra = true;
  CRoom room;
  const int32_t named = Room_CreateLayer(&room, 30, "Things")->id;
  const int32_t dynamic = Room_CreateDynamicLayer(&room, 5)->id;
  World_CurrentRoom() = &room;
  CInstance* a = Instance_Create(0, 0, 0);
  EXPECT_EQ(Get(a, "layer"), -1);
  ASSERT_TRUE(Set(a, "layer", named + 0.9));  // truncated
  EXPECT_EQ(Get(a, "layer"), named);
  EXPECT_EQ(a->depth, 30);  // the layer's depth
  ASSERT_TRUE(Set(a, "layer", dynamic));  // on it, but a dynamic layer reads -1
  EXPECT_TRUE(a->on_layer);
  EXPECT_EQ(Get(a, "layer"), -1);
  ASSERT_TRUE(Set(a, "layer", 40));  // unknown: on no layer, id recorded
  EXPECT_EQ(a->layer, 40);
  EXPECT_FALSE(a->on_layer);
  EXPECT_EQ(Get(a, "layer"), -1);
  EXPECT_EQ(Room_GetLayer(&room, dynamic), nullptr);  // emptied, so deleted
  World_CurrentRoom() = nullptr;
}

}  // namespace
}  // namespace kv
