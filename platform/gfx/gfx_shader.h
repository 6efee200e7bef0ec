// User shader programs of the render device: what a program is built from,
// the uniforms it exposes (reflected after linking) and the rules every
// device follows when values are uploaded to them.
//
// Uploads follow the uniform's reflected type: float uniforms take the
// values as floats, int and bool uniforms truncate them to integers.
// Values fill the uniform element after element (a vec3[2] takes six values
// as (a, b, c), (d, e, f)); the count is clamped to the declared size, and
// the components of the last element written that the values do not reach
// are 0. At least one element is always written, so an upload of no values
// zeroes the first element.
#pragma once
#include <string>
#include <vector>

namespace kv::gfx {

// A linked program; owned by the device that made it.
struct ShaderProgram {
  virtual ~ShaderProgram() = default;
};

// The texts a program is built from. Attribute names are the vertex inputs
// in the order the shader record lists them ("in_Position", "in_Colour",
// "in_TextureCoord", ...); each name that denotes a known vertex input is
// bound to that input's location before linking.
struct ShaderProgramDesc {
  std::string vertex;
  std::string fragment;
  std::vector<std::string> attributes;
};

enum ShaderStage : int { kShaderStageVertex = 0, kShaderStageFragment = 1 };

struct ShaderError {
  std::string text;  // the compiler's or linker's log
  int stage = kShaderStageVertex;
};

enum class UniformKind : int { Float, Int, Bool, Sampler };

struct ShaderUniform {
  std::string name;  // as declared ("[0]" of arrays removed)
  UniformKind kind = UniformKind::Float;
  int columns = 1;   // components of a vector; columns of a matrix
  int rows = 1;      // rows of a matrix, else 1
  int elements = 1;  // array length, 1 for a single value
  int stage = -1;    // samplers: the texture stage it reads (-1: none left)
  int ValuesPerElement() const { return columns * rows; }
};

// The sampler that receives the texture of every batch.
constexpr const char* kBaseTextureSampler = "kv_BaseTexture";
constexpr int kMaxSamplerStages = 8;

// Gives every sampler its texture stage: the base-texture sampler stage 0,
// the others stages 1, 2, ... in list order (one per array element); a
// sampler that finds no stage left keeps -1.
void AssignSamplerStages(std::vector<ShaderUniform>* uniforms);

// The attribute location a vertex-input name stands for, or -1. The name
// may carry an "in_" prefix and a trailing usage index; the semantic word
// is compared without regard to case: Position, Normal, Colour / Color,
// TextureCoord / TexCoord, BlendWeight, BlendIndices, Tangent, Binormal,
// PointSize, Fog.
int ShaderAttributeLocation(const std::string& name);

// Lays values out for an upload to `uniform` following the rules above:
// `out` receives elements x ValuesPerElement values; returns the element
// count (0 for a sampler, which takes no uploads).
int PackUniformValues(const ShaderUniform& uniform, const double* values, int count, std::vector<double>* out);

}  // namespace kv::gfx
