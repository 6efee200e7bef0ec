// mouse_x and mouse_y: the mouse in room coordinates through the views of
// the last frame (the display hooks the view mapping installs; 0 without).
#include "engine/core/builtin_variable_values.h"
#include "engine/core/builtin_variables.h"
#include "engine/runner/builtins/display_settings.h"

namespace kv {
namespace {

bool Get_mouse_x(CInstance*, int, RValue* out) {
  const auto hook = RunnerBuiltins_DisplayHooks().viewsMouseX;
  return Var_PutNumber(out, hook ? hook(0) : 0);
}
bool Get_mouse_y(CInstance*, int, RValue* out) {
  const auto hook = RunnerBuiltins_DisplayHooks().viewsMouseY;
  return Var_PutNumber(out, hook ? hook(0) : 0);
}

const BuiltinVariableRow kRows[] = {
    {"mouse_x", Get_mouse_x, nullptr},
    {"mouse_y", Get_mouse_y, nullptr},
};

}  // namespace

int ViewMouseVariables_Install() { return BuiltinVariable_InstallRows(kRows); }

}  // namespace kv
