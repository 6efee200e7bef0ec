// Reading back and saving the screen: screen_save, screen_save_part,
// draw_getpixel and draw_getpixel_ext. They read the current render target
// (the back buffer when no surface is bound).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_png.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/surface_internal.h"

namespace kv {
namespace {

void ClientSize(int* w, int* h) {
  const GR_DeviceState& s = GR_State();
  *w = s.clientWidth > 0 ? s.clientWidth : s.backBufferWidth;
  *h = s.clientHeight > 0 ? s.clientHeight : s.backBufferHeight;
}

// Saves a rectangle of the current target as an opaque PNG.
void SaveRect(const char* file, int x, int y, int w, int h) {
  if (!file) return;
  int limitW = 0, limitH = 0;
  ClientSize(&limitW, &limitH);
  std::vector<uint32_t> px = GR_D3D_GrabScreenRect(limitW, limitH, x, y, &w, &h);
  if (px.empty() || w <= 0 || h <= 0) return;
  for (uint32_t& p : px) p = Colour_SwapRB(p) | 0xFF000000u;
  write_png_file(file, px.data(), w, h);
}

KV_BUILTIN(F_screen_save) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Surface_AppSurfaceRect(&x0, &y0, &x1, &y1);
  SaveRect(ArgToString(args, 0), x0, y0, x1 - x0, y1 - y0);
}

KV_BUILTIN(F_screen_save_part) {
  const char* file = ArgToString(args, 0);
  int x = ArgToInt32(args, 1), y = ArgToInt32(args, 2), w = ArgToInt32(args, 3), h = ArgToInt32(args, 4);
  if (x < 0) w += x, x = 0;
  if (y < 0) h += y, y = 0;
  int cw = 0, ch = 0;
  ClientSize(&cw, &ch);
  w = std::min(w, cw - x);
  h = std::min(h, ch - y);
  if (w <= 0 || h <= 0) return;
  SaveRect(file, x, y, w, h);
}

// 0xAABBGGRR of the pixel under a room point of the current view.
uint32_t PixelUnder(float x, float y) {
  const GR_ViewAreaState& v = GR_ViewArea();
  int vx = 0, vy = 0, vw = 0, vh = 0;
  GR_D3D_GetViewport(&vx, &vy, &vw, &vh);
  if (v.width == 0 || v.height == 0) return 0;
  const double px = std::nearbyint((x - v.x) * vw / v.width + vx);
  const double py = std::nearbyint((y - v.y) * vh / v.height + vy);
  if (!(px >= 0 && py >= 0 && px < 1e9 && py < 1e9)) return 0;
  return Screen_GetPixel(static_cast<int>(px), static_cast<int>(py));
}

KV_BUILTIN(F_draw_getpixel_ext) { Result_Real(result, PixelUnder(ArgToFloat(args, 0), ArgToFloat(args, 1))); }
KV_BUILTIN(F_draw_getpixel) { Result_Real(result, PixelUnder(ArgToFloat(args, 0), ArgToFloat(args, 1)) & 0xFFFFFFu); }

}  // namespace

void RegisterScreenBuiltins() {
  static constexpr BuiltinRow kSurfaceScreenBuiltins[] = {
      {"screen_save", F_screen_save, 1, 1},
      {"screen_save_part", F_screen_save_part, 5, 1},
      {"draw_getpixel", F_draw_getpixel, 2, 1},
      {"draw_getpixel_ext", F_draw_getpixel_ext, 2, 1},
  };
  RegisterBuiltinRows(kSurfaceScreenBuiltins);
}

}  // namespace kv
