#include "engine/objects/objects_reset.h"

#include "engine/core/core_reset.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_json.h"
#include "engine/objects/js_runtime.h"

namespace kv {

void Objects_ResetState() {
  JS_ShutdownRuntime();
  JS_SetScriptLookup(nullptr);
  JS_SetJsonEncoder(nullptr);
}

void Objects_Reset() {
  Objects_ResetState();
  Core_Reset();
}

}  // namespace kv
