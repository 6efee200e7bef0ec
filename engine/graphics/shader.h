// The shader table: one entry per SHDR record of the archive (index =
// archive order), each compiled on the device from the GLSL texts it
// carries, its uniforms reflected, and the selection of the shader the next
// draws go through together with the built-in uniforms it receives.
//
// Compilation: a project-provided GLSL replacement for the shader's name
// wins; otherwise the GLSL ES pair (sources 0 and 1), then the GLSL pair
// (2 and 3). A record with HLSL texts only cannot be compiled by this
// renderer: it keeps the error text "Invalid shader" and shader_is_compiled
// reports 0. A compilation whose log has any text (warnings too) fails.
// Entries made while no device exists are compiled on first use.
//
// Uniform handles index the reflected uniform list of the shader; uploads
// follow the reflected type and are clamped to the declared size.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/gfx/gfx_shader.h"

namespace kv {

struct ShaderRecord;

struct ShaderEntry {
  enum class State { Pending, Compiled, Failed };
  int index = -1;
  bool exists = true;  // false for an empty slot of the archive's list
  std::string name;
  uint32_t type = 0;  // bit 31 (the extended-layout mark) cleared
  std::array<std::string, 8> sources;
  std::array<bool, 8> present{};
  std::vector<std::string> attributes;

  State state = State::Pending;
  std::string errorText;  // set when the shader failed
  int errorStage = 0;     // 0 vertex, 1 fragment
  gfx::ShaderProgram* program = nullptr;  // owned by the device
  std::vector<gfx::ShaderUniform> uniforms;

  // Handles of the built-in uniforms (-1 when the shader does not use them)
  // and the stage of the base-texture sampler (-1 when it has none).
  int baseTextureStage = -1;
  int matrices = -1, lightsDirection = -1, lightsPosRange = -1, lightsColour = -1, ambientColour = -1,
      lightingEnabled = -1;
};

// A project-provided GLSL text pair for a shader stored with HLSL texts only.
struct ShaderReplacement {
  const char* name;
  const char* vertex;
  const char* fragment;
};
// The table of replacements (empty unless the project ships some).
const std::vector<ShaderReplacement>& Shader_Replacements();

// --- the table ----------------------------------------------------------------
// Rebuilds the table from the archive's records (ArchiveShaders) and
// compiles each when a device exists.
void Shader_LoadArchive();
// Appends an entry made from a record (tests, tools); returns its index.
int Shader_Add(const ShaderRecord& record);
// Releases every device program and empties the table.
void Shader_Clear();
// The device is going away: programs are released and entries return to
// the pending state (a later device compiles them again).
void Shader_ReleaseDevicePrograms();
int Shader_Count();
ShaderEntry* Shader_Get(int index);  // null for an invalid index or an empty slot
bool Shader_Exists(int index);
int Shader_Find(const char* name);   // -1 when none
// Compiles a pending entry on the current device; true when it has a program.
bool Shader_EnsureCompiled(ShaderEntry* entry);

// Handles: the index in the entry's list of the first uniform named as
// given with a leading underscore (how generated texts declare uniforms),
// else of the first named as given; -1 for none. Samplers: the texture
// stage of the uniform found that way when it is a sampler, or -1.
int Shader_GetUniformHandle(ShaderEntry* entry, const char* name);
int Shader_GetSamplerIndex(ShaderEntry* entry, const char* name);

// --- selection ----------------------------------------------------------------
// Wanted shader (null: none); commits are deferred until the next batch or
// uniform upload.
void Shader_SetWanted(ShaderEntry* entry);
// -1 selects no shader; another invalid index shows "Illegal shader handle"
// and gives false. Commits when the selection changed.
bool Shader_Set(int index);
void Shader_Reset();
// Forgets the wanted and current shader without touching the device
// (engine reset, once the table is cleared).
void Shader_ForgetSelection();
// Binds the wanted shader (or the built-in pipeline) and uploads the
// built-in uniforms. Binding a shader that failed to compile is a fatal
// error each time; nothing of it is bound (the draws go on without one).
void Shader_Commit();
bool Shader_IsPending();
void Shader_CommitIfPending();
ShaderEntry* Shader_Wanted();
ShaderEntry* Shader_Current();  // what the device draws with (null: none)
// Uploads the five matrix slots to the current shader's kv_Matrices.
void Shader_UploadMatrices();
// Flushes, commits a pending shader and uploads values to a uniform of the
// current shader; false when refused.
bool Shader_SetUniform(int handle, const double* values, int count);

// The direct entry of shader_set_uniform_f for compiled code.
void Shader_SetUniformF(int argumentCount, const double* arguments);

// Registers the shader and texture-stage built-ins.
void InitShaderFunctions();

}  // namespace kv
