// The event variables: the running event's type, number and object, and
// its action.
#include "engine/core/builtin_variable_values.h"
#include "engine/core/builtin_variables.h"
#include "engine/world/event_dispatch.h"

namespace kv {
namespace {

bool Get_event_type(CInstance*, int, RValue* out) { return Var_PutNumber(out, Event_CurrentKind()); }
bool Get_event_number(CInstance*, int, RValue* out) { return Var_PutNumber(out, Event_CurrentSub()); }
bool Get_event_object(CInstance*, int, RValue* out) { return Var_PutNumber(out, Event_CurrentObject()); }
// Compiled events run as one action.
bool Get_event_action(CInstance*, int, RValue* out) { return Var_PutNumber(out, 0); }

const BuiltinVariableRow kRows[] = {
    {"event_type", Get_event_type, nullptr},
    {"event_number", Get_event_number, nullptr},
    {"event_object", Get_event_object, nullptr},
    {"event_action", Get_event_action, nullptr},
};

}  // namespace

int EventVariables_Install() { return BuiltinVariable_InstallRows(kRows); }

}  // namespace kv
