// PerformEvent and its gates.
#include "engine/world/event_dispatch.h"

#include "engine/core/code.h"
#include "engine/core/error.h"
#include "engine/core/error_report.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/world/event_record.h"
#include "engine/world/frame_passes.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_events.h"
#include "engine/world/object_lists.h"
#include "engine/world/object_table.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

int g_object = -1;
int g_kind = -1;
int g_sub = -1;
int g_depth = 0;
bool g_relative = false;

// Sets the current-event globals for one handler and restores them, with
// the depth, on every exit.
class EventScope {
 public:
  EventScope(int object, int kind, int sub) : object_(g_object), kind_(g_kind), sub_(g_sub) {
    g_object = object;
    g_kind = kind;
    g_sub = sub;
  }
  ~EventScope() {
    g_object = object_;
    g_kind = kind_;
    g_sub = sub_;
    --g_depth;
  }
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;

 private:
  int object_, kind_, sub_;
};

// Kinds that still run for instances that end with the room (neither the
// instance nor the room persistent) while a room change is pending.
bool RunsDuringRoomChange(int kind) {
  return kind == EVENT_CREATE || kind == EVENT_DESTROY || kind == EVENT_ALARM || kind == EVENT_OTHER ||
         kind == EVENT_PRECREATE;
}

bool IsAsyncSub(int sub) { return (sub >= 60 && sub <= 64) || sub == 67 || (sub >= 69 && sub <= 75); }

}  // namespace

int& Event_CurrentObject() { return g_object; }
int& Event_CurrentKind() { return g_kind; }
int& Event_CurrentSub() { return g_sub; }
int& Event_RecursionDepth() { return g_depth; }
bool& Action_RelativeFlag() { return g_relative; }

bool Event_Execute(CEvent* event, CInstance* self, CInstance* other) {
  if (!event) return false;
  struct RelativeRestore {
    bool saved = g_relative;
    ~RelativeRestore() { g_relative = saved; }
  } restore;
  g_relative = false;
  RValue result;
  MakeUndefined(&result);
  const bool ok = Code_ExecuteReporting(self, other, event->code, &result, 0);
  FreeValue(&result);
  return ok;
}

void PerformEvent(CInstance* self, CInstance* other, int objectIndex, int kind, int sub) {
  int owner = -1;
  CEvent* event = FindEventHandler(objectIndex, kind, sub, &owner);
  if (!event) return;
  if (++g_depth > kMaxEventDepth) {
    --g_depth;
    RaiseRuntimeError("PerformEvent recursion depth failure - check for infinite loops, check objects for parenting");
    return;
  }
  EventScope scope(owner, kind, sub);
  Event_Execute(event, self, other);
}

void PerformObjectEvent(CInstance* self, CInstance* other, int objectIndex, int kind, int sub) {
  if (kind == EVENT_CLEANUP) {
    if (ErrorAbortUnderWay()) return;
  } else if (World_NewRoomCode() != -1) {
    const CRoom* room = World_CurrentRoom();
    const bool persistent = (self && self->persistent) || (room && room->persistent);
    if (!persistent && !RunsDuringRoomChange(kind)) return;
  }
  PerformEvent(self, other, objectIndex, kind, sub);
}

void PerformInstanceEvent(CInstance* self, CInstance* other, int kind, int sub) {
  if (!self) return;
  PerformObjectEvent(self, other, self->object_index, kind, sub);
}

void PerformEventAll(int kind, int sub) {
  if (World_NewRoomCode() != -1 || !World_CurrentRoom()) return;
  WalkRoomList(World_RoomLists().active, [kind, sub](CInstance* i) {
    if (Instance_IsLive(i)) PerformObjectEvent(i, i, i->object_index, kind, sub);
  });
}

void PerformAsyncEvent(int sub) {
  if (!IsAsyncSub(sub)) return;
  Pass_ForListedInstances(EVENT_OTHER, sub, [sub](CInstance* i) { PerformEvent(i, i, i->object_index, EVENT_OTHER, sub); });
}

void Async_Deliver(int sub, int mapIndex) {
  int32_t& asyncLoad = AsyncLoadMapHandle();
  const int32_t saved = asyncLoad;
  asyncLoad = mapIndex;
  if (sub > 59) PerformAsyncEvent(sub);
  asyncLoad = saved;
}

}  // namespace kv
