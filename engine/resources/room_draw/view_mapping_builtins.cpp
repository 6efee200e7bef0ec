#include "engine/resources/room_draw/view_mapping_builtins.h"

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/value.h"
#include "engine/resources/room_draw/view_mapping.h"

namespace kv {
namespace {

#define KV_BUILTIN(name) \
  void name([[maybe_unused]] RValue& r, CInstance*, CInstance*, [[maybe_unused]] int argc, [[maybe_unused]] RValue* a)

KV_BUILTIN(F_window_view_mouse_get_x) { MakeReal(&r, Window_ViewMouseX(ArgToInt32(a, 0))); }
KV_BUILTIN(F_window_view_mouse_get_y) { MakeReal(&r, Window_ViewMouseY(ArgToInt32(a, 0))); }
KV_BUILTIN(F_window_views_mouse_get_x) { MakeReal(&r, Window_ViewsMouseX(0)); }
KV_BUILTIN(F_window_views_mouse_get_y) { MakeReal(&r, Window_ViewsMouseY(0)); }
// The mouse is not moved through views: both setters do nothing.
KV_BUILTIN(F_window_view_mouse_set) {}
KV_BUILTIN(F_window_views_mouse_set) {}

}  // namespace

void InitViewMappingFunctions() {
  RegisterBuiltin("window_view_mouse_get_x", F_window_view_mouse_get_x, 1, 1);
  RegisterBuiltin("window_view_mouse_get_y", F_window_view_mouse_get_y, 1, 1);
  RegisterBuiltin("window_views_mouse_get_x", F_window_views_mouse_get_x, 0, 1);
  RegisterBuiltin("window_views_mouse_get_y", F_window_views_mouse_get_y, 0, 1);
  RegisterBuiltin("window_view_mouse_set", F_window_view_mouse_set, 3, 1);
  RegisterBuiltin("window_views_mouse_set", F_window_views_mouse_set, 2, 1);
}

}  // namespace kv
