// Built-in families and cross-module hooks set at start-up.
#include "engine/runner/startup/family_wiring.h"

#include "engine/core/context_stack.h"
#include "engine/core/value.h"
#include "engine/data/buffer/buffer_async.h"
#include "engine/data/buffer/buffer_builtins.h"
#include "engine/data/ds/ds_builtins.h"
#include "engine/data/files/file_builtins.h"
#include "engine/data/script/math_builtins.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_vertex_format.h"
#include "engine/graphics/vertex_buffer.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/base/achievement_builtins.h"
#include "engine/base/input/gamepad_builtins.h"
#include "engine/base/input/gamepad_system.h"
#include "engine/base/input/gesture_builtins.h"
#include "engine/base/input/input_builtins.h"
#include "engine/services/async/async_builtins.h"
#include "engine/services/async/async_request.h"

namespace kv {
namespace {

// The input built-ins differ between the archive generations.
void InputFamily() { InitInputFunctions(Loader_Header().major > 1); }

// The gamepad built-ins and the controller mappings they read.
void GamepadFamily() {
  RegisterGamepadBuiltins();
  Gamepad_LoadMappings();
}

}  // namespace

void Runner_InstallFamilies() {
  BuiltinFamilies_Add("Math", InitMathFunctions);
  BuiltinFamilies_Add("Function_Data_Structures", InitDataStructuresFunctions);
  BuiltinFamilies_Add("Buffer", InitBufferFunctions);
  BuiltinFamilies_Add("Function_File", InitFileFunctions);
  BuiltinFamilies_Add("Function_Input", InputFamily);
  BuiltinFamilies_Add("Gamepad", GamepadFamily);
  BuiltinFamilies_Add("Gesture", RegisterGestureBuiltins);
  BuiltinFamilies_Add("Function_Async", InitAsyncServiceFunctions);
  BuiltinFamilies_Add("Function_Draw", InitDrawStateFunctions);
  BuiltinFamilies_Add("Function_Primitive", InitDrawPrimitiveFunctions);
  BuiltinFamilies_Add("Function_VertexFormat", InitVertexFormatFunctions);
  BuiltinFamilies_Add("Function_VertexBuffer", InitVertexBufferFunctions);

  ObjectValueHooks hooks = GetObjectValueHooks();
  hooks.contextTop = ContextStackTop;
  hooks.onCopy = ObjectRefCopyHook;
  SetObjectValueHooks(hooks);

  // One id counter for every kind of asynchronous request.
  BufferAsync_SetRequestIdSource(AsyncRequest_TakeId);
  Cloud_SetNextRequestIdSource(AsyncRequest_PeekNextId);
}

void Runner_PostBufferAsyncEvents() {
  for (const BufferAsyncEvent& e : BufferAsync_Update()) AsyncEvent_PostMap(e.map, e.eventNumber);
}

}  // namespace kv
