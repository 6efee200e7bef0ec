// GUI display settings, application-surface switches and device mouse: the
// state and the built-ins over it.
#include "engine/core/real_array.h"
#include "engine/runner/builtins/display_settings.h"

#include <cmath>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/graphics/gr_device.h"
#include "engine/base/input/io_services.h"
#include "engine/base/input/io_state.h"
#include "engine/base/os/system_info.h"
#include "engine/runner/builtins/runner_builtin_routines.h"

namespace kv {
namespace {

bool ValidDevice(int device) { return device >= 0 && device <= 9; }

void ApplyGuiViewIfActive() {
  const RunnerDisplayHooks& h = RunnerBuiltins_DisplayHooks();
  if (h.guiViewActive != nullptr && h.guiViewActive() && h.applyGuiView != nullptr) h.applyGuiView();
}

// The transform's row-major matrix (identity when no one provides it).
void GuiMatrix(float m[16]) {
  static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) m[i] = kIdentity[i];
  if (IO_Services().windowToGui != nullptr && !IO_Services().windowToGui(m)) {
    for (int i = 0; i < 16; ++i) m[i] = kIdentity[i];
  }
}

}  // namespace

GuiDisplaySettings& Gui_Settings() {
  static GuiDisplaySettings settings;
  return settings;
}

AppSurfaceFlags& AppSurface_Flags() {
  static AppSurfaceFlags flags;
  return flags;
}

void DisplaySettings_Reset() {
  Gui_Settings() = GuiDisplaySettings{};
  AppSurface_Flags() = AppSurfaceFlags{};
}

RunnerDisplayHooks& RunnerBuiltins_DisplayHooks() {
  static RunnerDisplayHooks hooks;
  return hooks;
}

int Display_BackBufferWidth() { return GR_State().backBufferWidth; }
int Display_BackBufferHeight() { return GR_State().backBufferHeight; }

int Gui_Width() { return Gui_Settings().guiWidth >= 0 ? Gui_Settings().guiWidth : Display_BackBufferWidth(); }
int Gui_Height() { return Gui_Settings().guiHeight >= 0 ? Gui_Settings().guiHeight : Display_BackBufferHeight(); }

void Display_AppSurfaceRect(int* x, int* y, int* width, int* height) {
  int rx = 0, ry = 0, rw = GR_State().clientWidth, rh = GR_State().clientHeight;
  if (rw <= 0 || rh <= 0) {
    rw = Display_BackBufferWidth();
    rh = Display_BackBufferHeight();
  }
  if (RunnerBuiltins_DisplayHooks().appSurfaceRect != nullptr) {
    RunnerBuiltins_DisplayHooks().appSurfaceRect(&rx, &ry, &rw, &rh);
  }
  *x = rx;
  *y = ry;
  *width = rw;
  *height = rh;
}

int Device_RawMouseX(int device) { return ValidDevice(device) ? IO_MouseX(device) : 0; }
int Device_RawMouseY(int device) { return ValidDevice(device) ? IO_MouseY(device) : 0; }

void Window_ToGUI(float x, float y, float* outX, float* outY) {
  float m[16];
  GuiMatrix(m);
  const double dx = x, dy = y;
  *outX = static_cast<float>(m[0] * dx + m[4] * dy + m[12]);
  *outY = static_cast<float>(m[1] * dx + m[5] * dy + m[13]);
}

// --- built-ins -------------------------------------------------------------------

KV_BUILTIN(F_DisplayGetDpiX) { Result_Real(result, Platform_DpiX()); }
KV_BUILTIN(F_DisplayGetDpiY) { Result_Real(result, Platform_DpiY()); }

KV_BUILTIN(F_DisplaySetGuiSize) {
  GuiDisplaySettings& g = Gui_Settings();
  g.guiWidth = ArgToInt32(args, 0);
  g.guiHeight = ArgToInt32(args, 1);
  g.offsetX = g.offsetY = kGuiOffsetNotGiven;
  g.maximise = false;
  g.scaleX = g.scaleY = 1.0f;
  ApplyGuiViewIfActive();
  Result_Real(result, 0.0);
}

KV_BUILTIN(F_DisplayGetGuiWidth) { Result_Real(result, Gui_Width()); }
KV_BUILTIN(F_DisplayGetGuiHeight) { Result_Real(result, Gui_Height()); }

KV_BUILTIN(F_DisplaySetGuiMaximise) {
  GuiDisplaySettings& g = Gui_Settings();
  g.offsetX = g.offsetY = kGuiOffsetNotGiven;
  g.maximise = true;
  g.scaleX = g.scaleY = 1.0f;
  g.guiWidth = g.guiHeight = -1;
  if (argc > 0) g.scaleX = ArgToFloat(args, 0);
  if (argc > 1) g.scaleY = ArgToFloat(args, 1);
  if (argc > 2) g.offsetX = ArgToFloat(args, 2);
  if (argc > 3) g.offsetY = ArgToFloat(args, 3);
  ApplyGuiViewIfActive();
}

KV_BUILTIN(F_DeviceMouseCheckButton) {
  Result_Flag(result, IO_MouseCheck(ArgToInt32(args, 1), ArgToInt32(args, 0), MouseArray::Held));
}
KV_BUILTIN(F_DeviceMouseCheckButtonPressed) {
  Result_Flag(result, IO_MouseCheck(ArgToInt32(args, 1), ArgToInt32(args, 0), MouseArray::Pressed));
}
KV_BUILTIN(F_DeviceMouseCheckButtonReleased) {
  Result_Flag(result, IO_MouseCheck(ArgToInt32(args, 1), ArgToInt32(args, 0), MouseArray::Released));
}

KV_BUILTIN(F_DeviceMouseX) {
  const int device = ArgToInt32(args, 0);
  if (!ValidDevice(device)) return Result_Real(result, 0.0);
  auto hook = RunnerBuiltins_DisplayHooks().viewsMouseX;
  Result_Real(result, hook != nullptr ? hook(device) : IO_MouseX(device));
}
KV_BUILTIN(F_DeviceMouseY) {
  const int device = ArgToInt32(args, 0);
  if (!ValidDevice(device)) return Result_Real(result, 0.0);
  auto hook = RunnerBuiltins_DisplayHooks().viewsMouseY;
  Result_Real(result, hook != nullptr ? hook(device) : IO_MouseY(device));
}

KV_BUILTIN(F_DeviceMouseRawX) { Result_Real(result, Device_RawMouseX(ArgToInt32(args, 0))); }
KV_BUILTIN(F_DeviceMouseRawY) { Result_Real(result, Device_RawMouseY(ArgToInt32(args, 0))); }

KV_BUILTIN(F_DeviceMouseXToGui) {
  const int device = ArgToInt32(args, 0);
  if (!ValidDevice(device)) return;
  float x = 0, y = 0;
  Window_ToGUI(static_cast<float>(IO_MouseX(device)), static_cast<float>(IO_MouseY(device)), &x, &y);
  Result_Real(result, std::floor(static_cast<double>(x)));
}
KV_BUILTIN(F_DeviceMouseYToGui) {
  const int device = ArgToInt32(args, 0);
  if (!ValidDevice(device)) return;
  float x = 0, y = 0;
  Window_ToGUI(static_cast<float>(IO_MouseX(device)), static_cast<float>(IO_MouseY(device)), &x, &y);
  Result_Real(result, std::floor(static_cast<double>(y)));
}

// --- application surface -------------------------------------------------------

KV_BUILTIN(F_ApplicationSurfaceDrawEnable) {
  AppSurface_Flags().drawAutomatically = ArgToReal(args, 0) > 0.5;
}

KV_BUILTIN(F_ApplicationGetPosition) {
  int x = 0, y = 0, w = 0, h = 0;
  Display_AppSurfaceRect(&x, &y, &w, &h);
  const double parts[4] = {static_cast<double>(x), static_cast<double>(y), static_cast<double>(w),
                           static_cast<double>(h)};
  Array_MakeFromReals(result, parts, 4);
}

KV_BUILTIN(F_ApplicationSurfaceEnable) {
  const bool enable = ArgToReal(args, 0) > 0.5;
  if (AppSurface_Flags().enabled && RunnerBuiltins_DisplayHooks().recordAppSurfaceSize != nullptr) {
    RunnerBuiltins_DisplayHooks().recordAppSurfaceSize();
  }
  AppSurface_Flags().enabled = enable;
}

KV_BUILTIN(F_ApplicationSurfaceIsEnabled) { Result_Flag(result, AppSurface_Flags().enabled); }

}  // namespace kv
