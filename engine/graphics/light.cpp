#include "engine/graphics/light.h"

#include <cmath>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/matrix_array.h"

namespace kv {
namespace {

constexpr const char* kRangeMessage = "Light index out of range - must be between 0 and 7 (inclusive)";

bool CheckIndex(int index) {
  if (index >= 0 && index < kLightCount) return true;
  GR_ShowError(kRangeMessage);
  return false;
}

void StoreColour(int index, uint32_t colour) {
  const uint32_t c = colour | 0xFF000000u;
  for (int k = 0; k < 4; ++k) GR_Lights().colour[index][k] = static_cast<float>((c >> (8 * k)) & 255) / 255.0f;
}

gfx::Light DeviceLight(int type, uint32_t colour) {
  gfx::Light l;
  l.type = type;
  l.diffuse[0] = static_cast<float>(colour & 255) / 255.0f;
  l.diffuse[1] = static_cast<float>((colour >> 8) & 255) / 255.0f;
  l.diffuse[2] = static_cast<float>((colour >> 16) & 255) / 255.0f;
  l.diffuse[3] = 0;
  l.direction[0] = l.direction[1] = l.direction[2] = 0;
  l.attenuation0 = 0;
  return l;
}

}  // namespace

LightState& GR_Lights() {
  static LightState state;
  return state;
}

void GR_D3D_SetAmbientLight(uint32_t colour) {
  gfx::Device* d = GR_Device();
  if (!d) return;
  GraphicsFlush();
  // The device reads 0xAARRGGBB; the script colour has red in the low byte.
  const uint32_t swapped = (colour & 0xFF00FF00u) | ((colour & 0xFF) << 16) | ((colour >> 16) & 0xFF);
  d->SetRenderState(gfx::RenderState::Ambient, swapped);
}

void GR_D3D_SetDirectionalLight(int index, float dx, float dy, float dz, uint32_t colour) {
  gfx::Device* d = GR_Device();
  if (!d) return;
  GraphicsFlush();
  gfx::Light l = DeviceLight(3, colour);
  l.direction[0] = dx;
  l.direction[1] = dy;
  l.direction[2] = dz;
  d->SetLight(index & 7, l);
}

void GR_D3D_SetPointLight(int index, float x, float y, float z, float range, uint32_t colour) {
  gfx::Device* d = GR_Device();
  if (!d) return;
  GraphicsFlush();
  gfx::Light l = DeviceLight(1, colour);
  l.position[0] = x;
  l.position[1] = y;
  l.position[2] = z;
  l.range = range;
  l.attenuation0 = 1;
  l.attenuation1 = range > 0 ? 1.0f / range : 0.0f;
  d->SetLight(index & 7, l);
}

void GR_D3D_EnableLight(int index, bool on) {
  gfx::Device* d = GR_Device();
  if (!d) return;
  GraphicsFlush();
  d->LightEnable(index & 7, on);
}

void GR_Light_DefineAmbient(uint32_t colour) {
  GR_Lights().ambient = colour;
  GR_D3D_SetAmbientLight(colour);
}

bool GR_Light_DefineDirection(int index, float dx, float dy, float dz, uint32_t colour) {
  if (!CheckIndex(index)) return false;
  LightState& s = GR_Lights();
  const float lengthSquared = dx * dx + dy * dy + dz * dz;
  // A zero-length direction stays zero (the light then adds nothing).
  const float f = lengthSquared > 0 ? 1.0f / std::sqrt(lengthSquared) : 0.0f;
  const float x = dx * f, y = dy * f, z = dz * f;
  s.direction[index][0] = -x;
  s.direction[index][1] = -y;
  s.direction[index][2] = -z;
  s.direction[index][3] = 1.0f;
  StoreColour(index, colour);
  for (float& v : s.posRange[index]) v = 0;
  s.kind[index] = 0;
  GR_D3D_SetDirectionalLight(index, x, y, z, colour | 0xFF000000u);
  return true;
}

bool GR_Light_DefinePoint(int index, float x, float y, float z, float range, uint32_t colour) {
  if (!CheckIndex(index)) return false;
  LightState& s = GR_Lights();
  s.posRange[index][0] = x;
  s.posRange[index][1] = y;
  s.posRange[index][2] = z;
  s.posRange[index][3] = range;
  for (float& v : s.direction[index]) v = 0;
  StoreColour(index, colour);
  s.kind[index] = 1;
  GR_D3D_SetPointLight(index, x, y, z, range, colour | 0xFF000000u);
  return true;
}

bool GR_Light_Enable(int index, bool on) {
  if (!CheckIndex(index)) return false;
  GR_Lights().enable[index] = on ? 1.0f : 0.0f;
  GR_D3D_EnableLight(index, on);
  return true;
}

void GR_Light_SetLighting(bool on) {
  GR_Lights().lighting = on;
  GR_SetLighting(on);
}

uint32_t GR_Light_PackedColour(int index) {
  uint32_t packed = 0;
  for (int k = 0; k < 4; ++k) {
    const float v = GR_Lights().colour[index & 7][k] * 255.0f;
    packed |= (static_cast<uint32_t>(v) & 255u) << (8 * k);
  }
  return packed;
}

namespace {

KV_BUILTIN(F_define_ambient) { GR_Light_DefineAmbient(static_cast<uint32_t>(ArgToInt32(args, 0))); }
KV_BUILTIN(F_define_direction) {
  GR_Light_DefineDirection(ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3),
                           static_cast<uint32_t>(ArgToInt32(args, 4)));
}
KV_BUILTIN(F_define_point) {
  GR_Light_DefinePoint(ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4),
                       static_cast<uint32_t>(ArgToInt32(args, 5)));
}
KV_BUILTIN(F_enable) { GR_Light_Enable(ArgToInt32(args, 0), ArgToBool(args, 1)); }
KV_BUILTIN(F_set_lighting) { GR_Light_SetLighting(ArgToBool(args, 0)); }
KV_BUILTIN(F_get_ambient) { Result_Real(result, static_cast<double>(GR_Lights().ambient)); }
KV_BUILTIN(F_get_lighting) { Result_Flag(result, GR_Lights().lighting); }
KV_BUILTIN(F_light_get) {
  if (argc != 1) {
    GR_ShowError("draw_light_get() - wrong number of arguments - should take light index");
    return;
  }
  const int i = ArgToInt32(args, 0);
  if (i < 0 || i >= kLightCount) {
    GR_ShowError("draw_light_get() - light index out of range");
    return;
  }
  const LightState& s = GR_Lights();
  const float* v = s.kind[i] == 1 ? s.posRange[i] : s.direction[i];
  const double out[7] = {s.enable[i], static_cast<double>(s.kind[i]), v[0], v[1], v[2], v[3],
                         static_cast<double>(GR_Light_PackedColour(i))};
  Array_MakeFromReals(result, out, 7);
}

}  // namespace

void RegisterLightBuiltins(bool majorVersion2) {
  // The same routines under the older d3d_* names or the draw_* names.
  static const BuiltinRow kD3dLightBuiltins[] = {
      {"d3d_light_define_ambient", F_define_ambient, 1, 1},
      {"d3d_light_define_direction", F_define_direction, 5, 1},
      {"d3d_light_define_point", F_define_point, 6, 1},
      {"d3d_light_enable", F_enable, 2, 1},
      {"d3d_set_lighting", F_set_lighting, 1, 1},
  };
  static const BuiltinRow kDrawLightBuiltins[] = {
      {"draw_light_define_ambient", F_define_ambient, 1, 1},
      {"draw_light_define_direction", F_define_direction, 5, 1},
      {"draw_light_define_point", F_define_point, 6, 1},
      {"draw_light_enable", F_enable, 2, 1},
      {"draw_set_lighting", F_set_lighting, 1, 1},
      {"draw_light_get_ambient", F_get_ambient, 0, 1},
      {"draw_light_get", F_light_get, 1, 1},
      {"draw_get_lighting", F_get_lighting, 0, 1},
  };
  if (majorVersion2)
    RegisterBuiltinRows(kDrawLightBuiltins);
  else
    RegisterBuiltinRows(kD3dLightBuiltins);
}

}  // namespace kv
