// Whole-state snapshots of the render-state cache in a ds_map.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/value.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_map.h"
#include "engine/graphics/gpu_state_builtins.h"
#include "engine/graphics/gr_render_state.h"

namespace kv {
namespace {

const GpuStateName kRenderNames[] = {
    {"blendenable", kRS_AlphaBlendEnable, false},
    {"ztestenable", kRS_ZEnable, false},
    {"zfunc", kRS_ZFunc, false},
    {"zwriteenable", kRS_ZWriteEnable, false},
    {"fogenable", kRS_FogEnable, false},
    {"fogcolor", kRS_FogColour, false},
    {"fogstart", kRS_FogStart, true},
    {"fogend", kRS_FogEnd, true},
    {"cullmode", kRS_CullMode, false},
    {"srcblend", kRS_SrcBlend, false},
    {"destblend", kRS_DestBlend, false},
    {"srcblendalpha", kRS_SrcBlendAlpha, false},
    {"destblendalpha", kRS_DestBlendAlpha, false},
    {"sepalphaenable", 33, false},
    {"colorwriteenable", kRS_ColourWriteEnable, false},
    {"alphatestenable", kRS_AlphaTestEnable, false},
    {"alphatestref", kRS_AlphaRef, false},
    {"alphatestfunc", kRS_AlphaFunc, false},
};

// "mipmip" is the minimum mip level; scripts know the key by that spelling.
const GpuStateName kSamplerNames[] = {
    {"magfilter", 0, false}, {"minfilter", 1, false}, {"mipfilter", 4, false}, {"addressu", 2, false},
    {"addressv", 3, false},  {"mipmip", 5, true},     {"maxmip", 6, true},     {"mipbias", 7, true},
    {"maxaniso", 8, false},  {"mipenable", 9, false},
};

double ReadCached(uint32_t bits, bool isFloat) {
  if (!isFloat) return bits;
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// Float states take the value's float bits; the others its low 32 bits
// (through a 64-bit conversion, so that colours and masks above 2^31 that a
// snapshot hands out come back unchanged).
uint32_t ToCached(const RValue* value, bool isFloat) {
  const double d = ValueToReal(value);
  if (isFloat) {
    const float f = static_cast<float>(d);
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
  }
  return static_cast<uint32_t>(TruncateToInt64(d));
}

}  // namespace

const GpuStateName* GpuRenderStateNames(int* count) {
  *count = static_cast<int>(sizeof kRenderNames / sizeof kRenderNames[0]);
  return kRenderNames;
}

const GpuStateName* GpuSamplerStateNames(int* count) {
  *count = static_cast<int>(sizeof kSamplerNames / sizeof kSamplerNames[0]);
  return kSamplerNames;
}

int32_t GpuState_Snapshot() {
  DsMutexLock lock;
  const int32_t handle = DsMap_CreateFromPairs(0, nullptr);
  CDS_Map* map = DsMap_Find(handle);
  if (map == nullptr) return handle;
  const CRenderStateManager& rs = RenderStates();
  for (const GpuStateName& s : kRenderNames)
    map->AddKeyValue(s.name, ReadCached(rs.GetRenderState(s.id), s.isFloat), nullptr);
  char key[32];
  for (const GpuStateName& s : kSamplerNames) {
    for (int stage = 0; stage < kSamplerStages; ++stage) {
      std::snprintf(key, sizeof key, "%s%d", s.name, stage);
      map->AddKeyValue(key, ReadCached(rs.GetSamplerState(stage, s.id), s.isFloat), nullptr);
    }
  }
  return handle;
}

bool GpuState_Apply(int32_t mapHandle) {
  DsMutexLock lock;
  CDS_Map* map = DsMap_Find(mapHandle);
  if (map == nullptr) return false;
  CRenderStateManager& rs = RenderStates();
  for (MapEntry* e = map->FindFirst(); e != nullptr; e = map->FindNext(&e->key)) {
    if (KindOf(&e->key) != KIND_STRING) continue;
    const char* key = StringValueText(&e->key);
    if (key == nullptr) continue;
    bool matched = false;
    for (const GpuStateName& s : kRenderNames) {
      if (std::strcmp(key, s.name) != 0) continue;
      rs.SetRenderState(s.id, ToCached(&e->value, s.isFloat));
      matched = true;
      break;
    }
    if (matched) continue;
    for (const GpuStateName& s : kSamplerNames) {
      const size_t n = std::strlen(s.name);
      if (std::strncmp(key, s.name, n) != 0) continue;
      // The decimal number after the name, read as atoi does (without its
      // undefined overflow).
      const long stage = std::strtol(key + n, nullptr, 10);
      if (stage >= 0 && stage < kSamplerStages)
        rs.SetSamplerState(static_cast<int>(stage), s.id, ToCached(&e->value, s.isFloat));
      break;
    }
  }
  return true;
}

}  // namespace kv
