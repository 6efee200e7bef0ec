// Script resource built-ins: existence, names, source text and
// script_execute.
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/world/resource_builtin_util.h"
#include "engine/world/world_resource_builtins.h"
#include "engine/world/script_registry.h"

namespace kv {

namespace {

KV_BUILTIN(F_script_exists) { Result_Flag(result, Script_Exists(ArgToInt32(args, 0))); }
KV_BUILTIN(F_script_get_name) { Result_ResourceName(result, Script_Exists(ArgToInt32(args, 0)) ? Script_GetName(ArgToInt32(args, 0)) : nullptr); }
KV_BUILTIN(F_script_get_text) {
  const CScript* s = Script_Get(ArgToInt32(args, 0));
  Result_String(result, s != nullptr ? s->GetText() : std::string());
}

constexpr int kScriptExecuteMaxArgs = 15;

KV_BUILTIN(F_script_execute) {
  const int index = ArgToInt32(args, 0);
  if (!Script_Exists(index)) {
    ShowError("Trying to execute non-existing script.", false);
    return;
  }
  int n = argc < 1 ? 0 : argc - 1;
  if (n > kScriptExecuteMaxArgs) n = kScriptExecuteMaxArgs;
  Script_CallWithArgumentCopies(index, self, other, n, args + 1, result);
}

constexpr BuiltinRow kScriptBuiltins[] = {
    {"script_exists", F_script_exists, 1, 0},
    {"script_get_name", F_script_get_name, 1, 0},
    {"script_get_text", F_script_get_text, 1, 0},
    {"script_execute", F_script_execute, kBuiltinVariableArgs, 0},
};

}  // namespace

void RegisterScriptBuiltins() { RegisterBuiltinRows(kScriptBuiltins); }

}  // namespace kv
