#include "engine/graphics/gr_clear.h"

#include <vector>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_transform.h"
#include "engine/graphics/gr_vertex_format.h"
#include "engine/graphics/shader.h"

namespace kv {
namespace {

struct ViewportState {
  int x = 0, y = 0, width = 0, height = 0;
};
ViewportState& V() {
  static ViewportState v;
  return v;
}

uint32_t SwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFF) << 16) | ((c >> 16) & 0xFF); }

struct ClearVertex {
  float x, y, z;
  uint32_t colour;
};

void ManualClear(uint32_t argb, float depth, uint32_t flags) {
  gfx::Device* d = GR_Device();
  std::vector<gfx::Texture*> targets;
  for (int i = 0; i < GR_State().renderTargetCount && i < 4; ++i)
    if (gfx::Texture* t = d->GetRenderTarget(i)) targets.push_back(t);
  gfx::Texture* depthOwner = d->GetDepthStencil();

  Matrix44 saved[3] = {GR_D3D_GetTransform(0), GR_D3D_GetTransform(1), GR_D3D_GetTransform(2)};
  float shiftX, shiftY;
  GR_D3D_GetProjectionShift(&shiftX, &shiftY);
  CRenderStateManager& rs = RenderStates();
  rs.PushState();
  rs.SetRenderState(kRS_ZEnable, 1);
  rs.SetRenderState(kRS_ZFunc, 8);
  rs.SetRenderState(kRS_AlphaBlendEnable, 0);
  rs.SetRenderState(kRS_AlphaTestEnable, 0);
  rs.SetRenderState(kRS_Lighting, 0);
  rs.SetRenderState(kRS_CullMode, 0);
  rs.SetRenderState(kRS_ColourWriteEnable, (flags & 1) ? 15 : 0);
  rs.SetRenderState(kRS_ZWriteEnable, (flags & 2) ? 1 : 0);
  GR_D3D_SetProjectionShift(0, 0);
  Matrix44 identity;
  for (int k = 0; k < 3; ++k) GR_D3D_SetTransform(k, identity);

  bool several = targets.size() > 1;
  if (several) {
    GR_D3D_PushTargets();
    for (int i = 1; i < GR_State().renderTargetCount && i < 4; ++i) d->SetRenderTarget(i, nullptr);
  }
  for (size_t i = 0; i < targets.size(); ++i) {
    if (several) {
      d->SetRenderTarget(0, targets[i]);
      d->SetDepthStencil(i == 0 ? depthOwner : nullptr);
    }
    auto* v = static_cast<ClearVertex*>(GR_AllocVerts(5, nullptr, 16, 4));
    const float xy[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (int k = 0; k < 4; ++k) v[k] = {xy[k][0], xy[k][1], depth, argb};
    GraphicsFlush();
  }
  if (several) GR_D3D_PopTargets();

  rs.PopState();
  for (int k = 0; k < 3; ++k) GR_D3D_SetTransform(k, saved[k]);
  GR_D3D_SetProjectionShift(shiftX, shiftY);
}

}  // namespace

void GR_D3D_Clear(uint32_t colour, float depth, uint32_t, uint32_t flags) {
  gfx::Device* d = GR_Device();
  if (!d || (flags & 7) == 0 || GR_State().sceneDepth != 1) return;
  GraphicsFlush();
  uint32_t argb = SwapRedBlue(colour);
  if (GR_State().manualClears) {
    ManualClear(argb, depth, flags);
    return;
  }
  d->Clear(flags & 7, argb, 1.0f, 0);
}

void GR_D3D_ClearNow(uint32_t argb, float depth, uint32_t stencil) {
  if (gfx::Device* d = GR_Device()) d->Clear(7, argb, depth, stencil);
}

void GR_D3D_SetViewport(int x, int y, int width, int height) {
  GraphicsFlush();
  V() = {x, y, width, height};
  GR_D3D_ApplyViewport(x, y, width, height);
}

void GR_D3D_ForgetViewport() { V() = ViewportState{}; }

void GR_D3D_GetViewport(int* x, int* y, int* width, int* height) {
  *x = V().x;
  *y = V().y;
  *width = V().width;
  *height = V().height;
}

void GR_D3D_ApplyViewport(int x, int y, int width, int height) {
  if (gfx::Device* d = GR_Device()) d->SetViewport({x, y, width, height, 0.0f, 1.0f});
}

int GR_D3D_FogCaps() { return GR_GetFogMode(); }

void GR_D3D_ResetFrameState() {
  GR_State().sceneDepth = 0;
  GR_RestartFrameTimer();
}

void GR_D3D_ReleaseDevice() {
  GR_D3D_PopAllTargets();
  Shader_ReleaseDevicePrograms();
  GR_State().device.reset();
  // Records outlive the device; their device objects went with it.
  for (DeviceTexture* t = GR_TextureListHead(); t; t = t->next) t->texture = nullptr;
  VertexFormat_RecreateDeclarations();  // no device: leaves every declaration empty
  GR_State().savedWindowedWidth = GR_State().savedWindowedHeight = -1;
}

}  // namespace kv
