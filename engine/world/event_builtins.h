// The event and alarm built-ins, the direct entries compiled code calls
// for them, and Function_Misc_Register, which enters the event, debug,
// alarm, variable, window, clipboard and game-speed built-ins. Main thread
// only.
#pragma once

#include "engine/core/builtin_function.h"

namespace kv {

// --- Direct entries ------------------------------------------------------
// PerformInstanceEvent (self, other, kind, sub).
void Event_Perform(CInstance* self, CInstance* other, int kind, int sub);
// The user event n: PerformInstanceEvent (self, other, 7, n + 10).
void Event_User(CInstance* self, CInstance* other, int n);
// PerformObjectEvent (self, other, object, kind, sub).
void Event_PerformObject(CInstance* self, CInstance* other, int object, int kind, int sub);
// The parent's handler of the current event: nothing when the current
// event's object or its parent names no object, or when the current event
// is not an object event (a time-line moment); otherwise
// PerformObjectEvent (self, other, parent, current kind, current sub),
// which finds the parent's own handler or an ancestor's.
void Event_Inherited(CInstance* self, CInstance* other);

// --- Routines ------------------------------------------------------------
// event_perform (kind, sub), event_user (n), event_perform_object (object,
// kind, sub), event_inherited (): integers read as 32-bit, no result.
KV_BUILTIN(F_EventPerform);
KV_BUILTIN(F_EventUser);
KV_BUILTIN(F_EventPerformObject);
KV_BUILTIN(F_EventInherited);
// alarm_set (index, steps) on self; alarm_get (index): the alarm as a real,
// -1 for an index outside 0..11 (and without self).
KV_BUILTIN(F_AlarmSet);
KV_BUILTIN(F_AlarmGet);

// Registers, in this order (argument count; flag 0 unless noted):
// event_inherited (0), event_perform (2), event_user (1),
// event_perform_object (3), window_handle (0), window_device (0),
// show_debug_message (1), show_debug_overlay (1), debug_event (1),
// debug_get_callstack (0), set_program_priority (1),
// set_application_title (1), alarm_set (2), alarm_get (1),
// variable_global_exists (1), variable_global_get (1),
// variable_global_set (2), variable_instance_exists (2),
// variable_instance_get (2), variable_instance_set (3),
// variable_instance_get_names (1), clipboard_has_text (0),
// clipboard_set_text (1), clipboard_get_text (0), game_set_speed (2,
// flag 1), game_get_speed (2, flag 1). The external-library and date
// built-ins of the same family are registered by their own modules.
void Function_Misc_Register();

}  // namespace kv
