// The error variables: error_occurred and error_last.
#include "engine/core/builtin_variable_values.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/error_report.h"

namespace kv {
namespace {

bool Get_error_occurred(CInstance*, int, RValue* out) { return Var_PutNumber(out, ErrorOccurred() ? 1 : 0); }
bool Set_error_occurred(CInstance*, int, RValue* v) {
  ErrorOccurred() = Var_Real(v) >= 0.5;
  return true;
}
bool Get_error_last(CInstance*, int, RValue* out) { return Var_PutText(out, LastErrorText()); }
bool Set_error_last(CInstance*, int, RValue* v) {
  // The error text is the error module's own string; it is writable here.
  const_cast<std::string&>(LastErrorText()) = Var_Text(v);
  return true;
}

const BuiltinVariableRow kRows[] = {
    {"error_occurred", Get_error_occurred, Set_error_occurred},
    {"error_last", Get_error_last, Set_error_last},
};

}  // namespace

int ErrorVariables_Install() { return BuiltinVariable_InstallRows(kRows); }

}  // namespace kv
