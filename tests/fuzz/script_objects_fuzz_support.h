// Shared set-up of the script-object fuzz targets: the runtime started
// once, errors caught quietly, every input run inside a frame with a catch
// handler, and every object an input made freed afterwards.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/builtin_variables.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/object_base.h"
#include "engine/objects/js_exception.h"
#include "engine/objects/js_runtime.h"

namespace kv::fuzz {

inline void StartRuntimeOnce() {
  static bool started = [] {
    ErrorCatchFlag() = true;  // run-time errors are caught quietly
    BuiltinVariable_Init();
    JS_StartRuntime(nullptr);
    return true;
  }();
  (void)started;
}

// Runs `body` with a catch handler; afterwards the exception state is reset
// and every object the body made is freed.
inline void RunCaught(const std::function<void()>& body) {
  std::vector<bool> before(static_cast<size_t>(ObjectTable_Capacity()));
  for (int i = 0; i < ObjectTable_Capacity(); ++i) before[static_cast<size_t>(i)] = ObjectTable_Get(i) != nullptr;
  {
    JsFrame frame;
    JsFrameScope scope(&frame);
    RValue ignored;
    MakeUndefined(&ignored);
    RValue positions[2];
    MakeReal(&positions[0], 1);
    MakeReal(&positions[1], -1);
    F_JS_TryHook(ignored, nullptr, nullptr, 2, positions);
    body();
  }
  JS_ResetExceptions();
  ErrorPendingFlag() = false;
  for (int i = 0; i < ObjectTable_Capacity(); ++i) {
    TWObjectBase* o = ObjectTable_Get(i);
    if (o != nullptr && (static_cast<size_t>(i) >= before.size() || !before[static_cast<size_t>(i)])) FreeObjectBase(o);
  }
}

}  // namespace kv::fuzz
