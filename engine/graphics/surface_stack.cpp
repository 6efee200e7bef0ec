// The surface stack: surface_set_target and surface_reset_target.
#include <vector>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/surface_internal.h"

namespace kv {
namespace {

struct Stack {
  int32_t bound[kSurfaceTargetCount] = {-1, -1, -1, -1};
  std::vector<SurfaceStackEntry> entries;
};

Stack& St() {
  static Stack stack;
  return stack;
}

SurfaceHooks& Hooks() { return Surface_Hooks(); }

void SetViewArea(float x, float y, float w, float h, float angle) {
  if (Hooks().setViewArea) Hooks().setViewArea(x, y, w, h, angle);
  else GR_SetViewArea(x, y, w, h, angle);
}

}  // namespace

SurfaceHooks& Surface_Hooks() {
  static SurfaceHooks hooks;
  return hooks;
}

void Surface_SetHooks(const SurfaceHooks& hooks) { Hooks() = hooks; }

void Surface_AppSurfaceRect(int* x0, int* y0, int* x1, int* y1) {
  if (Hooks().appSurfaceRect) {
    Hooks().appSurfaceRect(x0, y0, x1, y1);
    return;
  }
  *x0 = *y0 = 0;
  GR_GetDisplaySize(x1, y1);
}

int Surface_StackDepth() { return static_cast<int>(St().entries.size()); }

int32_t Surface_BoundTarget(int index) {
  return index >= 0 && index < kSurfaceTargetCount ? St().bound[index] : -1;
}

void Surface_ResetStack() { St() = Stack{}; }

bool Surface_SetTargetExt(int index, int32_t id) {
  Stack& s = St();
  if (index < 0 || index >= kSurfaceTargetCount) return false;
  const bool changed = id != s.bound[index];
  if (changed) {
    if (!GR_Device()) return false;
    GraphicsFlush();
  }
  SurfaceRecord* record = Surface_Get(id);
  DeviceTexture* texture = Surface_DeviceTexture(id);
  if (!record || !texture) return false;
  if (static_cast<int>(s.entries.size()) >= kSurfaceStackEntries) return false;
  if (index > 0) {
    if (!changed) return true;
    s.bound[index] = id;
    return GR_D3D_SetRenderTarget(index, texture);
  }

  SurfaceStackEntry e;
  GR_D3D_GetViewport(&e.viewportX, &e.viewportY, &e.viewportWidth, &e.viewportHeight);
  const GR_ViewAreaState& view = GR_ViewArea();
  e.viewX = view.x;
  e.viewY = view.y;
  e.viewWidth = view.width;
  e.viewHeight = view.height;
  e.viewAngle = view.angle;
  e.appSurfaceDrawing = Surface_AppSurface().drawing;
  for (int i = 0; i < kSurfaceTargetCount; ++i) e.targets[i] = s.bound[i];
  s.entries.push_back(e);
  if (!changed) return true;
  if (!GR_D3D_PushTargets()) {
    // The entry stays, so the matching reset still balances.
    GR_ShowError("surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
    return false;
  }
  if (!GR_D3D_SetRenderTarget(0, texture)) return false;
  GR_D3D_SetViewport(0, 0, record->width, record->height);
  SetViewArea(0, 0, static_cast<float>(record->width), static_cast<float>(record->height), 0);
  s.bound[0] = id;
  GR_InvalidateCullRect();
  return true;
}

bool Surface_SetTarget(int32_t id) { return Surface_SetTargetExt(0, id); }

bool Surface_ResetTarget() {
  Stack& s = St();
  bool changed = false;
  if (!s.entries.empty()) {
    const SurfaceStackEntry& top = s.entries.back();
    for (int i = kSurfaceTargetCount - 1; i >= 0; --i) changed = changed || s.bound[i] != top.targets[i];
    if (changed) {
      if (!GR_Device()) return false;
      GraphicsFlush();
      if (!GR_D3D_PopTargets()) return false;
    }
  }
  if (s.entries.empty()) {
    s.bound[0] = -1;
    return false;
  }
  const SurfaceStackEntry e = s.entries.back();
  s.entries.pop_back();
  for (int i = kSurfaceTargetCount - 1; i >= 0; --i) s.bound[i] = e.targets[i];
  Surface_AppSurface().drawing = e.appSurfaceDrawing;
  if (Hooks().guiDrawing && Hooks().guiDrawing() && s.entries.empty()) {
    if (Hooks().applyGuiView) Hooks().applyGuiView();
  } else if (changed) {
    GR_D3D_SetViewport(e.viewportX, e.viewportY, e.viewportWidth, e.viewportHeight);
    SetViewArea(e.viewX, e.viewY, e.viewWidth, e.viewHeight, e.viewAngle);
  }
  if (changed) GR_InvalidateCullRect();
  return true;
}

}  // namespace kv
