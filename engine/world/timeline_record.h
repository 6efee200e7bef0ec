// CTimeLine: a time line resource: moments in ascending step order, each a
// step number with one action: the event read from the archive (its code
// runs at that step) or a script added while the game runs.
//
// Events are shared with the moment runner, so that a moment's code may
// clear its own moment (or the whole time line) while it runs without
// freeing the code under its feet. Main thread only.
#pragma once
#include <memory>
#include <vector>

#include "engine/world/event_record.h"

namespace kv {

class CTimeLine {
 public:
  struct Moment {
    int step = 0;
    std::shared_ptr<CEvent> event;  // an event action, or null
    int script = -1;                // a script action (when there is no event), -1 none

    bool HasAction() const { return event != nullptr || script >= 0; }
  };

  // The loader: appends a moment whose event runs code number `codeIndex`
  // (-1: none). Steps arrive in ascending order.
  void AddEventMoment(int step, int codeIndex);
  // Prepares every moment's event (the current event is the time-line
  // kind with the moment's step as sub-number meanwhile); false at the
  // first failure.
  bool Prepare(bool codeAvailable);

  // --- moments --------------------------------------------------------------
  int GetMomentCount() const { return static_cast<int>(moments.size()); }
  // The moment's step; 0 out of range.
  int GetMomentTime(int index) const;
  // The moment's event; null out of range or for a script action.
  CEvent* GetMomentEvent(int index) const;
  // The moment's script; -1 out of range or for an event action.
  int GetMomentScript(int index) const;
  // The index of the moment at exactly `step`, -1 when none.
  int FindMomentIndex(int step) const;
  // 0 for an empty time line; the count when `position` is past the last
  // step; otherwise the first index whose step is >= position.
  int FirstMomentAtOrAfter(double position) const;
  // -1 when empty or position is below the first step; otherwise the last
  // index whose step is <= position.
  int LastMomentAtOrBefore(double position) const;

  // A new moment running the script, inserted in step order; nothing when
  // a moment at that step exists already.
  void AddMoment(int step, int script);
  // The moment at exactly `step` runs the script instead of its action;
  // nothing when there is no moment at that step.
  void SetMomentScript(int step, int script);
  // Removes the moment at exactly `step` with its action; later moments
  // move down. Nothing when no moment has that step.
  void ClearMoment(int step);
  // Removes every moment.
  void Clear();

  std::vector<Moment> moments;
};

}  // namespace kv
