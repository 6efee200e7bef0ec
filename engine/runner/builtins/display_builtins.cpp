// display_* built-ins.
#include <cstdint>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/base/os/runner_tuning.h"
#include "engine/runner/builtins/runner_builtin_routines.h"
#include "engine/runner/builtins/window_builtins.h"
#include "engine/runner/loop/timing.h"
#include "platform/window/main_window.h"

namespace kv {
namespace {

// Display-mode changes never change the desktop here; the device is reset
// at once all the same, as the callers expect.
void ModeChangeResult(RValue& result, bool ok) {
  GR_D3D_ResetDevice();
  Result_Bool(result, ok);
}

void ResetNextFrame() { window::Window_ChangeCountdown() = 1; }

KV_BUILTIN(F_DisplayGetWidth) { Result_Real(result, Display_GetWidth()); }
KV_BUILTIN(F_DisplayGetHeight) { Result_Real(result, Display_GetHeight()); }
KV_BUILTIN(F_DisplayGetColourDepth) { Result_Real(result, Display_GetColourDepth()); }
KV_BUILTIN(F_DisplayGetFrequency) { Result_Real(result, Display_GetFrequency()); }
KV_BUILTIN(F_DisplayGetOrientation) { Result_Real(result, 0.0); }

KV_BUILTIN(F_DisplaySetSize) {
  ModeChangeResult(result, Display_SetSize(ArgToInt32(args, 0), ArgToInt32(args, 1)));
}
KV_BUILTIN(F_DisplaySetColourDepth) { ModeChangeResult(result, Display_SetColourDepth(ArgToInt32(args, 0))); }
KV_BUILTIN(F_DisplaySetFrequency) { ModeChangeResult(result, Display_SetFrequency(ArgToInt32(args, 0))); }
KV_BUILTIN(F_DisplaySetAll) {
  const int w = ArgToInt32(args, 0), h = ArgToInt32(args, 1), f = ArgToInt32(args, 2), b = ArgToInt32(args, 3);
  ModeChangeResult(result, Display_SetMode(w, h, f, b));
}
KV_BUILTIN(F_DisplayTestAll) {
  const int w = ArgToInt32(args, 0), h = ArgToInt32(args, 1), f = ArgToInt32(args, 2), b = ArgToInt32(args, 3);
  Result_Bool(result, Display_TestMode(w, h, f, b));
}

KV_BUILTIN(F_DisplayReset) {
  GR_SetAntialias(ArgToInt32(args, 0) & 0xFF);
  GR_SetVSync(ArgToBool(args, 1));
  ResetNextFrame();
}

KV_BUILTIN(F_DisplayMouseGetX) { Result_Real(result, Display_GetMouseX()); }
KV_BUILTIN(F_DisplayMouseGetY) { Result_Real(result, Display_GetMouseY()); }
KV_BUILTIN(F_DisplayMouseSet) { Display_SetMousePos(ArgToInt32(args, 0), ArgToInt32(args, 1)); }

KV_BUILTIN(F_DisplayGetVertexBufferMethod) { Result_Real(result, GR_GetVertexBufferMethod()); }
KV_BUILTIN(F_DisplaySetVertexBufferMethod) {
  GraphicsFlush();
  GR_SetVertexBufferMethod(ArgToInt32(args, 0));  // other values change nothing
  Result_Real(result, 0.0);
}

// Alternate sync: the device waits for the vertical blank itself and the
// frame loop does not sleep; both read the flag at the next reset.
KV_BUILTIN(F_DisplayGetAlternateSync) { Result_Bool(result, Tuning().alternateSync); }
KV_BUILTIN(F_DisplaySetAlternateSync) {
  const bool on = ArgToBool(args, 0);
  Tuning().alternateSync = on;
  GR_State().manualVSync = on;
  ResetNextFrame();
  Result_Real(result, 0.0);
}

KV_BUILTIN(F_DisplaySetUiVisibility) { Result_Real(result, 0.0); }

KV_BUILTIN(F_DisplaySetTimingMethod) {
  const int method = ArgToInt32(args, 0);
  if (method == 0 || method == 1) Display_TimingMethod() = method;
}
KV_BUILTIN(F_DisplayGetTimingMethod) { Result_Real(result, Display_TimingMethod()); }

KV_BUILTIN(F_DisplaySetSleepMargin) { Timing_SetSleepMargin(ArgToInt32(args, 0)); }
KV_BUILTIN(F_DisplayGetSleepMargin) {
  Result_Real(result, static_cast<double>(static_cast<uint32_t>(Timing_SleepMargin())));
}

}  // namespace

int& Display_TimingMethod() {
  static int method = 0;
  return method;
}

void Display_RegisterBuiltins() {
  static const BuiltinRow kDisplayBuiltins[] = {
      {"display_get_width", F_DisplayGetWidth, 0, 0},
      {"display_get_height", F_DisplayGetHeight, 0, 0},
      {"display_get_colordepth", F_DisplayGetColourDepth, 0, 0},
      {"display_get_frequency", F_DisplayGetFrequency, 0, 0},
      {"display_get_orientation", F_DisplayGetOrientation, 0, 0},
      {"display_set_size", F_DisplaySetSize, 2, 0},
      {"display_set_colordepth", F_DisplaySetColourDepth, 1, 0},
      {"display_set_frequency", F_DisplaySetFrequency, 1, 0},
      {"display_set_all", F_DisplaySetAll, 4, 0},
      {"display_test_all", F_DisplayTestAll, 4, 0},
      {"display_reset", F_DisplayReset, 2, 0},
      {"display_mouse_get_x", F_DisplayMouseGetX, 0, 0},
      {"display_mouse_get_y", F_DisplayMouseGetY, 0, 0},
      {"display_mouse_set", F_DisplayMouseSet, 2, 0},
      {"display_get_windows_vertex_buffer_method", F_DisplayGetVertexBufferMethod, 0, 0},
      {"display_set_windows_vertex_buffer_method", F_DisplaySetVertexBufferMethod, 1, 0},
      {"display_get_windows_alternate_sync", F_DisplayGetAlternateSync, 0, 0},
      {"display_set_windows_alternate_sync", F_DisplaySetAlternateSync, 1, 0},
      {"display_set_ui_visibility", F_DisplaySetUiVisibility, 1, 0},
      {"display_set_timing_method", F_DisplaySetTimingMethod, 1, 0},
      {"display_get_timing_method", F_DisplayGetTimingMethod, 0, 0},
      {"display_set_sleep_margin", F_DisplaySetSleepMargin, 1, 0},
      {"display_get_sleep_margin", F_DisplayGetSleepMargin, 0, 0},
  };
  RegisterBuiltinRows(kDisplayBuiltins);
}

}  // namespace kv
