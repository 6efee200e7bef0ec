// The runner side of the script-object runtime.
#include "engine/runner/startup/script_object_wiring.h"

#include "engine/core/collector.h"
#include "engine/core/globals.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_hooks.h"
#include "engine/objects/js_runtime.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/world/script_registry.h"

namespace kv {

namespace {

bool LookupScript(int index, JsScriptInfo* out) {
  CScript* script = Script_Get(index);
  if (script == nullptr) return false;
  out->script = script;
  out->code = script->code;
  out->name = Script_GetName(index);
  return true;
}

}  // namespace

void Runner_InstallScriptObjects() {
  BuiltinFamilies_Add("Javascript", JS_RegisterLanguageHooks);
  JS_SetScriptLookup(LookupScript);
}

void Runner_StartScriptObjects(uint32_t headerFlags) {
  if ((headerFlags & kHeaderCollectorMode) == 0) return;
  Collector_SetMode(true);
  JS_StartRuntime(Variable_GlobalObject());
}

}  // namespace kv
