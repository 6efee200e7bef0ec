// Running event handlers: PerformEvent with the current-event globals and
// the recursion limit, the gates in front of it (room change pending,
// error being reported), the all-instances form and the asynchronous form.
// Main thread only.
#pragma once

namespace kv {

class CInstance;
class CEvent;

constexpr int kMaxEventDepth = 32;

// The current event: the object whose table held the running handler, the
// kind (100000 for a time-line moment) and the sub-number; -1 when no event
// runs. Read by event_type, event_number, event_object and event_inherited.
int& Event_CurrentObject();
int& Event_CurrentKind();
int& Event_CurrentSub();
// Nesting depth of PerformEvent.
int& Event_RecursionDepth();
// The action library's relative flag (argument_relative).
bool& Action_RelativeFlag();

// Runs the event's code with self and other: clears the relative flag, runs
// the code through the reporting executor, restores the flag. False when
// the code failed.
bool Event_Execute(CEvent* event, CInstance* self, CInstance* other);

// Finds the handler of (kind, sub) from `objectIndex` through inheritance
// and runs it with the current-event globals set to (owner, kind, sub).
// Nothing without a handler. Nested deeper than 32 levels: the fatal error
// "PerformEvent recursion depth failure - check for infinite loops, check
// objects for parenting" and the handler is not run. The globals and the
// depth are restored also when the handler throws.
void PerformEvent(CInstance* self, CInstance* other, int objectIndex, int kind, int sub);

// The gate: clean-up events are dropped while a fatal error is being
// reported; while a room change is pending, an instance that ends with the
// room (neither it nor the room persistent) gets only create, destroy,
// alarm, other and pre-create events.
void PerformObjectEvent(CInstance* self, CInstance* other, int objectIndex, int kind, int sub);
// PerformObjectEvent with self's object; nothing for a null self.
void PerformInstanceEvent(CInstance* self, CInstance* other, int kind, int sub);

// The event for every instance of the current room's active list that is
// neither marked nor deactivated, in list order, with self as other.
// Nothing while a room change is pending or without a current room.
// Instances added during the walk are reached.
void PerformEventAll(int kind, int sub);

// The other-kind asynchronous event `sub` (60..64, 67, 69..75) for every
// live instance of every object of the list (7, sub), through PerformEvent
// directly. Other sub-numbers do nothing.
void PerformAsyncEvent(int sub);
// Delivers one asynchronous result: async_load (AsyncLoadMapHandle) is the
// map while the event runs when sub is above 59, and is restored after.
// Destroying the map is the caller's.
void Async_Deliver(int sub, int mapIndex);

// Global built-in variables of this module (event_type, event_number,
// event_object and event_action): installs their accessors where the
// variable is registered and still a placeholder; returns the number
// installed (one family of GlobalVariables_Install).
int EventVariables_Install();

}  // namespace kv
