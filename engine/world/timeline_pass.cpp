// The time-line pass and the running of one moment.
#include "engine/world/timeline_pass.h"

#include <memory>

#include "engine/core/value.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/frame_passes.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_events.h"
#include "engine/world/script_registry.h"
#include "engine/world/timeline_registry.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

// The current-event globals for one moment, restored on every exit.
class MomentScope {
 public:
  MomentScope(int timeline, int step)
      : object_(Event_CurrentObject()), kind_(Event_CurrentKind()), sub_(Event_CurrentSub()) {
    Event_CurrentObject() = timeline;
    Event_CurrentKind() = kTimelineEventKind;
    Event_CurrentSub() = step;
  }
  ~MomentScope() {
    Event_CurrentObject() = object_;
    Event_CurrentKind() = kind_;
    Event_CurrentSub() = sub_;
  }
  MomentScope(const MomentScope&) = delete;
  MomentScope& operator=(const MomentScope&) = delete;

 private:
  int object_, kind_, sub_;
};

void StepTimeline(CInstance* i, int index) {
  const float p = i->timeline_position;
  const float s = i->timeline_speed;
  if (s != s) return;  // NaN speed: the time line stands still
  const double from = p;
  const double to = static_cast<double>(p) + static_cast<double>(s);
  // Moments may change the time line (or delete it): the bounds are taken
  // first and each moment is looked up again when it runs.
  const CTimeLine* t = TimeLine_Get(index);
  if (s > 0) {
    const int first = t->FirstMomentAtOrAfter(from);
    const int end = t->FirstMomentAtOrAfter(to);
    for (int m = first; m < end; ++m) PerformTimelineMoment(i, i, index, m);
  } else if (s == 0) {
    const int first = t->FirstMomentAtOrAfter(i->timeline_positionprevious);
    const int end = t->FirstMomentAtOrAfter(from);
    for (int m = first; m < end; ++m) PerformTimelineMoment(i, i, index, m);
  } else {
    // Every moment with to < step <= from, so that a moment strictly
    // between two positions is never passed over.
    const int first = t->LastMomentAtOrBefore(from);
    const int end = t->LastMomentAtOrBefore(to);
    for (int m = first; m > end; --m) PerformTimelineMoment(i, i, index, m);
  }

  if (i->timeline_position == p) i->timeline_position = static_cast<float>(to);
  i->timeline_positionprevious = p;
  if (!i->timeline_loop) return;
  const CTimeLine* after = TimeLine_Get(index);
  if (!after || after->GetMomentCount() == 0) return;
  const int lastStep = after->GetMomentTime(after->GetMomentCount() - 1);
  if (s >= 0) {
    if (i->timeline_position > static_cast<float>(lastStep)) i->timeline_position = 0;
  } else if (i->timeline_position < 0) {
    i->timeline_position = static_cast<float>(lastStep);
  }
}

}  // namespace

void PerformTimelineMoment(CInstance* self, CInstance* other, int timeline, int moment) {
  if (World_NewRoomCode() != -1) return;
  const CTimeLine* t = TimeLine_Get(timeline);
  if (!t || moment < 0 || moment >= t->GetMomentCount()) return;
  const CTimeLine::Moment& m = t->moments[static_cast<size_t>(moment)];
  if (!m.HasAction()) return;
  // Kept alive while it runs: the code may clear this moment.
  const std::shared_ptr<CEvent> event = m.event;
  const int script = m.script;
  MomentScope scope(timeline, m.step);
  if (event) {
    Event_Execute(event.get(), self, other);
  } else {
    RValue result;
    MakeUndefined(&result);
    Script_Execute(script, self, other, 0, &result, nullptr);
    FreeValue(&result);
  }
}

void HandleTimelines() {
  const uint64_t kept = Pass_Begin();
  for (CInstance* i = World_RoomLists().active.head; i;) {
    CInstance* next = i->next_in_room;
    if (Pass_IsLive(i, kept) && i->timeline_running && i->timeline_index >= 0) {
      const CTimeLine* t = TimeLine_Get(i->timeline_index);
      if (t && t->GetMomentCount() > 0) StepTimeline(i, i->timeline_index);
    }
    i = next;
  }
}

}  // namespace kv
