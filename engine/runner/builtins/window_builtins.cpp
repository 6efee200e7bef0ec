// window_* built-ins (the view-mapping ones live with the views).
#include <vector>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/real_array.h"
#include "engine/graphics/gr_device.h"
#include "engine/base/os/message_box_text.h"
#include "engine/runner/builtins/display_settings.h"
#include "engine/runner/builtins/runner_builtin_routines.h"
#include "engine/runner/builtins/window_builtins.h"
#include "engine/services/async/dialog_builtins.h"
#include "platform/window/window_services.h"

namespace kv {
namespace {

using namespace window;

KV_BUILTIN(F_WindowSetFullscreen) { Window_SetFullscreen(ArgToBool(args, 0)); }
KV_BUILTIN(F_WindowGetFullscreen) { Result_Bool(result, Window_GetFullscreen()); }
// Nothing hides the window once it is shown.
KV_BUILTIN(F_WindowGetVisible) { Result_Bool(result, true); }
KV_BUILTIN(F_WindowNoEffect) {}
KV_BUILTIN(F_WindowZero) { Result_Real(result, 0.0); }

KV_BUILTIN(F_WindowSetCaption) {
  const char* text = argc > 0 ? ArgToString(args, 0) : nullptr;
  // Dialogs take the game's caption as their title.
  if (Window_SetCaption(text, false)) Window_SetDialogCaption(Window_GetCaption());
}
KV_BUILTIN(F_WindowGetCaption) { Result_String(result, Window_GetCaption().c_str()); }

KV_BUILTIN(F_WindowSetColour) { Window_SetColour(static_cast<uint32_t>(ArgToInt32(args, 0))); }
KV_BUILTIN(F_WindowGetColour) { Result_Real(result, Window_GetColour()); }

KV_BUILTIN(F_WindowSetMinWidth) { Window_SetMinWidth(ArgToInt32(args, 0)); }
KV_BUILTIN(F_WindowSetMaxWidth) { Window_SetMaxWidth(ArgToInt32(args, 0)); }
KV_BUILTIN(F_WindowSetMinHeight) { Window_SetMinHeight(ArgToInt32(args, 0)); }
KV_BUILTIN(F_WindowSetMaxHeight) { Window_SetMaxHeight(ArgToInt32(args, 0)); }

KV_BUILTIN(F_WindowSetPosition) { Window_SetPosition(ArgToInt32(args, 0), ArgToInt32(args, 1)); }
KV_BUILTIN(F_WindowSetSize) { Window_SetSize(ArgToInt32(args, 0), ArgToInt32(args, 1)); }
KV_BUILTIN(F_WindowSetRectangle) {
  Window_SetRectangle(ArgToInt32(args, 0), ArgToInt32(args, 1), ArgToInt32(args, 2), ArgToInt32(args, 3));
}
// Centred on the first adapter's desktop as the device listed it.
KV_BUILTIN(F_WindowCenter) {
  const GR_DeviceState& s = GR_State();
  if (s.adapters.empty()) {
    Window_Center(Display_GetWidth(), Display_GetHeight());
  } else {
    Window_Center(s.adapters[0].desktopWidth, s.adapters[0].desktopHeight);
  }
}

KV_BUILTIN(F_WindowGetX) { Result_Real(result, Window_GetX()); }
KV_BUILTIN(F_WindowGetY) { Result_Real(result, Window_GetY()); }
KV_BUILTIN(F_WindowGetWidth) { Result_Real(result, Window_GetClientWidth()); }
KV_BUILTIN(F_WindowGetHeight) { Result_Real(result, Window_GetClientHeight()); }

KV_BUILTIN(F_WindowGetVisibleRects) {
  const std::vector<double> values =
      Window_GetVisibleRects(ArgToReal(args, 0), ArgToReal(args, 1), ArgToReal(args, 2), ArgToReal(args, 3));
  Array_MakeFromReals(result, values.data(), static_cast<int>(values.size()));
}

KV_BUILTIN(F_WindowSetCursor) { Window_SetCursor(ArgToInt32(args, 0)); }
KV_BUILTIN(F_WindowGetCursor) { Result_Real(result, Window_GetCursor()); }

KV_BUILTIN(F_WindowMouseGetX) { Result_Real(result, Device_RawMouseX(0)); }
KV_BUILTIN(F_WindowMouseGetY) { Result_Real(result, Device_RawMouseY(0)); }
KV_BUILTIN(F_WindowMouseSet) { Window_MouseSet(ArgToInt32(args, 0), ArgToInt32(args, 1)); }

}  // namespace

void Window_SetDialogCaption(const std::string& caption) {
  MessageBoxText_SetCaption(caption);
  GetDialogSettings().caption = caption;
}

void Window_RegisterBuiltins() {
  static const BuiltinRow kWindowBuiltins[] = {
      {"window_set_fullscreen", F_WindowSetFullscreen, 1, 0},
      {"window_get_fullscreen", F_WindowGetFullscreen, 0, 0},
      {"window_get_visible", F_WindowGetVisible, 0, 0},
      {"window_set_visible", F_WindowNoEffect, 1, 0},
      {"window_set_showborder", F_WindowNoEffect, 1, 0},
      {"window_set_showicons", F_WindowNoEffect, 1, 0},
      {"window_set_stayontop", F_WindowNoEffect, 1, 0},
      {"window_set_sizeable", F_WindowNoEffect, 1, 0},
      {"window_get_showborder", F_WindowZero, 0, 0},
      {"window_get_showicons", F_WindowZero, 0, 0},
      {"window_get_stayontop", F_WindowZero, 0, 0},
      {"window_get_sizeable", F_WindowZero, 0, 0},
      {"window_default", F_WindowNoEffect, 0, 0},
      {"window_set_caption", F_WindowSetCaption, 1, 0},
      {"window_get_caption", F_WindowGetCaption, 0, 0},
      {"window_set_colour", F_WindowSetColour, 1, 0},
      {"window_set_color", F_WindowSetColour, 1, 0},
      {"window_get_colour", F_WindowGetColour, 0, 0},
      {"window_get_color", F_WindowGetColour, 0, 0},
      {"window_set_min_width", F_WindowSetMinWidth, 1, 0},
      {"window_set_max_width", F_WindowSetMaxWidth, 1, 0},
      {"window_set_min_height", F_WindowSetMinHeight, 1, 0},
      {"window_set_max_height", F_WindowSetMaxHeight, 1, 0},
      {"window_set_position", F_WindowSetPosition, 2, 0},
      {"window_set_size", F_WindowSetSize, 2, 0},
      {"window_set_rectangle", F_WindowSetRectangle, 4, 0},
      {"window_center", F_WindowCenter, 0, 0},
      {"window_get_x", F_WindowGetX, 0, 0},
      {"window_get_y", F_WindowGetY, 0, 0},
      {"window_get_width", F_WindowGetWidth, 0, 0},
      {"window_get_height", F_WindowGetHeight, 0, 0},
      {"window_get_visible_rects", F_WindowGetVisibleRects, 4, 0},
      {"window_set_cursor", F_WindowSetCursor, 1, 0},
      {"window_get_cursor", F_WindowGetCursor, 0, 0},
      {"window_mouse_get_x", F_WindowMouseGetX, 0, 0},
      {"window_mouse_get_y", F_WindowMouseGetY, 0, 0},
      {"window_mouse_set", F_WindowMouseSet, 2, 0},
  };
  RegisterBuiltinRows(kWindowBuiltins);
}

}  // namespace kv
