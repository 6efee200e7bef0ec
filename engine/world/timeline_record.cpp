// Moments of a time line: lookup by step and position, and the changes the
// time-line built-ins make while the game runs.
#include "engine/world/timeline_record.h"

#include <algorithm>

#include "engine/world/event_dispatch.h"
#include "engine/world/object_events.h"

namespace kv {

void CTimeLine::AddEventMoment(int step, int codeIndex) {
  Moment m;
  m.step = step;
  m.event = std::make_shared<CEvent>();
  m.event->codeIndex = codeIndex;
  moments.push_back(std::move(m));
}

bool CTimeLine::Prepare(bool codeAvailable) {
  struct Restore {
    int kind = Event_CurrentKind();
    int sub = Event_CurrentSub();
    ~Restore() {
      Event_CurrentKind() = kind;
      Event_CurrentSub() = sub;
    }
  } restore;
  for (Moment& m : moments) {
    Event_CurrentKind() = kTimelineEventKind;
    Event_CurrentSub() = m.step;
    if (m.event && !m.event->Prepare(codeAvailable)) return false;
  }
  return true;
}

int CTimeLine::GetMomentTime(int index) const {
  return index >= 0 && index < GetMomentCount() ? moments[static_cast<size_t>(index)].step : 0;
}

CEvent* CTimeLine::GetMomentEvent(int index) const {
  return index >= 0 && index < GetMomentCount() ? moments[static_cast<size_t>(index)].event.get() : nullptr;
}

int CTimeLine::GetMomentScript(int index) const {
  if (index < 0 || index >= GetMomentCount()) return -1;
  const Moment& m = moments[static_cast<size_t>(index)];
  return m.event ? -1 : m.script;
}

int CTimeLine::FindMomentIndex(int step) const {
  const int i = FirstMomentAtOrAfter(step);
  return i < GetMomentCount() && moments[static_cast<size_t>(i)].step == step ? i : -1;
}

// Steps are kept in ascending order, so both searches are binary; both
// compare in double precision.
int CTimeLine::FirstMomentAtOrAfter(double position) const {
  const auto it = std::partition_point(moments.begin(), moments.end(),
                                       [position](const Moment& m) { return static_cast<double>(m.step) < position; });
  return static_cast<int>(it - moments.begin());
}

int CTimeLine::LastMomentAtOrBefore(double position) const {
  const auto it = std::partition_point(moments.begin(), moments.end(),
                                       [position](const Moment& m) { return static_cast<double>(m.step) <= position; });
  return static_cast<int>(it - moments.begin()) - 1;
}

void CTimeLine::AddMoment(int step, int script) {
  const int last = LastMomentAtOrBefore(step);
  if (last >= 0 && moments[static_cast<size_t>(last)].step == step) return;
  Moment m;
  m.step = step;
  m.script = script;
  moments.insert(moments.begin() + (last + 1), std::move(m));
}

void CTimeLine::SetMomentScript(int step, int script) {
  const int i = FindMomentIndex(step);
  if (i < 0) return;
  Moment& m = moments[static_cast<size_t>(i)];
  m.event.reset();
  m.script = script;
}

void CTimeLine::ClearMoment(int step) {
  const int i = FindMomentIndex(step);
  if (i >= 0) moments.erase(moments.begin() + i);
}

void CTimeLine::Clear() { moments.clear(); }

}  // namespace kv
