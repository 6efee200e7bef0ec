// Event kinds and sub-numbers, and the handler lookup over an object's
// event table (CObject::events): an object's own handler, the inherited
// handler found through the parent chain (with the collision special case),
// and the setters the tests and the run-time event built-ins use.
//
// Only an event with a code object counts as a handler. A kind outside
// 0..14 or a negative sub-number raises the fatal run-time error
// "Invalid event argument"; a sub-number beyond a kind's array is simply no
// handler. Main thread only.
#pragma once
#include <memory>

namespace kv {

class CEvent;
class CObject;
class CCode;

enum EventKind : int {
  EVENT_CREATE = 0,
  EVENT_DESTROY = 1,
  EVENT_ALARM = 2,
  EVENT_STEP = 3,
  EVENT_COLLISION = 4,
  EVENT_KEYBOARD = 5,
  EVENT_MOUSE = 6,
  EVENT_OTHER = 7,
  EVENT_DRAW = 8,
  EVENT_KEYPRESS = 9,
  EVENT_KEYRELEASE = 10,
  EVENT_TRIGGER = 11,
  EVENT_CLEANUP = 12,
  EVENT_GESTURE = 13,
  EVENT_PRECREATE = 14,
};
constexpr int kEventKindCount = 15;
constexpr int kTimelineEventKind = 100000;  // the current-event kind while a time-line moment runs

enum StepSub : int { STEP_NORMAL = 0, STEP_BEGIN = 1, STEP_END = 2 };

enum OtherSub : int {
  OTHER_OUTSIDE_ROOM = 0,
  OTHER_INTERSECT_BOUNDARY = 1,
  OTHER_GAME_START = 2,
  OTHER_GAME_END = 3,
  OTHER_ROOM_START = 4,
  OTHER_ROOM_END = 5,
  OTHER_NO_MORE_LIVES = 6,
  OTHER_ANIMATION_END = 7,
  OTHER_END_OF_PATH = 8,
  OTHER_NO_MORE_HEALTH = 9,
  OTHER_USER0 = 10,  // user events 0..15 are 10..25
  OTHER_CLOSE_BUTTON = 30,
  OTHER_OUTSIDE_VIEW0 = 40,  // 40..47
  OTHER_BOUNDARY_VIEW0 = 50,  // 50..57
  OTHER_ANIMATION_UPDATE = 58,
  OTHER_ASYNC_FIRST = 60,
  OTHER_ASYNC_HTTP = 62,
  OTHER_ASYNC_LAST = 75,
};

// True when the event has code (a handler).
bool Event_HasCode(const CEvent* event);

// The object's own handler of (kind, sub), or null. Raises "Invalid event
// argument" for a bad kind or sub-number (and then gives null).
CEvent* Object_GetEvent(const CObject* object, int kind, int sub);
// This object or an ancestor has the handler (no collision special case).
bool Object_HasEvent(const CObject* object, int kind, int sub);

// The inherited handler of (kind, sub) for `object`, or null:
//  1. the first object on the chain object, parent, grandparent, ... (by
//     parent index, ending at a negative index or a missing object) with a
//     handler wins;
//  2. else, for kind 4 whose sub-number names an existing object: for each
//     ancestor A of that other object, nearest first, the chain of `object`
//     is searched again for a collision handler with sub-number A.
// `owner` (when not null) receives the index of the object whose table held
// the handler, -1 when none.
CEvent* GetEventInherited(const CObject* object, int kind, int sub, int* owner = nullptr);
CEvent* FindEventHandler(int objectIndex, int kind, int sub, int* owner);

// Puts an event into the object's table at (kind, sub), growing the kind's
// array; the old event there is deleted. Null clears the slot. Returns the
// stored event. No validation beyond ignoring a bad kind or sub (null).
CEvent* Object_SetEvent(CObject* object, int kind, int sub, std::unique_ptr<CEvent> event);
// A handler running `code` (owned by the event).
CEvent* Object_SetEventCode(CObject* object, int kind, int sub, CCode* code);
// Deletes every event of the object.
void Object_ClearEvents(CObject* object);

}  // namespace kv
