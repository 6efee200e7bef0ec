// Lights: eight lights, an ambient colour and the lighting switch. Every
// definition goes two ways: to the device's fixed-function lights (drawing
// without a shader) and into the arrays the shaders receive as kv_Lights_*,
// kv_AmbientColour and kv_LightingEnabled at their next commit.
#pragma once
#include <cstdint>

namespace kv {

constexpr int kLightCount = 8;

struct LightState {
  float enable[kLightCount] = {};      // 1 on, 0 off
  int kind[kLightCount] = {};          // 0 directional, 1 point
  float colour[kLightCount][4] = {};   // red, green, blue, alpha in 0..1
  float direction[kLightCount][4] = {};  // directional: the negated unit direction and 1
  float posRange[kLightCount][4] = {};   // point: x, y, z, range
  uint32_t ambient = 0xFFFFFFFFu;      // script colour 0xBBGGRR (the top byte kept)
  bool lighting = false;
};
LightState& GR_Lights();

// The light built-ins' routines. Index outside 0..7: "Light index out of
// range - must be between 0 and 7 (inclusive)" (non-fatal) and nothing
// changes (false). Colours are script colours.
void GR_Light_DefineAmbient(uint32_t colour);
bool GR_Light_DefineDirection(int index, float dx, float dy, float dz, uint32_t colour);
bool GR_Light_DefinePoint(int index, float x, float y, float z, float range, uint32_t colour);
bool GR_Light_Enable(int index, bool on);
void GR_Light_SetLighting(bool on);
// The colour a getter reports: each channel x 255 truncated, packed
// 0xAABBGGRR.
uint32_t GR_Light_PackedColour(int index);

// The device side.
void GR_D3D_SetAmbientLight(uint32_t colour);
void GR_D3D_SetDirectionalLight(int index, float dx, float dy, float dz, uint32_t colour);
void GR_D3D_SetPointLight(int index, float x, float y, float z, float range, uint32_t colour);
void GR_D3D_EnableLight(int index, bool on);

// Registration of the light built-ins: the d3d_* names (majorVersion2
// false) or the draw_* names with their getters.
void RegisterLightBuiltins(bool majorVersion2);

}  // namespace kv
