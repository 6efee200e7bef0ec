#include "engine/world/gesture_events.h"

#include <algorithm>
#include <string>

#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/base/input/gesture_step.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/frame_passes.h"
#include "engine/world/input_events.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_events.h"

namespace kv {

namespace {

void WindowToRoomUnderPoint(float x, float y, float* rx, float* ry) {
  if (auto map = InputPass_Services().windowToRoom) {
    map(static_cast<int>(x), static_cast<int>(y), rx, ry);
    return;
  }
  *rx = x;
  *ry = y;
}

void ToRoom(int view, float x, float y, float* rx, float* ry) {
  auto inView = GestureWorld_Services().windowToRoomInView;
  if (view >= 0 && inView != nullptr) {
    inView(view, x, y, rx, ry);
    return;
  }
  WindowToRoomUnderPoint(x, y, rx, ry);
}

int ViewAt(int x, int y) {
  auto hook = GestureWorld_Services().viewAt;
  return hook != nullptr ? hook(x, y) : -1;
}

}  // namespace

GestureWorldServices& GestureWorld_Services() {
  static GestureWorldServices services;
  return services;
}

int32_t& Gesture_EventDataMap() {
  static int32_t handle = -1;
  return handle;
}

void GestureWorld_InstancesAt(int windowX, int windowY, int type, std::vector<int32_t>* list) {
  auto contains = InputPass_Services().instanceContainsPoint;
  if (contains == nullptr) return;
  float rx, ry;
  WindowToRoomUnderPoint(static_cast<float>(windowX), static_cast<float>(windowY), &rx, &ry);
  Pass_ForListedInstances(EVENT_GESTURE, type, [&](CInstance* i) {
    if (!contains(i, rx, ry)) return;
    if (std::find(list->begin(), list->end(), i->id) == list->end()) list->push_back(i->id);
  });
}

void GestureWorld_Dispatch(GestureEvent& event) {
  std::vector<DsMapPair> pairs;
  pairs.reserve(event.fields.size());
  for (const auto& [key, value] : event.fields) pairs.push_back(DsMapPair{key.c_str(), value, nullptr});
  event.mapHandle = DsMap_CreateFromPairs(static_cast<int32_t>(pairs.size()), pairs.data());
  {
    DsMutexLock lock;
    event.mapObject = DsMap_Get(event.mapHandle);
  }
  const int32_t saved = Gesture_EventDataMap();
  Gesture_EventDataMap() = event.mapHandle;

  const int type = event.type;
  const uint64_t kept = Pass_Begin();
  for (int32_t id : event.instances) {
    CInstance* i = Instance_Find(id);
    if (i == nullptr || !Pass_IsLive(i, kept)) continue;
    const auto& listed = ObjectLists_Get(EVENT_GESTURE, type);
    if (!std::binary_search(listed.begin(), listed.end(), i->object_index)) continue;
    PerformInstanceEvent(i, i, EVENT_GESTURE, type);
  }
  const int global = kGestureGlobalOffset + type;
  Pass_ForListedInstances(EVENT_GESTURE, global,
                          [global](CInstance* i) { PerformInstanceEvent(i, i, EVENT_GESTURE, global); });
  Gesture_EventDataMap() = saved;
}

void GestureWorld_Release(GestureEvent& event) {
  if (event.mapHandle >= 0 && event.mapObject != nullptr) {
    DsMutexLock lock;
    if (DsMap_Get(event.mapHandle) == event.mapObject) Ds_DestroyMap(event.mapHandle);
  }
  event.mapHandle = -1;
  event.mapObject = nullptr;
}

void GestureEvents_Install() {
  GestureServices& g = Gesture_Services();
  g.viewAt = ViewAt;
  g.windowToRoom = ToRoom;
  g.instancesAt = GestureWorld_InstancesAt;
  g.dispatch = GestureWorld_Dispatch;
  g.release = GestureWorld_Release;
  InputPass_Services().gestureStep = GestureStep;
}

void GestureEvents_Remove() {
  GestureReset();
  GestureServices& g = Gesture_Services();
  g.viewAt = nullptr;
  g.windowToRoom = nullptr;
  g.instancesAt = nullptr;
  g.dispatch = nullptr;
  g.release = nullptr;
  if (InputPass_Services().gestureStep == GestureStep) InputPass_Services().gestureStep = nullptr;
  Gesture_EventDataMap() = -1;
}

}  // namespace kv
