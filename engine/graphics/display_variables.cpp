// The display variables: application_surface and display_aa.
#include "engine/core/builtin_variable_values.h"
#include "engine/core/builtin_variables.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/surface.h"

namespace kv {
namespace {

bool Get_application_surface(CInstance*, int, RValue* out) { return Var_PutNumber(out, Surface_AppSurface().id); }
// The anti-aliasing levels the display device offers (a bit set).
bool Get_display_aa(CInstance*, int, RValue* out) { return Var_PutNumber(out, GR_State().antialiasSupport); }

const BuiltinVariableRow kRows[] = {
    {"application_surface", Get_application_surface, nullptr},
    {"display_aa", Get_display_aa, nullptr},
};

}  // namespace

int DisplayVariables_Install() { return BuiltinVariable_InstallRows(kRows); }

}  // namespace kv
