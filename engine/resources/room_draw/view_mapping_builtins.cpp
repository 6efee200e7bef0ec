#include "engine/resources/room_draw/view_mapping_builtins.h"

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/value.h"
#include "engine/resources/room_draw/view_mapping.h"

namespace kv {
namespace {

KV_BUILTIN(F_window_view_mouse_get_x) { Result_Real(result, Window_ViewMouseX(ArgToInt32(args, 0))); }
KV_BUILTIN(F_window_view_mouse_get_y) { Result_Real(result, Window_ViewMouseY(ArgToInt32(args, 0))); }
KV_BUILTIN(F_window_views_mouse_get_x) { Result_Real(result, Window_ViewsMouseX(0)); }
KV_BUILTIN(F_window_views_mouse_get_y) { Result_Real(result, Window_ViewsMouseY(0)); }
// The mouse is not moved through views: both setters do nothing.
KV_BUILTIN(F_window_view_mouse_set) {}
KV_BUILTIN(F_window_views_mouse_set) {}

}  // namespace

void InitViewMappingFunctions() {
  static constexpr BuiltinRow kViewMappingBuiltins[] = {
      {"window_view_mouse_get_x", F_window_view_mouse_get_x, 1, 1},
      {"window_view_mouse_get_y", F_window_view_mouse_get_y, 1, 1},
      {"window_views_mouse_get_x", F_window_views_mouse_get_x, 0, 1},
      {"window_views_mouse_get_y", F_window_views_mouse_get_y, 0, 1},
      {"window_view_mouse_set", F_window_view_mouse_set, 3, 1},
      {"window_views_mouse_set", F_window_views_mouse_set, 2, 1},
  };
  RegisterBuiltinRows(kViewMappingBuiltins);
}

}  // namespace kv
