// The render-state cache: every engine render state (ids 0..35) and sampler
// state (8 stages x 10) with the value the device has and the value wanted,
// dirty bits where they differ, and a 32-deep stack of saved state sets.
// Wrappers turn engine-level requests (blend modes, fog, filtering) into
// state ids.
#pragma once
#include <cstdint>

namespace kv {

constexpr int kRenderStateCount = 36;
constexpr int kSamplerStages = 8;
constexpr int kSamplerStatesPerStage = 10;
constexpr int kSamplerStateCount = kSamplerStages * kSamplerStatesPerStage;
constexpr int kStateStackDepth = 32;

// Engine render-state ids.
enum : int {
  kRS_ZEnable = 1,
  kRS_FillMode = 2,
  kRS_ShadeMode = 3,
  kRS_ZWriteEnable = 4,
  kRS_AlphaTestEnable = 5,
  kRS_SrcBlend = 6,
  kRS_DestBlend = 7,
  kRS_CullMode = 8,
  kRS_ZFunc = 9,
  kRS_AlphaRef = 10,
  kRS_AlphaFunc = 11,
  kRS_AlphaBlendEnable = 12,
  kRS_FogEnable = 13,
  kRS_FogColour = 15,
  kRS_FogTableMode = 16,
  kRS_FogStart = 17,
  kRS_FogEnd = 18,
  kRS_RangeFogEnable = 20,
  kRS_Lighting = 21,
  kRS_FogVertexMode = 23,
  kRS_ColourWriteEnable = 24,
  kRS_StencilEnable = 25,
  kRS_StencilFail = 26,
  kRS_StencilZFail = 27,
  kRS_StencilPass = 28,
  kRS_StencilFunc = 29,
  kRS_StencilRef = 30,
  kRS_StencilMask = 31,
  kRS_StencilWriteMask = 32,
  kRS_SepAlphaEnable = 33,
  kRS_SrcBlendAlpha = 34,
  kRS_DestBlendAlpha = 35,
};

// Sampler-state ids within a stage.
enum : int {
  kSS_MagFilter = 0,
  kSS_MinFilter = 1,
  kSS_AddressU = 2,
  kSS_AddressV = 3,
  kSS_MipFilter = 4,
  kSS_MinMip = 5,
  kSS_MaxMip = 6,
  kSS_MipBias = 7,
  kSS_MaxAniso = 8,
  kSS_MipEnable = 9,
};

class CRenderStateManager {
 public:
  CRenderStateManager() { ResetToDefaults(); }

  void SetRenderState(int id, uint32_t value);
  void SetSamplerState(int stage, int state, uint32_t value);
  uint32_t GetRenderState(int id) const;
  uint32_t GetSamplerState(int stage, int state) const;
  void Flush();
  void ForceFlush();
  void PushState();
  void PopState();
  void ResetToDefaults();
  // Writes the current values of ids 1..35 (4 bytes each) and returns 35.
  int WriteRenderStates(uint8_t* out) const;

  bool AnyDirty() const { return anyDirty_; }
  int StackCount() const { return stackCount_; }

 private:
  void Recompute() { anyDirty_ = renderDirty_ != 0 || samplerDirty_[0] != 0 || samplerDirty_[1] != 0; }
  bool SamplerBit(int i) const { return (samplerDirty_[i >> 6] >> (i & 63)) & 1; }
  void SetSamplerBit(int i, bool on) {
    uint64_t bit = uint64_t{1} << (i & 63);
    if (on) samplerDirty_[i >> 6] |= bit;
    else samplerDirty_[i >> 6] &= ~bit;
  }
  void Assign(int id, uint32_t value);
  void AssignSampler(int index, uint32_t value);

  uint64_t renderDirty_ = 0;
  uint64_t samplerDirty_[2] = {0, 0};
  uint32_t appliedRender_[kRenderStateCount] = {};
  uint32_t appliedSampler_[kSamplerStateCount] = {};
  uint32_t currentRender_[kRenderStateCount] = {};
  uint32_t currentSampler_[kSamplerStateCount] = {};
  bool anyDirty_ = false;
  struct SavedStates {
    uint32_t render[kRenderStateCount];
    uint32_t sampler[kSamplerStateCount];
  };
  SavedStates stack_[kStateStackDepth] = {};
  int stackCount_ = 0;
};

// The one cache.
CRenderStateManager& RenderStates();

// Globals kept beside the cache.
struct GR_RenderGlobals {
  bool stageInterpolation[kSamplerStages] = {};
  bool stageRepeat[kSamplerStages] = {};
  bool depthTestRequest = true;
  bool perspectiveRequest = true;
  bool mode3D = false;
  bool fogEnable = false;
  uint32_t fogColour = 0;  // 0xAARRGGBB
  float fogStart = 0.0f, fogEnd = 1.0f;
  bool orthographicFog = false;
  float fogNear = 1.0f, fogFar = 32000.0f;
};
GR_RenderGlobals& GR_RenderGlobalState();

void GR_SetBlendFactors(uint32_t source, uint32_t destination);
void GR_SetBlendMode(int mode);
void GR_SetColourWrite(bool red, bool green, bool blue, bool alpha);
void GR_SetCulling(bool on);
void GR_SetZTest(bool on);
void GR_SetZWrite(bool on);
void GR_SetLighting(bool on);
void GR_SetShading(bool smooth);
void GR_SetAlphaTest(bool on);
bool GR_GetAlphaTest();
void GR_SetAlphaRef(uint32_t value);
uint32_t GR_GetAlphaRef();
// Fog: colour is a script colour 0xBBGGRR; start and end are taken as
// 16-bit signed integers.
void GR_SetFog(bool enable, uint32_t colour, double start, double end);
void GR_SetFogRange();
void GR_SetTextureInterpolation(bool on);
bool GR_GetTextureInterpolation();
void GR_SetStageInterpolation(int stage, bool on);
void GR_SetTextureRepeat(bool on);
bool GR_GetTextureRepeat();
void GR_SetStageRepeat(int stage, bool on);
void GR_SetTextureBlend(bool on);
void GR_ApplyDeviceDefaults();
// 1 table fog, 2 vertex fog, 0 none.
int GR_GetFogMode();

}  // namespace kv
