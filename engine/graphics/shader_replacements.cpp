// GLSL texts the project provides for shaders whose archive records carry
// HLSL texts only. Each row names the shader and gives a vertex and a
// fragment text in GLSL ES ("#version 100" is assumed when missing); the
// shader then compiles from these texts instead of reporting that it cannot
// be compiled. No shader needs one yet.
#include "engine/graphics/shader.h"

namespace kv {

const std::vector<ShaderReplacement>& Shader_Replacements() {
  static const std::vector<ShaderReplacement> table = {};
  return table;
}

}  // namespace kv
