// The last step of a state change: one engine render-state or sampler-state
// id and value become one device call, enumerations translated on the way.
#pragma once
#include <cstdint>

namespace kv {

uint32_t GR_MapBlend(uint32_t value);
uint32_t GR_MapCull(uint32_t value);
uint32_t GR_MapFillMode(uint32_t value);
uint32_t GR_MapShadeMode(uint32_t value);
uint32_t GR_MapFogKind(uint32_t value);
uint32_t GR_MapCompare(uint32_t value);
uint32_t GR_MapStencilOp(uint32_t value);

// One device call per id (ids without a device state do nothing); ids 1, 13
// and 21 also record whether depth, fog and lighting are on.
void SetRenderStateById(int id, uint32_t value);
void SetSamplerStateById(int stage, int state, uint32_t value);
void GR_D3D_EnableNormalize();

struct GR_DeviceFlags {
  bool depthOn = false;
  bool fogOn = false;
  bool lightingOn = false;
};
GR_DeviceFlags& GR_DeviceStateFlags();

}  // namespace kv
