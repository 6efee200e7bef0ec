#include "engine/graphics/gr_render_state.h"

#include <cstring>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_state_mapping.h"
#include "engine/graphics/gr_texture.h"

namespace kv {
namespace {

uint32_t FloatBits(float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  return v;
}

const uint32_t kRenderDefaults[kRenderStateCount] = {
    0,  // 0
    0,  // 1 z enable
    3,  // 2 fill solid
    2,  // 3 Gouraud
    1,  // 4 z write
    0,  // 5 alpha test
    5,  // 6 source alpha
    6,  // 7 inverse source alpha
    0,  // 8 cull none
    4,  // 9 less or equal
    0,  // 10 alpha ref
    5,  // 11 greater
    1,  // 12 alpha blend
    0,  // 13 fog
    0,  // 14
    0,  // 15 fog colour
    1,  // 16 fog table mode
    0,  // 17 fog start 0.0
    0x3F800000u,  // 18 fog end 1.0
    0,  // 19
    0,  // 20 range fog
    0,  // 21 lighting
    0,  // 22
    3,  // 23 fog vertex mode linear
    0xF,  // 24 colour write
    0,  // 25 stencil
    1, 1, 1,  // 26..28 keep
    8,  // 29 always
    0,  // 30 ref
    0xFFFFFFFFu, 0xFFFFFFFFu,  // 31, 32 masks
    0,  // 33
    5,  // 34
    6,  // 35
};

const uint32_t kSamplerDefaults[kSamplerStatesPerStage] = {1, 1, 0, 0, 1, 0, 0x41800000u, 0, 16, 2};

// Fog colour already in 0xAARRGGBB.
void SetFogArgb(bool enable, uint32_t argb, int start, int end) {
  GR_RenderGlobals& g = GR_RenderGlobalState();
  CRenderStateManager& rs = RenderStates();
  g.fogStart = static_cast<float>(static_cast<int16_t>(start));
  g.fogEnd = static_cast<float>(static_cast<int16_t>(end));
  g.fogColour = argb;
  g.fogEnable = enable;
  for (;;) {
    if (!g.fogEnable) {
      rs.SetRenderState(kRS_FogEnable, 0);
      return;
    }
    rs.SetRenderState(kRS_FogEnable, 1);
    int mode = GR_GetFogMode();
    if (mode == 1) {
      rs.SetRenderState(kRS_FogTableMode, 3);
    } else if (mode == 2) {
      rs.SetRenderState(kRS_FogVertexMode, 3);
      rs.SetRenderState(kRS_RangeFogEnable, 1);
    } else {
      g.fogEnable = false;
      continue;
    }
    break;
  }
  rs.SetRenderState(kRS_FogColour, g.fogColour);
  GR_SetFogRange();
}

}  // namespace

CRenderStateManager& RenderStates() {
  static CRenderStateManager manager;
  return manager;
}

GR_RenderGlobals& GR_RenderGlobalState() {
  static GR_RenderGlobals globals;
  return globals;
}

void CRenderStateManager::Assign(int id, uint32_t value) {
  if (value == appliedRender_[id]) renderDirty_ &= ~(uint64_t{1} << id);
  else renderDirty_ |= uint64_t{1} << id;
  currentRender_[id] = value;
}

void CRenderStateManager::AssignSampler(int index, uint32_t value) {
  SetSamplerBit(index, value != appliedSampler_[index]);
  currentSampler_[index] = value;
}

void CRenderStateManager::SetRenderState(int id, uint32_t value) {
  if (id < 0 || id >= kRenderStateCount) return;
  if (currentRender_[id] == value) return;
  Assign(id, value);
  Recompute();
}

void CRenderStateManager::SetSamplerState(int stage, int state, uint32_t value) {
  if (stage < 0 || stage >= kSamplerStages || state < 0 || state >= kSamplerStatesPerStage) return;
  int index = stage * kSamplerStatesPerStage + state;
  if (currentSampler_[index] == value) return;
  AssignSampler(index, value);
  Recompute();
}

uint32_t CRenderStateManager::GetRenderState(int id) const {
  return id >= 0 && id < kRenderStateCount ? currentRender_[id] : 0;
}

uint32_t CRenderStateManager::GetSamplerState(int stage, int state) const {
  if (stage < 0 || stage >= kSamplerStages || state < 0 || state >= kSamplerStatesPerStage) return 0;
  return currentSampler_[stage * kSamplerStatesPerStage + state];
}

void CRenderStateManager::Flush() {
  if (renderDirty_) {
    for (int id = 0; id < kRenderStateCount; ++id) {
      if (!((renderDirty_ >> id) & 1)) continue;
      SetRenderStateById(id, currentRender_[id]);
      appliedRender_[id] = currentRender_[id];
    }
    renderDirty_ = 0;
  }
  if (samplerDirty_[0] || samplerDirty_[1]) {
    for (int i = 0; i < kSamplerStateCount; ++i) {
      if (!SamplerBit(i)) continue;
      SetSamplerStateById(i / kSamplerStatesPerStage, i % kSamplerStatesPerStage, currentSampler_[i]);
      appliedSampler_[i] = currentSampler_[i];
    }
    samplerDirty_[0] = samplerDirty_[1] = 0;
  }
  anyDirty_ = false;
}

void CRenderStateManager::ForceFlush() {
  renderDirty_ = (uint64_t{1} << kRenderStateCount) - 1;
  for (int i = 0; i < kSamplerStatesPerStage; ++i) SetSamplerBit(i, true);
  Recompute();
  Flush();
}

void CRenderStateManager::PushState() {
  if (stackCount_ >= kStateStackDepth) {
    GR_Log("GPU state stack has run out of space\n");
    return;
  }
  SavedStates& e = stack_[stackCount_++];
  std::memcpy(e.render, currentRender_, sizeof e.render);
  std::memcpy(e.sampler, currentSampler_, sizeof e.sampler);
}

void CRenderStateManager::PopState() {
  // Below the bottom the first entry comes back: the state the first push
  // saved (the defaults when nothing was ever pushed since the reset).
  if (stackCount_ > 0) --stackCount_;
  else GR_Log("Attempting to drop below bottom of GPU state stack\n");
  const SavedStates& e = stack_[stackCount_];
  for (int id = 0; id < kRenderStateCount; ++id)
    if (e.render[id] != currentRender_[id]) Assign(id, e.render[id]);
  for (int i = 0; i < kSamplerStateCount; ++i)
    if (e.sampler[i] != currentSampler_[i]) AssignSampler(i, e.sampler[i]);
  Recompute();
}

void CRenderStateManager::ResetToDefaults() {
  std::memcpy(appliedRender_, kRenderDefaults, sizeof appliedRender_);
  std::memcpy(currentRender_, kRenderDefaults, sizeof currentRender_);
  for (int s = 0; s < kSamplerStages; ++s)
    for (int i = 0; i < kSamplerStatesPerStage; ++i)
      appliedSampler_[s * kSamplerStatesPerStage + i] = currentSampler_[s * kSamplerStatesPerStage + i] =
          kSamplerDefaults[i];
  renderDirty_ = (uint64_t{1} << kRenderStateCount) - 1;
  samplerDirty_[0] = ~uint64_t{0};
  samplerDirty_[1] = (uint64_t{1} << (kSamplerStateCount - 64)) - 1;
  anyDirty_ = true;
  stackCount_ = 0;
  // Until a push writes it, the first entry holds the defaults, so a pop
  // below the bottom never restores zeroed states (colour writes off ...).
  std::memcpy(stack_[0].render, currentRender_, sizeof stack_[0].render);
  std::memcpy(stack_[0].sampler, currentSampler_, sizeof stack_[0].sampler);
  GR_RenderGlobals& g = GR_RenderGlobalState();
  g.fogEnable = false;
  g.fogColour = 0;
  g.fogStart = 0.0f;
  g.fogEnd = 1.0f;
  g.depthTestRequest = true;
  g.perspectiveRequest = true;
  for (int s = 0; s < kSamplerStages; ++s) {
    g.stageInterpolation[s] = true;
    g.stageRepeat[s] = false;
  }
}

int CRenderStateManager::WriteRenderStates(uint8_t* out) const {
  for (int id = 1; id < kRenderStateCount; ++id) std::memcpy(out + (id - 1) * 4, &currentRender_[id], 4);
  return kRenderStateCount - 1;
}

void GR_SetBlendFactors(uint32_t source, uint32_t destination) {
  CRenderStateManager& rs = RenderStates();
  rs.SetRenderState(kRS_SrcBlend, source);
  rs.SetRenderState(kRS_SrcBlendAlpha, source);
  rs.SetRenderState(kRS_DestBlend, destination);
  rs.SetRenderState(kRS_DestBlendAlpha, destination);
}

void GR_SetBlendMode(int mode) {
  switch (mode) {
    case 1: GR_SetBlendFactors(5, 2); break;
    case 2: GR_SetBlendFactors(5, 4); break;
    case 3: GR_SetBlendFactors(1, 4); break;
    default: GR_SetBlendFactors(5, 6); break;
  }
}

void GR_SetColourWrite(bool r, bool g, bool b, bool a) {
  RenderStates().SetRenderState(kRS_ColourWriteEnable, (r ? 1 : 0) | (g ? 2 : 0) | (b ? 4 : 0) | (a ? 8 : 0));
}

void GR_SetCulling(bool on) { RenderStates().SetRenderState(kRS_CullMode, on ? 2 : 0); }

void GR_SetZTest(bool on) {
  GR_RenderGlobals& g = GR_RenderGlobalState();
  g.depthTestRequest = on;
  RenderStates().SetRenderState(kRS_ZEnable, g.mode3D && on ? 1 : 0);
}

void GR_SetZWrite(bool on) { RenderStates().SetRenderState(kRS_ZWriteEnable, on ? 1 : 0); }
void GR_SetLighting(bool on) { RenderStates().SetRenderState(kRS_Lighting, on ? 1 : 0); }
void GR_SetShading(bool smooth) { RenderStates().SetRenderState(kRS_ShadeMode, smooth ? 2 : 1); }

void GR_SetAlphaTest(bool on) {
  if (!GR_Device()) return;
  RenderStates().SetRenderState(kRS_AlphaTestEnable, on ? 1 : 0);
}
bool GR_GetAlphaTest() { return RenderStates().GetRenderState(kRS_AlphaTestEnable) != 0; }
void GR_SetAlphaRef(uint32_t value) { RenderStates().SetRenderState(kRS_AlphaRef, value); }
uint32_t GR_GetAlphaRef() { return RenderStates().GetRenderState(kRS_AlphaRef); }

int GR_GetFogMode() {
  const gfx::DeviceCaps& caps = GR_Device() ? GR_Device()->Caps() : GR_State().caps;
  return caps.tableFog ? 1 : caps.vertexFog ? 2 : 0;
}

void GR_SetFog(bool enable, uint32_t colour, double start, double end) {
  uint32_t argb = 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  // Truncation toward zero, then the low 16 bits.
  auto to16 = [](double v) { return static_cast<int>(static_cast<int64_t>(v)); };
  SetFogArgb(enable, argb, to16(start), to16(end));
}

void GR_SetFogRange() {
  GR_RenderGlobals& g = GR_RenderGlobalState();
  float start = g.fogStart, end = g.fogEnd;
  if (g.orthographicFog) {
    float range = g.fogFar - g.fogNear;
    start = (start - g.fogNear) / range;
    end = (end - g.fogNear) / range;
  }
  RenderStates().SetRenderState(kRS_FogStart, FloatBits(start));
  RenderStates().SetRenderState(kRS_FogEnd, FloatBits(end));
}

void GR_SetTextureInterpolation(bool on) {
  for (int s = 0; s < kSamplerStages; ++s) GR_SetStageInterpolation(s, on);
}
bool GR_GetTextureInterpolation() { return GR_RenderGlobalState().stageInterpolation[0]; }

void GR_SetStageInterpolation(int stage, bool on) {
  if (stage < 0 || stage >= kSamplerStages) return;
  GR_RenderGlobalState().stageInterpolation[stage] = on;
  RenderStates().SetSamplerState(stage, 0, on ? 1 : 0);
  RenderStates().SetSamplerState(stage, 1, on ? 1 : 0);
}

void GR_SetTextureRepeat(bool on) {
  for (int s = 0; s < kSamplerStages; ++s) GR_SetStageRepeat(s, on);
}
bool GR_GetTextureRepeat() { return GR_RenderGlobalState().stageRepeat[0]; }

void GR_SetStageRepeat(int stage, bool on) {
  if (stage < 0 || stage >= kSamplerStages) return;
  GR_RenderGlobalState().stageRepeat[stage] = on;
  RenderStates().SetSamplerState(stage, 2, on ? 0 : 1);
  RenderStates().SetSamplerState(stage, 3, on ? 0 : 1);
}

void GR_SetTextureBlend(bool on) {
  GraphicsFlush();
  GR_D3D_SetTextureStageMode(on);
}

void GR_ApplyDeviceDefaults() {
  gfx::Device* d = GR_Device();
  if (!d) return;
  GR_RenderGlobals& g = GR_RenderGlobalState();
  GR_BaseTextureStage() = 0;
  GR_D3D_EnableNormalize();
  RenderStates().SetRenderState(kRS_AlphaBlendEnable, 1);
  RenderStates().SetRenderState(kRS_ZEnable, g.mode3D && g.depthTestRequest ? 1 : 0);
  SetFogArgb(g.fogEnable, g.fogColour, static_cast<int>(g.fogStart), static_cast<int>(g.fogEnd));
  GR_D3D_SetTexture(GR_BaseTextureStage(), nullptr);
  GR_SetTextureInterpolation(GR_State().textureInterpolation);
  GraphicsFlush();
  GR_D3D_SetTextureStageMode(true);
  GR_SetTextureRepeat(g.stageRepeat[0]);
  RenderStates().ForceFlush();
}

}  // namespace kv
