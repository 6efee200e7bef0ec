// The argument variables of the running script: argument, argument0 ..
// argument15, argument_count, argument_relative.
#include "engine/core/builtin_variable_values.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/error_report.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/script_registry.h"

namespace kv {
namespace {

constexpr const char* kIllegalArgument = "illegal access of argument, argument is not provided to script";
constexpr const char* kArgumentWrite = "illegal write of argument, argument is not provided to script";

bool Get_argument_relative(CInstance*, int, RValue* out) {
  return Var_PutNumber(out, Action_RelativeFlag() ? 1 : 0);
}
bool Get_argument_count(CInstance*, int, RValue* out) { return Var_PutNumber(out, Script_ArgumentFrame().count); }
bool Get_argument(CInstance*, int i, RValue* out) {
  const ScriptArgumentFrame& f = Script_ArgumentFrame();
  if (i < 0 || i >= f.count || !f.args) {
    Var_PutUndefined(out);
    ShowError(kIllegalArgument, true);
    return false;
  }
  FreeValue(out);
  CopyValue(out, &f.args[i]);
  return true;
}
// Writes land only inside the passed arguments; the list has no room
// beyond argument_count, so such a write is reported instead.
bool WriteArgument(int n, RValue* v, int subscript) {
  ScriptArgumentFrame& f = Script_ArgumentFrame();
  if (n < 0 || n >= f.count || !f.args) {
    ShowError(kArgumentWrite, true);
    return false;
  }
  WriteValueIndexed(&f.args[n], v, subscript);
  return true;
}
bool Set_argument(CInstance*, int i, RValue* v) { return WriteArgument(i >= 0 && i < 16 ? i : 0, v, kNoArrayIndex); }

template <int N>
bool Get_argumentN(CInstance*, int subscript, RValue* out) {
  ScriptArgumentFrame& f = Script_ArgumentFrame();
  if (N >= f.count || !f.args) return Var_PutUndefined(out);
  ClearValue(out);
  ReadValueIndexed(out, &f.args[N], subscript);
  return true;
}
template <int N>
bool Set_argumentN(CInstance*, int subscript, RValue* v) {
  return WriteArgument(N, v, subscript);
}

#define KV_ARG(n) {"argument" #n, Get_argumentN<n>, Set_argumentN<n>}
const BuiltinVariableRow kRows[] = {
    {"argument_relative", Get_argument_relative, nullptr},
    {"argument", Get_argument, Set_argument},
    KV_ARG(0), KV_ARG(1), KV_ARG(2), KV_ARG(3), KV_ARG(4), KV_ARG(5), KV_ARG(6), KV_ARG(7),
    KV_ARG(8), KV_ARG(9), KV_ARG(10), KV_ARG(11), KV_ARG(12), KV_ARG(13), KV_ARG(14), KV_ARG(15),
    {"argument_count", Get_argument_count, nullptr},
};
#undef KV_ARG

}  // namespace

int ArgumentVariables_Install() { return BuiltinVariable_InstallRows(kRows); }

}  // namespace kv
