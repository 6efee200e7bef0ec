// The date variables: current_year .. current_second, in local time or UTC
// by the date built-ins' time-zone setting.
#include <ctime>

#include "engine/core/builtin_variable_values.h"
#include "engine/core/builtin_variables.h"
#include "engine/world/date_builtins.h"

namespace kv {
namespace {

template <int kPart>
bool GetDatePart(CInstance*, int, RValue* out) {
  const std::tm t = Date_Now();
  const int parts[] = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday, t.tm_hour, t.tm_min, t.tm_sec};
  return Var_PutNumber(out, parts[kPart]);
}

const BuiltinVariableRow kRows[] = {
    {"current_year", GetDatePart<0>, nullptr},   {"current_month", GetDatePart<1>, nullptr},
    {"current_day", GetDatePart<2>, nullptr},    {"current_weekday", GetDatePart<3>, nullptr},
    {"current_hour", GetDatePart<4>, nullptr},   {"current_minute", GetDatePart<5>, nullptr},
    {"current_second", GetDatePart<6>, nullptr},
};

}  // namespace

int DateVariables_Install() { return BuiltinVariable_InstallRows(kRows); }

}  // namespace kv
