// Running time lines: one moment with the time-line current event, and the
// per-step pass that advances every running time line of the room. The
// frame loop calls HandleTimelines after the begin step when
// Frame_PrepareInstances noted a running time line. Main thread only.
#pragma once

namespace kv {

class CInstance;

// Runs moment `moment` of time line `timeline` with self and other: the
// current event is (timeline kind 100000, the moment's step, the time-line
// index) meanwhile, restored afterwards (also when the code throws). A
// script action runs the script without arguments, an event action its
// code. Nothing while a room change is pending, or when the time line, the
// moment or its action is missing.
void PerformTimelineMoment(CInstance* self, CInstance* other, int timeline, int moment);

// The time-line pass. For each live instance of the active list (created
// before the pass) with timeline_running set and an existing, non-empty
// time line, with p = timeline_position and s = timeline_speed:
//   s > 0  the moments with p <= step < p + s, ascending;
//   s = 0  the moments with timeline_positionprevious <= step < p, ascending
//          (the ones skipped when the game moved the position forward);
//   s < 0  the moments with p + s < step <= p, descending.
// Each runs with the instance as self and other. Then the position becomes
// p + s unless a moment changed it, timeline_positionprevious becomes p,
// and with timeline_loop set a position past the last moment's step (s >=
// 0) becomes 0, a negative one (s < 0) that step.
void HandleTimelines();

}  // namespace kv
