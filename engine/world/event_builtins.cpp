// event_perform, event_user, event_perform_object, event_inherited,
// alarm_set, alarm_get, and the Misc family's registration.
#include "engine/world/event_builtins.h"

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/world/date_builtins.h"
#include "engine/world/debug_builtins.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/game_builtins_misc.h"
#include "engine/world/instance.h"
#include "engine/world/object_events.h"
#include "engine/world/object_record.h"
#include "engine/world/object_table.h"
#include "engine/world/variable_builtins.h"

namespace kv {

void Event_Perform(CInstance* self, CInstance* other, int kind, int sub) { PerformInstanceEvent(self, other, kind, sub); }

void Event_User(CInstance* self, CInstance* other, int n) { PerformInstanceEvent(self, other, EVENT_OTHER, n + OTHER_USER0); }

void Event_PerformObject(CInstance* self, CInstance* other, int object, int kind, int sub) {
  PerformObjectEvent(self, other, object, kind, sub);
}

void Event_Inherited(CInstance* self, CInstance* other) {
  const int kind = Event_CurrentKind();
  // A time-line moment (kind 100000) has no object event to inherit.
  if (kind < 0 || kind >= kEventKindCount) return;
  const CObject* object = Object_Get(Event_CurrentObject());
  if (!object || !Object_Exists(object->parent)) return;
  PerformObjectEvent(self, other, object->parent, kind, Event_CurrentSub());
}

KV_BUILTIN(F_EventPerform) {
  const int kind = ArgToInt32(args, 0);
  const int sub = ArgToInt32(args, 1);
  Event_Perform(self, other, kind, sub);
}

KV_BUILTIN(F_EventUser) {
  Event_User(self, other, ArgToInt32(args, 0));
}

KV_BUILTIN(F_EventPerformObject) {
  const int object = ArgToInt32(args, 0);
  const int kind = ArgToInt32(args, 1);
  const int sub = ArgToInt32(args, 2);
  Event_PerformObject(self, other, object, kind, sub);
}

KV_BUILTIN(F_EventInherited) { Event_Inherited(self, other); }

KV_BUILTIN(F_AlarmSet) {
  const int index = ArgToInt32(args, 0);
  const int steps = ArgToInt32(args, 1);
  if (self) self->SetAlarm(index, steps);
}

KV_BUILTIN(F_AlarmGet) {
  const int index = ArgToInt32(args, 0);
  Result_Real(result, self ? self->GetAlarm(index) : -1);
}

void Function_Misc_Register() {
  static constexpr BuiltinRow kMiscBuiltins[] = {
      {"event_inherited", F_EventInherited, 0, 0},
      {"event_perform", F_EventPerform, 2, 0},
      {"event_user", F_EventUser, 1, 0},
      {"event_perform_object", F_EventPerformObject, 3, 0},
      {"window_handle", F_WindowHandle, 0, 0},
      {"window_device", F_WindowDevice, 0, 0},
      {"show_debug_message", F_ShowDebugMessage, 1, 0},
      {"show_debug_overlay", F_ShowDebugOverlay, 1, 0},
      {"debug_event", F_DebugEvent, 1, 0},
      {"debug_get_callstack", F_DebugGetCallstack, 0, 0},
      {"set_program_priority", F_SetProgramPriority, 1, 0},
      {"set_application_title", F_SetApplicationTitle, 1, 0},
      {"alarm_set", F_AlarmSet, 2, 0},
      {"alarm_get", F_AlarmGet, 1, 0},
      {"variable_global_exists", F_VariableGlobalExists, 1, 0},
      {"variable_global_get", F_VariableGlobalGet, 1, 0},
      {"variable_global_set", F_VariableGlobalSet, 2, 0},
      {"variable_instance_exists", F_VariableInstanceExists, 2, 0},
      {"variable_instance_get", F_VariableInstanceGet, 2, 0},
      {"variable_instance_set", F_VariableInstanceSet, 3, 0},
      {"variable_instance_get_names", F_VariableInstanceGetNames, 1, 0},
      {"clipboard_has_text", F_ClipboardHasText, 0, 0},
      {"clipboard_set_text", F_ClipboardSetText, 1, 0},
      {"clipboard_get_text", F_ClipboardGetText, 0, 0},
  };
  RegisterBuiltinRows(kMiscBuiltins);
  Date_RegisterBuiltins();
  static constexpr BuiltinRow kGameSpeedBuiltins[] = {
      {"game_set_speed", F_GameSetSpeed, 2, 1},
      {"game_get_speed", F_GameGetSpeed, 2, 1},
  };
  RegisterBuiltinRows(kGameSpeedBuiltins);
}

}  // namespace kv
