// The surface_* built-ins.
#include <algorithm>
#include <cstdint>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_png.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/surface_internal.h"

namespace kv {
namespace {

constexpr const char* kNoSurface = "Trying to use non-existing surface.";
constexpr int kMaxSurfaceSide = 8192;


// The surface of an argument; an unknown one is reported.
bool Known(int32_t id) {
  if (Surface_Exists(id)) return true;
  GR_ShowError(kNoSurface);
  return false;
}

int32_t CreateChecked(RValue* a, bool special) {
  const int w = ArgToInt32(a, 0), h = ArgToInt32(a, 1);
  if (w == 0 || h == 0) GR_RuntimeError("Can't create a surface with either a width or height of 0");
  return special ? Surface_CreateSpecial(w, h, -1, ArgToInt32(a, 2)) : Surface_Create(w, h, -1);
}

// The surface made, tagged for the debugger.
int32_t CreateTagged(RValue* a, bool special) {
  const int32_t id = CreateChecked(a, special);
  if (id >= 0) Surface_DebuggerTag("Create %ix%i surface (id %i)", ArgToInt32(a, 0), ArgToInt32(a, 1), id);
  return id;
}

KV_BUILTIN(F_surface_create) { Result_Real(result, CreateTagged(args, false)); }
KV_BUILTIN(F_surface_create_special) { Result_Real(result, CreateTagged(args, true)); }
KV_BUILTIN(F_surface_create_ext) {
  GR_ShowError("surface_create_ext() not supported");
  Result_Real(result, -1);
}

KV_BUILTIN(F_surface_resize) {
  const int32_t id = ArgToInt32(args, 0);
  const int w = ArgToInt32(args, 1), h = ArgToInt32(args, 2);
  if (w <= 0 || h <= 0 || w > kMaxSurfaceSide || h > kMaxSurfaceSide) {
    GR_ShowError("Invalid surface dimensions");
    return;
  }
  AppSurfaceState& app = Surface_AppSurface();
  if (id == app.id) {
    app.pendingWidth = w;
    app.pendingHeight = h;
    app.pendingResize = true;
    Result_Flag(result, true);
    return;
  }
  if (!Surface_Exists(id)) {
    GR_ShowError("Surface does not exist");
    return;
  }
  if (Surface_Resize(id, w, h)) {
    Surface_DebuggerTag("Resize surface to %ix%i (id %i)", w, h, id);
    Result_Flag(result, true);
  }
}

KV_BUILTIN(F_surface_free) {
  const int32_t id = ArgToInt32(args, 0);
  Surface_DebuggerTag("Free surface (id %i)", id);
  Surface_Free(id, false);
}
KV_BUILTIN(F_surface_exists) { Result_Flag(result, Surface_Exists(ArgToInt32(args, 0))); }
KV_BUILTIN(F_surface_get_width) { Result_Real(result, Surface_GetWidth(ArgToInt32(args, 0))); }
KV_BUILTIN(F_surface_get_height) { Result_Real(result, Surface_GetHeight(ArgToInt32(args, 0))); }
KV_BUILTIN(F_surface_get_texture) {
  MakePointer(&result, reinterpret_cast<void*>(static_cast<intptr_t>(Surface_GetTexture(ArgToInt32(args, 0)))));
}
KV_BUILTIN(F_surface_set_target) { Result_Flag(result, Surface_SetTargetExt(0, ArgToInt32(args, 0))); }
KV_BUILTIN(F_surface_set_target_ext) { Result_Flag(result, Surface_SetTargetExt(ArgToInt32(args, 0), ArgToInt32(args, 1))); }
KV_BUILTIN(F_surface_reset_target) { Result_Flag(result, Surface_ResetTarget()); }
KV_BUILTIN(F_surface_depth_disable) { GR_SurfaceDepthSwitch() = !ArgToBool(args, 0); }
KV_BUILTIN(F_surface_get_depth_disable) { Result_Flag(result, !GR_SurfaceDepthSwitch()); }

// Pixels in PNG byte order (R, G, B, A) from read-back words.
void SwapToBytes(std::vector<uint32_t>* px) {
  for (uint32_t& p : *px) p = Colour_SwapRB(p);
}

void SavePart(int32_t id, const char* file, int x, int y, int w, int h) {
  DeviceTexture* t = Surface_DeviceTexture(id);
  if (!t || !file || w <= 0 || h <= 0) return;
  std::vector<uint32_t> px = GR_GetTexturePixels(t, x, y, w, h);
  if (px.size() != static_cast<size_t>(w) * h) return;
  SwapToBytes(&px);
  write_png_file(file, px.data(), w, h);
}

KV_BUILTIN(F_surface_save) {
  const int32_t id = ArgToInt32(args, 0);
  if (!Known(id)) return;
  SurfaceRecord* s = Surface_Get(id);
  SavePart(id, ArgToString(args, 1), 0, 0, s->width, s->height);
}

KV_BUILTIN(F_surface_save_part) {
  const int32_t id = ArgToInt32(args, 0);
  if (!Known(id)) return;
  SavePart(id, ArgToString(args, 1), ArgToInt32(args, 2), ArgToInt32(args, 3), ArgToInt32(args, 4), ArgToInt32(args, 5));
}

// 0xAABBGGRR of one pixel, 0 when it cannot be read.
uint32_t PixelAt(int32_t id, int x, int y) {
  DeviceTexture* t = Surface_DeviceTexture(id);
  if (!t || x < 0 || y < 0 || x >= t->width || y >= t->height) return 0;
  const std::vector<uint32_t> px = GR_GetTexturePixels(t, x, y, 1, 1);
  return px.size() == 1 ? Colour_SwapRB(px[0]) : 0;
}

KV_BUILTIN(F_surface_getpixel_ext) {
  Result_Real(result, 0);
  const int32_t id = ArgToInt32(args, 0);
  if (Known(id)) Result_Real(result, PixelAt(id, ArgToInt32(args, 1), ArgToInt32(args, 2)));
}

KV_BUILTIN(F_surface_getpixel) {
  Result_Real(result, 0);
  const int32_t id = ArgToInt32(args, 0);
  if (Known(id)) Result_Real(result, PixelAt(id, ArgToInt32(args, 1), ArgToInt32(args, 2)) & 0xFFFFFFu);
}

// Copies a rectangle of the source into the destination at (x, y), through
// the destination bound as target 0. A surface copied onto itself goes
// through memory (a blit must not read what it writes).
void Copy(int32_t dest, int x, int y, int32_t source, int sx, int sy, int w, int h) {
  Surface_SetTargetExt(0, dest);
  RenderStates().PushState();
  DeviceTexture* d = Surface_DeviceTexture(dest);
  DeviceTexture* s = Surface_DeviceTexture(source);
  if (d && s && d == s) {
    if (sx < 0) w += sx, x -= sx, sx = 0;
    if (sy < 0) h += sy, y -= sy, sy = 0;
    if (x < 0) w += x, sx -= x, x = 0;
    if (y < 0) h += y, sy -= y, y = 0;
    w = std::min({w, d->width - x, s->width - sx});
    h = std::min({h, d->height - y, s->height - sy});
    if (w > 0 && h > 0) {
      const std::vector<uint32_t> px = GR_GetTexturePixels(s, sx, sy, w, h);
      if (px.size() == static_cast<size_t>(w) * h) GR_SetTexturePixels(px.data(), d, x, y, w, h);
    }
  } else if (d && s) {
    GR_CopyTextureRect(d, x, y, s, sx, sy, w, h);
  }
  RenderStates().PopState();
  Surface_ResetTarget();
}

KV_BUILTIN(F_surface_copy) {
  const int32_t dest = ArgToInt32(args, 0), source = ArgToInt32(args, 3);
  if (!Known(dest) || !Known(source)) return;
  SurfaceRecord* s = Surface_Get(source);
  Copy(dest, ArgToInt32(args, 1), ArgToInt32(args, 2), source, 0, 0, s->width, s->height);
}

KV_BUILTIN(F_surface_copy_part) {
  const int32_t dest = ArgToInt32(args, 0), source = ArgToInt32(args, 3);
  if (!Known(dest) || !Known(source)) return;
  Copy(dest, ArgToInt32(args, 1), ArgToInt32(args, 2), source, ArgToInt32(args, 4), ArgToInt32(args, 5), ArgToInt32(args, 6), ArgToInt32(args, 7));
}

}  // namespace

void RegisterSurfaceBuiltins() {
  static const BuiltinRow kSurfaceBuiltins[] = {
      {"surface_create", F_surface_create, 2, 1},
      {"surface_create_special", F_surface_create_special, 3, 1},
      {"surface_create_ext", F_surface_create_ext, 3, 1},
      {"surface_resize", F_surface_resize, 3, 1},
      {"surface_free", F_surface_free, 1, 1},
      {"surface_exists", F_surface_exists, 1, 1},
      {"surface_get_width", F_surface_get_width, 1, 1},
      {"surface_get_height", F_surface_get_height, 1, 1},
      {"surface_get_texture", F_surface_get_texture, 1, 1},
      {"surface_set_target", F_surface_set_target, 1, 1},
      {"surface_set_target_ext", F_surface_set_target_ext, 2, 1},
      {"surface_reset_target", F_surface_reset_target, 0, 1},
      {"surface_depth_disable", F_surface_depth_disable, 1, 1},
      {"surface_get_depth_disable", F_surface_get_depth_disable, 0, 1},
      {"surface_save", F_surface_save, 2, 1},
      {"surface_save_part", F_surface_save_part, 6, 1},
      {"surface_getpixel", F_surface_getpixel, 3, 1},
      {"surface_getpixel_ext", F_surface_getpixel_ext, 3, 1},
      {"surface_copy", F_surface_copy, 4, 1},
      {"surface_copy_part", F_surface_copy_part, 8, 1},
  };
  RegisterBuiltinRows(kSurfaceBuiltins);
}

void InitSurfaceFunctions() {
  RegisterSurfaceBuiltins();
  RegisterTextureBuiltins();
  RegisterScreenBuiltins();
  RegisterBufferSurfaceBuiltins();
}

}  // namespace kv
