#include "engine/graphics/gr_state_mapping.h"

#include "engine/graphics/gr_device.h"

namespace kv {

using gfx::RenderState;
using gfx::SamplerState;

uint32_t GR_MapBlend(uint32_t v) { return v >= 1 && v <= 17 ? v : 1; }
uint32_t GR_MapCull(uint32_t v) { return v == 1 ? 2 : v == 2 ? 3 : 1; }
uint32_t GR_MapFillMode(uint32_t v) { return v == 1 || v == 2 ? v : 3; }
uint32_t GR_MapShadeMode(uint32_t v) { return v == 1 ? 1 : 2; }
uint32_t GR_MapFogKind(uint32_t v) { return v <= 2 ? v : 3; }
uint32_t GR_MapCompare(uint32_t v) { return v >= 1 && v <= 7 ? v : 8; }
uint32_t GR_MapStencilOp(uint32_t v) { return v >= 2 && v <= 8 ? v : 1; }

GR_DeviceFlags& GR_DeviceStateFlags() {
  static GR_DeviceFlags flags;
  return flags;
}

void SetRenderStateById(int id, uint32_t value) {
  gfx::Device* d = GR_Device();
  if (!d) return;
  RenderState state;
  uint32_t v = value;
  switch (id) {
    case 1:
      state = RenderState::ZEnable;
      GR_DeviceStateFlags().depthOn = value != 0;
      break;
    case 2: state = RenderState::FillMode, v = GR_MapFillMode(value); break;
    case 3: state = RenderState::ShadeMode, v = GR_MapShadeMode(value); break;
    case 4: state = RenderState::ZWriteEnable; break;
    case 5: state = RenderState::AlphaTestEnable; break;
    case 6: state = RenderState::SrcBlend, v = GR_MapBlend(value); break;
    case 7: state = RenderState::DestBlend, v = GR_MapBlend(value); break;
    case 8: state = RenderState::CullMode, v = GR_MapCull(value); break;
    case 9: state = RenderState::ZFunc, v = GR_MapCompare(value); break;
    case 10: state = RenderState::AlphaRef; break;
    case 11: state = RenderState::AlphaFunc, v = GR_MapCompare(value); break;
    case 12: state = RenderState::AlphaBlendEnable; break;
    case 13:
      state = RenderState::FogEnable;
      GR_DeviceStateFlags().fogOn = value != 0;
      break;
    case 15: state = RenderState::FogColor; break;
    case 16: state = RenderState::FogTableMode, v = GR_MapFogKind(value); break;
    case 17: state = RenderState::FogStart; break;
    case 18: state = RenderState::FogEnd; break;
    case 20: state = RenderState::RangeFogEnable; break;
    case 21:
      state = RenderState::Lighting;
      GR_DeviceStateFlags().lightingOn = value != 0;
      break;
    case 23: state = RenderState::FogVertexMode, v = GR_MapFogKind(value); break;
    case 24: state = RenderState::ColorWriteEnable, v = value & 0xF; break;
    case 25: state = RenderState::StencilEnable; break;
    case 26: state = RenderState::StencilFail, v = GR_MapStencilOp(value); break;
    case 27: state = RenderState::StencilZFail, v = GR_MapStencilOp(value); break;
    case 28: state = RenderState::StencilPass, v = GR_MapStencilOp(value); break;
    case 29: state = RenderState::StencilFunc, v = GR_MapCompare(value); break;
    case 30: state = RenderState::StencilRef; break;
    case 31: state = RenderState::StencilMask; break;
    case 32: state = RenderState::StencilWriteMask; break;
    default: return;
  }
  d->SetRenderState(state, v);
}

void SetSamplerStateById(int stage, int state, uint32_t value) {
  gfx::Device* d = GR_Device();
  if (!d || stage < 0 || stage > 7) return;
  switch (state) {
    case 0: d->SetSamplerState(stage, SamplerState::MagFilter, value == 1 ? gfx::kFilterLinear : gfx::kFilterPoint); break;
    case 1: d->SetSamplerState(stage, SamplerState::MinFilter, value == 1 ? gfx::kFilterLinear : gfx::kFilterPoint); break;
    case 2: d->SetSamplerState(stage, SamplerState::AddressU, value ? gfx::kAddressClamp : gfx::kAddressWrap); break;
    case 3: d->SetSamplerState(stage, SamplerState::AddressV, value ? gfx::kAddressClamp : gfx::kAddressWrap); break;
    default: break;
  }
}

void GR_D3D_EnableNormalize() {
  if (gfx::Device* d = GR_Device()) d->SetRenderState(RenderState::NormalizeNormals, 1);
}

}  // namespace kv
