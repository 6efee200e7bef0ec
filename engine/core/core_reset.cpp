#include "engine/core/core_reset.h"

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/code.h"
#include "engine/core/collector.h"
#include "engine/core/console.h"
#include "engine/core/constants.h"
#include "engine/core/context_stack.h"
#include "engine/core/error_report.h"
#include "engine/core/function_table.h"
#include "engine/core/globals.h"
#include "engine/core/object_base.h"
#include "engine/core/random.h"
#include "engine/core/runtime_helpers.h"
#include "engine/core/threads.h"
#include "engine/core/value.h"
#include "engine/core/value_compare.h"
#include "engine/core/variable_names.h"

namespace kv {

void Core_ResetState() {
  EventTrace_Close();
  Builtin_FreeTable();
  Builtin_SetCallObserver(nullptr);
  BuiltinVariable_FreeAll();
  BuiltinVariable_SetUnprovidedReadsFail(false);
  Constant_ResetState();
  Code_ResetState();
  Function_ResetState();
  Variable_ResetGlobals();  // before the table: it frees the global object
  ObjectTable_FreeAll();
  ContextStack_Reset();
  Collector_ResetState();
  Variable_ResetNames();
  Errors_ResetState();
  ClearArrayError();
  GetConsoleSettings() = ConsoleSettings{};
  Random_Reset();
  Compare_ResetPrecisions();
  SetArgNumberConverter(nullptr);
  Value_ResetHooks();
  Thread_FailNextStart(0);
}

void Core_Reset() { Core_ResetState(); }

}  // namespace kv
