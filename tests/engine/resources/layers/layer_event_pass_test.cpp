// Draw events in a room with layers: layer by layer from the deepest,
// visible layers only, a deactivated instance ending its layer, and the
// shortcut that processes only the layer of the one instance with the
// event.
#include <gtest/gtest.h>

#include "engine/resources/layers/layer_draw.h"
#include "engine/resources/resources_reset.h"
#include "engine/world/layers/layer_instances.h"
#include "engine/world/layers/room_layers.h"
#include "tests/engine/world/events_fixture.h"

namespace kv {
namespace {

constexpr int kDraw = 8, kDrawGui = 64;

class LayerEventPassTest : public EventsTest {
 protected:
  void ResetEngine() override { Resources_Reset(); }
  void SetUp() override {
    EventsTest::SetUp();
    World_Modes().layerEra = true;
    World_SetRoomLists(&room_.lists);
    MakeObject(0, "obj_a");
    MakeObject(1, "obj_b");
    BindLog(0, kDraw, kDrawGui, "a");
  }
  CInstance* On(RoomLayer* layer, int object) {
    CInstance* i = Instance_Create(0, 0, object);
    Layer_AddInstance(&room_, layer, i);
    return i;
  }
};

TEST_F(LayerEventPassTest, LayersRunTheirInstancesEventsDeepestFirst) {
  BindLog(1, kDraw, kDrawGui, "b");
  RoomLayer* near = Room_CreateLayer(&room_, -10, "near");
  RoomLayer* far = Room_CreateLayer(&room_, 10, "far");
  RoomLayer* hidden = Room_CreateLayer(&room_, 0, "hidden");
  hidden->visible = false;
  CInstance* n1 = On(near, 0);
  CInstance* n2 = On(near, 1);
  CInstance* f1 = On(far, 1);
  On(hidden, 0);
  CInstance* invisible = On(far, 0);
  invisible->visible = false;
  ObjectLists_Rebuild();
  Room_LayerEventPass(&room_, kDrawGui, true, nullptr, nullptr);
  // The far layer first; within a layer the list order (newest first).
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"b:" + Id(f1), "b:" + Id(n2), "a:" + Id(n1)}));
  // A deactivated instance ends its layer's walk.
  n2->SetDeactivated(true);
  Room_LayerEventPass(&room_, kDrawGui, true, nullptr, nullptr);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"b:" + Id(f1), "a:" + Id(n1)}));
}

TEST_F(LayerEventPassTest, OneObjectWithOneInstanceProcessesOnlyThatInstancesLayer) {
  RoomLayer* a = Room_CreateLayer(&room_, 0, "a");
  RoomLayer* b = Room_CreateLayer(&room_, 5, "b");
  CInstance* only = On(a, 0);
  On(b, 1);
  ObjectLists_Rebuild();
  int firsts = 0;
  Room_LayerEventPass(&room_, kDrawGui, true, [](void* n) { ++*static_cast<int*>(n); }, &firsts);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"a:" + Id(only)});
  EXPECT_EQ(firsts, 1);  // called once, before the first handler
  // No object with the event has an instance: nothing at all.
  Room_LayerEventPass(&room_, 73, true, [](void* n) { ++*static_cast<int*>(n); }, &firsts);
  EXPECT_EQ(firsts, 1);
}

}  // namespace
}  // namespace kv
