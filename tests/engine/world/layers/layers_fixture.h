// A layer-era world with event handlers: layer globals reset, the
// fixture's room current with its own instance lists, and the debug
// console captured.
#pragma once
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/world/instance_registry.h"
#include "engine/world/layers/layer_build.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/layers/layer_instances.h"
#include "engine/world/layers/room_layers.h"
#include "tests/engine/world/events_fixture.h"

namespace kv {

class LayersTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    World_Modes().layerEra = true;
    World_SetRoomLists(&room_.lists);
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = [](const char* text) { Console() += text; };
    Console().clear();
  }

  static std::string& Console() {
    static std::string text;
    return text;
  }

  // An instance of the object made in the current room (on the layer its
  // depth picks).
  CInstance* Make(int object, float depth) {
    CInstance* i = Room_CreateInstanceAtDepth(0, 0, static_cast<int32_t>(depth), object);
    i->depth = depth;
    return i;
  }

  // The ids of a room's layers from the front (ascending depth).
  static std::vector<int32_t> LayerIds(CRoom& room) {
    std::vector<int32_t> ids;
    for (RoomLayer* l = room.layers.first; l != nullptr; l = l->next) ids.push_back(l->id);
    return ids;
  }
  // The ids of a layer's elements from the front.
  static std::vector<int32_t> ElementIds(const RoomLayer* layer) {
    std::vector<int32_t> ids;
    for (LayerElement* e = layer->first; e != nullptr; e = e->next) ids.push_back(e->id);
    return ids;
  }
  // The instance ids of a layer's instance elements from the front.
  static std::vector<int32_t> InstanceIds(const RoomLayer* layer) {
    std::vector<int32_t> ids;
    for (LayerElement* e = layer->first; e != nullptr; e = e->next) {
      if (e->kind == kLayerElementInstance) ids.push_back(static_cast<InstanceElement*>(e)->instanceId);
    }
    return ids;
  }
};

}  // namespace kv
