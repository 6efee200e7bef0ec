// The shader_* and texture-stage built-ins.
#include <algorithm>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/matrix.h"
#include "engine/graphics/matrix_array.h"
#include "engine/graphics/shader.h"

namespace kv {
namespace {

// The shader argument of the uniform and sampler look-ups.
ShaderEntry* ShaderArg(RValue* a) {
  ShaderEntry* e = Shader_Get(ArgToInt32(a, 0));
  if (!e) GR_ShowError("Illegal shader handle");
  return e;
}

KV_BUILTIN(F_shader_set) { Shader_Set(ArgToInt32(args, 0)); }

KV_BUILTIN(F_shader_get_name) {
  const int index = ArgToInt32(args, 0);
  ShaderEntry* e = Shader_Get(index);
  if (!e) {
    GR_RuntimeError("Illegal shader index %d", index);
    return;
  }
  Result_String(result, e->name.c_str());
}

KV_BUILTIN(F_shader_reset) { Shader_Reset(); }

KV_BUILTIN(F_shader_current) {
  ShaderEntry* e = Shader_Wanted();
  Result_Real(result, e ? e->index : -1);
}

KV_BUILTIN(F_shader_get_uniform) {
  Result_Real(result, -1);
  ShaderEntry* e = ShaderArg(args);
  if (e) Result_Real(result, Shader_GetUniformHandle(e, ArgToString(args, 1)));
}

KV_BUILTIN(F_shader_get_sampler_index) {
  Result_Real(result, -1);
  ShaderEntry* e = ShaderArg(args);
  if (e) Result_Real(result, Shader_GetSamplerIndex(e, ArgToString(args, 1)));
}

// Handle, then up to four values (integers truncated for the _i form).
void SetScalars(int argc, RValue* a, bool integer) {
  const int handle = ArgToInt32(a, 0);
  const int count = std::clamp(argc - 1, 0, 4);
  double v[4];
  for (int i = 0; i < count; ++i) v[i] = integer ? ArgToInt32(a, i + 1) : ArgToFloat(a, i + 1);
  Shader_SetUniform(handle, v, count);
}

KV_BUILTIN(F_shader_set_uniform_i) { SetScalars(argc, args, true); }
KV_BUILTIN(F_shader_set_uniform_f) { SetScalars(argc, args, false); }

// Handle, array: every element converted and uploaded.
void SetArray(RValue* a, bool integer) {
  const int handle = ArgToInt32(a, 0);
  const int n = Array_Length(&a[1]);
  if (n < 0) {
    GR_ShowError("Illegal argument type");
    return;
  }
  if (n == 0) {
    GR_ShowError("Illegal array count");
    return;
  }
  std::vector<double> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double x = Array_RealAt(&a[1], i);
    v[static_cast<size_t>(i)] = integer ? TruncateToInt32(x) : static_cast<float>(x);
  }
  Shader_SetUniform(handle, v.data(), n);
}

KV_BUILTIN(F_shader_set_uniform_i_array) { SetArray(args, true); }
KV_BUILTIN(F_shader_set_uniform_f_array) { SetArray(args, false); }

KV_BUILTIN(F_shader_set_uniform_matrix) {
  const int handle = ArgToInt32(args, 0);
  double v[16];
  for (int i = 0; i < 16; ++i) v[i] = GR_MatrixSlot(kMatrixWorld).m[i];
  Shader_SetUniform(handle, v, 16);
}

KV_BUILTIN(F_shader_set_uniform_matrix_array) {
  const int handle = ArgToInt32(args, 0);
  const int n = Array_Length(&args[1]);
  if (n < 0) {
    GR_ShowError("Illegal argument type");
    return;
  }
  if (n < 16) {
    GR_ShowError("Illegal array count");
    return;
  }
  const int count = n / 16 * 16;
  std::vector<double> v(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) v[static_cast<size_t>(i)] = static_cast<float>(Array_RealAt(&args[1], i));
  Shader_SetUniform(handle, v.data(), count);
}

KV_BUILTIN(F_shader_is_compiled) {
  Result_Real(result, 0);
  ShaderEntry* e = ShaderArg(args);
  if (e) Result_Flag(result, Shader_EnsureCompiled(e));
}

KV_BUILTIN(F_shaders_are_supported) { Result_Flag(result, GR_ShadersSupported()); }

// The device texture a script texture value names (null: none).
DeviceTexture* TextureOf(int64_t value, bool* valid) {
  const TextureArg t = GR_ResolveTextureArg(value);
  *valid = true;
  switch (t.kind) {
    case TextureArgKind::Index: return GR_Texture_GetDeviceTexture(t.index);
    case TextureArgKind::Entry: {
      DeviceTexture* d = GR_Texture_GetDeviceTexture(GR_PageEntry_Texture(t.entry));
      *valid = d != nullptr;
      return d;
    }
    default: return nullptr;
  }
}

KV_BUILTIN(F_texture_set_stage) {
  const int stage = ArgToInt32(args, 0);
  const int64_t value = ArgToIntOrPointer(args, 1);
  GraphicsFlush();
  bool valid = false;
  DeviceTexture* t = TextureOf(value, &valid);
  if (valid && stage >= 0 && stage < gfx::kMaxSamplerStages) GR_D3D_SetTexture(stage, t);
}

void TexelSize(RValue& r, RValue* a, bool width) {
  bool valid = false;
  DeviceTexture* t = TextureOf(ArgToIntOrPointer(a, 0), &valid);
  const int size = t ? (width ? t->width : t->height) : 0;
  Result_Real(r, size > 0 ? 1.0 / size : 1.0);
}

KV_BUILTIN(F_texture_get_texel_width) { TexelSize(result, args, true); }
KV_BUILTIN(F_texture_get_texel_height) { TexelSize(result, args, false); }

}  // namespace

void InitShaderFunctions() {
  static const BuiltinRow kShaderBuiltins[] = {
      {"shader_set", F_shader_set, 1, 1},
      {"shader_get_name", F_shader_get_name, 1, 1},
      {"shader_reset", F_shader_reset, 1, 1},
      {"shader_current", F_shader_current, 0, 1},
      {"shader_get_uniform", F_shader_get_uniform, 2, 1},
      {"shader_get_sampler_index", F_shader_get_sampler_index, 2, 1},
      {"shader_set_uniform_i", F_shader_set_uniform_i, -1, 1},
      {"shader_set_uniform_i_array", F_shader_set_uniform_i_array, 2, 1},
      {"shader_set_uniform_f", F_shader_set_uniform_f, -1, 1},
      {"shader_set_uniform_f_array", F_shader_set_uniform_f_array, 2, 1},
      {"shader_set_uniform_matrix", F_shader_set_uniform_matrix, 1, 1},
      {"shader_set_uniform_matrix_array", F_shader_set_uniform_matrix_array, 2, 1},
      {"shader_is_compiled", F_shader_is_compiled, 1, 1},
      {"shaders_are_supported", F_shaders_are_supported, 0, 1},
      {"texture_set_stage", F_texture_set_stage, 2, 1},
      {"texture_get_texel_width", F_texture_get_texel_width, 1, 1},
      {"texture_get_texel_height", F_texture_get_texel_height, 1, 1},
  };
  RegisterBuiltinRows(kShaderBuiltins);
}

}  // namespace kv
