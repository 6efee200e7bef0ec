// The shader table and the compilation of its entries.
#include <memory>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/shader.h"

namespace kv {
namespace {

std::vector<std::unique_ptr<ShaderEntry>>& Table() {
  static std::vector<std::unique_ptr<ShaderEntry>> table;
  return table;
}

bool Usable(const ShaderEntry& e, int vertex, int fragment) {
  return e.present[static_cast<size_t>(vertex)] && e.present[static_cast<size_t>(fragment)] &&
         !e.sources[static_cast<size_t>(vertex)].empty() && !e.sources[static_cast<size_t>(fragment)].empty();
}

void Fail(ShaderEntry* e, int stage, const std::string& text) {
  e->state = ShaderEntry::State::Failed;
  e->errorText = text;
  e->errorStage = stage;
}

int FindExact(const ShaderEntry& e, const std::string& name) {
  for (size_t i = 0; i < e.uniforms.size(); ++i)
    if (e.uniforms[i].name == name) return static_cast<int>(i);
  return -1;
}

// The underscored name first (generated texts declare every uniform with a
// leading underscore), then the name as given.
int FindUniform(const ShaderEntry& e, const std::string& name) {
  const int underscored = FindExact(e, "_" + name);
  return underscored >= 0 ? underscored : FindExact(e, name);
}

int SamplerStage(const ShaderEntry& e, const std::string& name) {
  const int i = FindUniform(e, name);
  return i >= 0 && e.uniforms[static_cast<size_t>(i)].kind == gfx::UniformKind::Sampler
             ? e.uniforms[static_cast<size_t>(i)].stage
             : -1;
}

void FindBuiltins(ShaderEntry* e) {
  e->baseTextureStage = SamplerStage(*e, gfx::kBaseTextureSampler);
  e->matrices = FindUniform(*e, "kv_Matrices");
  e->lightsDirection = FindUniform(*e, "kv_Lights_Direction");
  e->lightsPosRange = FindUniform(*e, "kv_Lights_PosRange");
  e->lightsColour = FindUniform(*e, "kv_Lights_Colour");
  e->ambientColour = FindUniform(*e, "kv_AmbientColour");
  e->lightingEnabled = FindUniform(*e, "kv_LightingEnabled");
}

void Compile(ShaderEntry* e, gfx::Device* d) {
  gfx::ShaderProgramDesc desc;
  desc.attributes = e->attributes;
  const ShaderReplacement* replacement = nullptr;
  for (const ShaderReplacement& r : Shader_Replacements())
    if (e->name == r.name) replacement = &r;
  if (replacement) {
    desc.vertex = replacement->vertex;
    desc.fragment = replacement->fragment;
  } else if (Usable(*e, 0, 1)) {
    desc.vertex = e->sources[0];
    desc.fragment = e->sources[1];
  } else if (Usable(*e, 2, 3)) {
    desc.vertex = e->sources[2];
    desc.fragment = e->sources[3];
  } else {
    GR_Log("Invalid shader (is it marked as incompatible type for this target?) \"%s\":\n", e->name.c_str());
    Fail(e, 0, "Invalid shader");
    return;
  }
  gfx::ShaderError error;
  e->program = d->CreateShaderProgram(desc, &error);
  if (!e->program) {
    if (error.stage == gfx::kShaderStageFragment)
      GR_Log("Error in fragment shader \"%s\"\n\n %s\n", e->name.c_str(), error.text.c_str());
    else
      GR_Log("Error in vertex shader \"%s\":\n\n %s\n", e->name.c_str(), error.text.c_str());
    Fail(e, error.stage, error.text);
    return;
  }
  e->state = ShaderEntry::State::Compiled;
  e->errorText.clear();
  e->uniforms = d->GetShaderUniforms(e->program);
  FindBuiltins(e);
}

}  // namespace

bool Shader_EnsureCompiled(ShaderEntry* e) {
  if (!e || !e->exists) return false;
  if (e->state == ShaderEntry::State::Pending) {
    gfx::Device* d = GR_Device();
    if (!d) return false;
    Compile(e, d);
  }
  return e->state == ShaderEntry::State::Compiled;
}

int Shader_Add(const ShaderRecord& r) {
  auto e = std::make_unique<ShaderEntry>();
  e->index = static_cast<int>(Table().size());
  e->name = r.name;
  e->type = r.type & 0x7FFFFFFFu;
  e->sources = r.sources;
  e->present = r.present;
  e->attributes = r.attributes;
  // The archive keeps an empty record for a null offset.
  bool anySource = false;
  for (bool p : r.present) anySource = anySource || p;
  e->exists = !r.name.empty() || anySource;
  ShaderEntry* entry = e.get();
  Table().push_back(std::move(e));
  Shader_EnsureCompiled(entry);
  return entry->index;
}

void Shader_LoadArchive() {
  Shader_Clear();
  for (const ShaderRecord& r : ArchiveShaders()) Shader_Add(r);
}

void Shader_ReleaseDevicePrograms() {
  gfx::Device* d = GR_Device();
  Shader_SetWanted(nullptr);
  if (Shader_IsPending()) Shader_Commit();
  for (auto& e : Table()) {
    if (e->program && d) d->ReleaseShaderProgram(e->program);
    e->program = nullptr;
    e->uniforms.clear();
    e->state = ShaderEntry::State::Pending;
    e->errorText.clear();
  }
}

void Shader_Clear() {
  Shader_ReleaseDevicePrograms();
  Table().clear();
}

int Shader_Count() { return static_cast<int>(Table().size()); }

ShaderEntry* Shader_Get(int index) {
  if (index < 0 || index >= Shader_Count()) return nullptr;
  ShaderEntry* e = Table()[static_cast<size_t>(index)].get();
  return e->exists ? e : nullptr;
}

bool Shader_Exists(int index) { return Shader_Get(index) != nullptr; }

int Shader_Find(const char* name) {
  if (!name) return -1;
  for (const auto& e : Table())
    if (e->exists && e->name == name) return e->index;
  return -1;
}

int Shader_GetUniformHandle(ShaderEntry* e, const char* name) {
  if (!name || !Shader_EnsureCompiled(e)) return -1;
  return FindUniform(*e, name);
}

int Shader_GetSamplerIndex(ShaderEntry* e, const char* name) {
  if (!name || !Shader_EnsureCompiled(e)) return -1;
  return SamplerStage(*e, name);
}

}  // namespace kv
