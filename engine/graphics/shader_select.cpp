// Selecting the shader the draws go through, committing it to the device
// with its built-in uniforms, and uniform uploads.
#include <algorithm>

#include "engine/core/error_report.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/light.h"
#include "engine/graphics/matrix.h"
#include "engine/graphics/shader.h"

namespace kv {
namespace {

struct Selection {
  ShaderEntry* wanted = nullptr;
  ShaderEntry* current = nullptr;
  bool pending = false;
};

Selection& Sel() {
  static Selection s;
  return s;
}

// The current shader when it is drawing with a program of its own.
ShaderEntry* Live() {
  ShaderEntry* e = Sel().current;
  return e && e->program ? e : nullptr;
}

void Upload(int handle, const double* values, int count) {
  if (handle < 0) return;
  if (gfx::Device* d = GR_Device()) d->SetShaderUniform(handle, values, count);
}

void UploadFloats(int handle, const float* values, int count) {
  double v[32];
  for (int i = 0; i < count; ++i) v[i] = values[i];
  Upload(handle, v, count);
}

// Every bind of a shader that did not compile is a fatal error naming the
// shader and the stage that failed.
void ReportFailure(const ShaderEntry* e) {
  if (e->errorText.empty()) return;
  ShowShaderError(e->name.c_str(), e->errorStage == 1, e->errorText.c_str());
}

}  // namespace

ShaderEntry* Shader_Wanted() { return Sel().wanted; }
ShaderEntry* Shader_Current() { return Sel().current; }
bool Shader_IsPending() { return Sel().pending; }

void Shader_SetWanted(ShaderEntry* entry) {
  Sel().wanted = entry;
  Sel().pending = entry != Sel().current;
}

bool Shader_Set(int index) {
  ShaderEntry* e = nullptr;
  if (index != -1) {
    e = Shader_Get(index);
    if (!e) {
      GR_ShowError("Illegal shader handle");
      return false;
    }
  }
  Shader_SetWanted(e);
  if (Sel().pending) Shader_Commit();
  return true;
}

void Shader_ForgetSelection() { Sel() = Selection{}; }

void Shader_Reset() {
  GraphicsFlush();
  Shader_SetWanted(nullptr);
  if (Sel().pending) Shader_Commit();
}

void Shader_CommitIfPending() {
  if (Sel().pending) Shader_Commit();
}

void Shader_Commit() {
  Selection& s = Sel();
  GraphicsFlush();
  s.pending = false;
  s.current = s.wanted;
  ShaderEntry* e = s.current;
  if (e && !Shader_EnsureCompiled(e)) ReportFailure(e);
  gfx::Device* d = GR_Device();
  if (d) d->SetShaderProgram(e ? e->program : nullptr);
  if (!Live() || !d) {
    GR_BaseTextureStage() = 0;
    return;
  }
  Shader_UploadMatrices();
  GR_BaseTextureStage() = std::max(0, e->baseTextureStage);
  const LightState& l = GR_Lights();
  const double ambient[4] = {(l.ambient & 255) / 255.0, ((l.ambient >> 8) & 255) / 255.0,
                             ((l.ambient >> 16) & 255) / 255.0, ((l.ambient >> 24) & 255) / 255.0};
  Upload(e->ambientColour, ambient, 4);
  UploadFloats(e->lightsDirection, &l.direction[0][0], 32);
  float colours[kLightCount][4];
  for (int i = 0; i < kLightCount; ++i)
    for (int k = 0; k < 4; ++k) colours[i][k] = l.colour[i][k] * l.enable[i];
  UploadFloats(e->lightsColour, &colours[0][0], 32);
  UploadFloats(e->lightsPosRange, &l.posRange[0][0], 32);
  const double lighting = l.lighting ? 1 : 0;
  Upload(e->lightingEnabled, &lighting, 1);
}

void Shader_UploadMatrices() {
  ShaderEntry* e = Live();
  if (!e || e->matrices < 0) return;
  double v[kMatrixSlotCount * 16];
  for (int s = 0; s < kMatrixSlotCount; ++s)
    for (int i = 0; i < 16; ++i) v[s * 16 + i] = GR_MatrixSlot(s).m[i];
  Upload(e->matrices, v, kMatrixSlotCount * 16);
}

bool Shader_SetUniform(int handle, const double* values, int count) {
  GraphicsFlush();
  Shader_CommitIfPending();
  gfx::Device* d = GR_Device();
  if (!Live() || !d) return false;
  return d->SetShaderUniform(handle, values, count);
}

void Shader_SetUniformF(int argc, const double* args) {
  if (argc < 1 || !args) return;
  const int count = std::min(argc - 1, 4);
  const double handle = args[0];
  double values[4];
  for (int i = 0; i < count; ++i) values[i] = static_cast<float>(args[i + 1]);
  Shader_SetUniform(handle >= -2147483648.0 && handle < 2147483648.0 ? static_cast<int>(handle) : -1, values, count);
}

}  // namespace kv
