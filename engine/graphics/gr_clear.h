// Device clear, viewport, fog capabilities, frame-state reset and release.
#pragma once
#include <cstdint>

namespace kv {

// colour 0xAABBGGRR; flags 1 target, 2 depth, 4 stencil. Only inside a scene.
void GR_D3D_Clear(uint32_t colour, float depth, uint32_t ignored, uint32_t flags);
// Flushes, stores and applies the viewport.
void GR_D3D_SetViewport(int x, int y, int width, int height);
void GR_D3D_GetViewport(int* x, int* y, int* width, int* height);
// Forgets the recorded viewport (engine reset).
void GR_D3D_ForgetViewport();
void GR_D3D_ApplyViewport(int x, int y, int width, int height);
int GR_D3D_FogCaps();
void GR_D3D_ResetFrameState();
void GR_D3D_ReleaseDevice();
// Clears the bound targets at once, scene or not (device start and reset).
void GR_D3D_ClearNow(uint32_t argb, float depth, uint32_t stencil);

}  // namespace kv
