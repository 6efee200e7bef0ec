// The world's side of the gesture step: which instances lie under a point,
// and raising the queued gesture events (kind 13) on instances. A gesture
// event's map is made when the event is raised and is `event_data`
// (Gesture_EventDataMap) while its handlers run; it is destroyed at the
// start of the next gesture step (unless a script destroyed it first).
//
// Raising one event: the local event (13, type) for each listed instance
// that still exists, is live for the pass and whose object has the event,
// then the global event (13, 64 + type) for every live instance of every
// object that has it.
//
// Main thread only.
#pragma once
#include <cstdint>
#include <vector>

namespace kv {

struct GestureEvent;

// What the gesture side takes from the renderer. Null hooks: no view is
// under any point, and a view maps like the view under the point
// (InputPass_Services().windowToRoom).
struct GestureWorldServices {
  int (*viewAt)(int windowX, int windowY) = nullptr;
  void (*windowToRoomInView)(int view, float windowX, float windowY, float* roomX, float* roomY) = nullptr;
};
GestureWorldServices& GestureWorld_Services();

// event_data: the map of the gesture event being raised, -1 otherwise.
int32_t& Gesture_EventDataMap();

// Appends, without repeats, the ids of the live instances of objects with
// the gesture event `type` that contain the window point (mapped to the room
// through the view under it).
void GestureWorld_InstancesAt(int windowX, int windowY, int type, std::vector<int32_t>* list);
// Raises one event (makes its map).
void GestureWorld_Dispatch(GestureEvent& event);
// Destroys the event's map when it is still the one made for it.
void GestureWorld_Release(GestureEvent& event);

// Connects the gesture step to the world: the gesture services' view,
// room, instance and dispatch hooks, and the mouse pass's gesture step.
void GestureEvents_Install();
// Undoes it and resets the gestures (shut-down, tests).
void GestureEvents_Remove();

}  // namespace kv
