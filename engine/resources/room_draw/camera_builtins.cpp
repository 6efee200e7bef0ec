#include "engine/graphics/matrix_array.h"
#include "engine/resources/room_draw/camera_builtins.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/value.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/resources/room_draw/camera.h"
#include "engine/world/room_record.h"
#include "engine/world/room_views.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {


// Sets the result to -1 and checks the count; false (after a non-fatal
// message) when it is wrong.
bool Start(RValue& r, const char* name, int argc, int expected) {
  MakeReal(&r, -1);
  if (argc == expected) return true;
  GR_ShowError(std::string(name) + "() - wrong number of arguments");
  return false;
}

CCamera* Cam(RValue* a) { return Camera_Manager().Find(ArgToInt32(a, 0)); }

KV_BUILTIN(F_camera_create) {
  Result_Real(result, -1);
  if (argc != 0) {
    GR_ShowError("camera_create() - doesn't take any arguments");
    return;
  }
  Result_Real(result, Camera_Manager().CreateCamera()->GetId());
}

KV_BUILTIN(F_camera_create_view) {
  Result_Real(result, -1);
  if (argc < 4) {
    GR_ShowError("camera_create_view() - must have at least 4 arguments");
    return;
  }
  CCamera* c = Camera_Manager().CreateCamera();
  c->SetViewPos(ArgRealToFloat(args, 0), ArgRealToFloat(args, 1));
  c->SetViewSize(ArgRealToFloat(args, 2), ArgRealToFloat(args, 3));
  c->SetAngle(argc > 4 ? ArgRealToFloat(args, 4) : 0.0f);
  c->SetTarget(argc > 5 ? ArgToInt32(args, 5) : -1);
  c->SetSpeed(argc > 6 ? ArgRealToFloat(args, 6) : -1.0f, argc > 7 ? ArgRealToFloat(args, 7) : -1.0f);
  c->SetBorder(argc > 8 ? ArgRealToFloat(args, 8) : 0.0f, argc > 9 ? ArgRealToFloat(args, 9) : 0.0f);
  c->Rebuild();
  Result_Real(result, c->GetId());
}

KV_BUILTIN(F_camera_destroy) {
  if (!Start(result, "camera_destroy", argc, 1)) return;
  if (CCamera* c = Cam(args)) Camera_Manager().Destroy(c->GetId());
}

KV_BUILTIN(F_camera_apply) {
  if (!Start(result, "camera_apply", argc, 1)) return;
  if (CCamera* c = Cam(args)) c->Apply();
}

KV_BUILTIN(F_camera_get_active) {
  CCamera* c = Camera_Manager().GetActiveCamera();
  Result_Real(result, c != nullptr ? c->GetId() : -1);
}

KV_BUILTIN(F_camera_get_default) {
  Result_Real(result, Camera_Manager().Find(Camera_DefaultId()) != nullptr ? Camera_DefaultId() : -1);
}

KV_BUILTIN(F_camera_set_default) {
  if (argc >= 1) {
    if (CCamera* c = Cam(args)) {
      Camera_DefaultId() = c->GetId();
      Camera_Manager().RebuildQuickTable();
    }
  }
}

void SetMatrix(RValue& r, int argc, RValue* a, const char* name, bool view) {
  if (!Start(r, name, argc, 2)) return;
  CCamera* c = Cam(a);
  if (c == nullptr) return;
  if (a[1].kind != KIND_ARRAY || ArrayRowCount(&a[1]) < 1) {
    GR_ShowError(std::string(name) + "() - array invalid (has it been created properly?)");
    return;
  }
  if (ArrayRowLength(&a[1], 0) != 16) {
    GR_ShowError(std::string(name) + "() - must be 16 entries in array");
    return;
  }
  Matrix44 m;
  for (int i = 0; i < 16; ++i) {
    RValue* e = ArrayElementIfPresent(&a[1], i);
    m.m[i] = e != nullptr ? static_cast<float>(ArgToReal(e, 0)) : 0.0f;
  }
  if (view)
    c->SetViewMat(m);
  else
    c->SetProjMat(m);
}
KV_BUILTIN(F_camera_set_view_mat) { SetMatrix(result, argc, args, "camera_set_view_mat", true); }
KV_BUILTIN(F_camera_set_proj_mat) { SetMatrix(result, argc, args, "camera_set_proj_mat", false); }

void GetMatrix(RValue& r, int argc, RValue* a, const char* name, bool view) {
  if (!Start(r, name, argc, 1)) return;
  CCamera* c = Cam(a);
  if (c == nullptr) return;
  const Matrix44& m = view ? c->ViewMat() : c->ProjMat();
  Array_MakeFromMatrix(r, m);
}
KV_BUILTIN(F_camera_get_view_mat) { GetMatrix(result, argc, args, "camera_get_view_mat", true); }
KV_BUILTIN(F_camera_get_proj_mat) { GetMatrix(result, argc, args, "camera_get_proj_mat", false); }

#define CAMERA_SET1(fname, call)                        \
  KV_BUILTIN(F_##fname) {                               \
    if (!Start(result, #fname, argc, 2)) return;        \
    if (CCamera* c = Cam(args)) c->call;                \
  }
#define CAMERA_SET2(fname, method)                                 \
  KV_BUILTIN(F_##fname) {                                          \
    if (!Start(result, #fname, argc, 3)) return;                   \
    if (CCamera* c = Cam(args)) c->method(ArgRealToFloat(args, 1), ArgRealToFloat(args, 2)); \
  }
#define CAMERA_GET(fname, expr)                                                  \
  KV_BUILTIN(F_##fname) {                                                        \
    if (!Start(result, #fname, argc, 1)) return;                                 \
    if (CCamera* c = Cam(args)) Result_Real(result, static_cast<double>(c->expr)); \
  }

CAMERA_SET1(camera_set_update_script, SetUpdateScript(ArgToInt32(args, 1)))
CAMERA_SET1(camera_set_begin_script, SetBeginScript(ArgToInt32(args, 1)))
CAMERA_SET1(camera_set_end_script, SetEndScript(ArgToInt32(args, 1)))
CAMERA_SET2(camera_set_view_pos, SetViewPos)
CAMERA_SET2(camera_set_view_size, SetViewSize)
CAMERA_SET2(camera_set_view_speed, SetSpeed)
CAMERA_SET2(camera_set_view_border, SetBorder)
CAMERA_SET1(camera_set_view_angle, SetAngle(ArgRealToFloat(args, 1)))
CAMERA_SET1(camera_set_view_target, SetTarget(ArgToInt32(args, 1)))
CAMERA_GET(camera_get_update_script, UpdateScript())
CAMERA_GET(camera_get_begin_script, BeginScript())
CAMERA_GET(camera_get_end_script, EndScript())
CAMERA_GET(camera_get_view_x, ViewX())
CAMERA_GET(camera_get_view_y, ViewY())
CAMERA_GET(camera_get_view_width, ViewWidth())
CAMERA_GET(camera_get_view_height, ViewHeight())
CAMERA_GET(camera_get_view_speed_x, SpeedX())
CAMERA_GET(camera_get_view_speed_y, SpeedY())
CAMERA_GET(camera_get_view_border_x, BorderX())
CAMERA_GET(camera_get_view_border_y, BorderY())
CAMERA_GET(camera_get_view_angle, Angle())
CAMERA_GET(camera_get_view_target, Target())

// The view slot of the first argument; an index outside 0..7 means view 0.
RoomView* ViewArg(RValue* a) {
  CRoom* room = World_CurrentRoom();
  if (room == nullptr) return nullptr;
  int v = ArgToInt32(a, 0);
  if (v < 0 || v >= kViewCount) v = 0;
  return &room->views[static_cast<size_t>(v)];
}
// The value rounded to the nearest integer, halves to even.
int32_t Rounded(RValue* a) {
  const double d = std::nearbyint(ArgToReal(a, 1));
  if (!(d > -2147483648.0)) return INT32_MIN;
  if (d > 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(d);
}

#define VIEW_GET(fname, expr)                                                      \
  KV_BUILTIN(F_##fname) {                                                          \
    Result_Real(result, 0);                                                          \
    if (RoomView* v = ViewArg(args)) Result_Real(result, static_cast<double>(expr)); \
  }
#define VIEW_SET(fname, stmt)                                 \
  KV_BUILTIN(F_##fname) {                                     \
    if (RoomView* v = ViewArg(args)) {                        \
      const int32_t n = Rounded(args);                        \
      stmt;                                                   \
    }                                                         \
  }
VIEW_GET(view_get_camera, v->camera)
VIEW_GET(view_get_visible, v->enabled ? 1 : 0)
VIEW_GET(view_get_xport, v->portX)
VIEW_GET(view_get_yport, v->portY)
VIEW_GET(view_get_wport, v->portWidth)
VIEW_GET(view_get_hport, v->portHeight)
VIEW_GET(view_get_surface_id, v->surface)
VIEW_SET(view_set_camera, (v->camera = n, Camera_Manager().RebuildQuickTable()))
VIEW_SET(view_set_visible, v->enabled = n > 0)
VIEW_SET(view_set_xport, (v->portX = n, GR_InvalidateCullRect()))
VIEW_SET(view_set_yport, (v->portY = n, GR_InvalidateCullRect()))
VIEW_SET(view_set_wport, (v->portWidth = n, GR_InvalidateCullRect()))
VIEW_SET(view_set_hport, (v->portHeight = n, GR_InvalidateCullRect()))
VIEW_SET(view_set_surface_id, v->surface = n)

}  // namespace

void InitCameraFunctions() {
  static const BuiltinRow kCameraBuiltins[] = {
      {"camera_create", F_camera_create, 0, 1}, {"camera_create_view", F_camera_create_view, 4, 1},
      {"camera_destroy", F_camera_destroy, 1, 1}, {"camera_apply", F_camera_apply, 1, 1},
      {"camera_get_active", F_camera_get_active, 0, 1}, {"camera_get_default", F_camera_get_default, 0, 1},
      {"camera_set_default", F_camera_set_default, 1, 1}, {"camera_set_view_mat", F_camera_set_view_mat, 2, 1},
      {"camera_set_proj_mat", F_camera_set_proj_mat, 2, 1},
      {"camera_set_update_script", F_camera_set_update_script, 2, 1},
      {"camera_set_begin_script", F_camera_set_begin_script, 2, 1},
      {"camera_set_end_script", F_camera_set_end_script, 2, 1}, {"camera_set_view_pos", F_camera_set_view_pos, 3, 1},
      {"camera_set_view_size", F_camera_set_view_size, 3, 1}, {"camera_set_view_speed", F_camera_set_view_speed, 3, 1},
      {"camera_set_view_border", F_camera_set_view_border, 3, 1},
      {"camera_set_view_angle", F_camera_set_view_angle, 2, 1},
      {"camera_set_view_target", F_camera_set_view_target, 2, 1},
      {"camera_get_view_mat", F_camera_get_view_mat, 1, 1}, {"camera_get_proj_mat", F_camera_get_proj_mat, 1, 1},
      {"camera_get_update_script", F_camera_get_update_script, 1, 1},
      {"camera_get_begin_script", F_camera_get_begin_script, 1, 1},
      {"camera_get_end_script", F_camera_get_end_script, 1, 1}, {"camera_get_view_x", F_camera_get_view_x, 1, 1},
      {"camera_get_view_y", F_camera_get_view_y, 1, 1}, {"camera_get_view_width", F_camera_get_view_width, 1, 1},
      {"camera_get_view_height", F_camera_get_view_height, 1, 1},
      {"camera_get_view_speed_x", F_camera_get_view_speed_x, 1, 1},
      {"camera_get_view_speed_y", F_camera_get_view_speed_y, 1, 1},
      {"camera_get_view_border_x", F_camera_get_view_border_x, 1, 1},
      {"camera_get_view_border_y", F_camera_get_view_border_y, 1, 1},
      {"camera_get_view_angle", F_camera_get_view_angle, 1, 1},
      {"camera_get_view_target", F_camera_get_view_target, 1, 1},
      {"view_get_camera", F_view_get_camera, 1, 1}, {"view_get_visible", F_view_get_visible, 1, 1},
      {"view_get_xport", F_view_get_xport, 1, 1}, {"view_get_yport", F_view_get_yport, 1, 1},
      {"view_get_wport", F_view_get_wport, 1, 1}, {"view_get_hport", F_view_get_hport, 1, 1},
      {"view_get_surface_id", F_view_get_surface_id, 1, 1}, {"view_set_camera", F_view_set_camera, 2, 1},
      {"view_set_visible", F_view_set_visible, 2, 1}, {"view_set_xport", F_view_set_xport, 2, 1},
      {"view_set_yport", F_view_set_yport, 2, 1}, {"view_set_wport", F_view_set_wport, 2, 1},
      {"view_set_hport", F_view_set_hport, 2, 1}, {"view_set_surface_id", F_view_set_surface_id, 2, 1},
  };
  RegisterBuiltinRows(kCameraBuiltins);
}

}  // namespace kv
