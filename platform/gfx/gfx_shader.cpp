#include "platform/gfx/gfx_shader.h"

#include <algorithm>
#include <cctype>

#include "platform/gfx/gl_ffp_program.h"

namespace kv::gfx {
namespace {

std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void AssignSamplerStages(std::vector<ShaderUniform>* uniforms) {
  int next = 1;
  for (ShaderUniform& u : *uniforms) {
    if (u.kind != UniformKind::Sampler) continue;
    if (u.name == kBaseTextureSampler) {
      u.stage = 0;
      continue;
    }
    if (next + u.elements <= kMaxSamplerStages) {
      u.stage = next;
      next += u.elements;
    } else {
      u.stage = -1;
    }
  }
}

int ShaderAttributeLocation(const std::string& name) {
  std::string n = Lower(name);
  if (n.rfind("in_", 0) == 0) n = n.substr(3);
  size_t digits = n.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(n[digits - 1]))) --digits;
  const std::string word = n.substr(0, digits);
  int index = 0;
  if (digits < n.size()) {
    if (n.size() - digits > 2) return -1;
    index = std::stoi(n.substr(digits));
  }
  struct Semantic {
    const char* word;
    int locations[6];  // by usage index; -1 past the last
  };
  static const Semantic kSemantics[] = {
      {"position", {kAttribPosition, -1, -1, -1, -1, -1}},
      {"normal", {kAttribNormal, -1, -1, -1, -1, -1}},
      {"colour", {kAttribColour, 5, -1, -1, -1, -1}},
      {"color", {kAttribColour, 5, -1, -1, -1, -1}},
      {"texturecoord", {kAttribTexCoord0, kAttribTexCoord1, 6, 7, 8, 9}},
      {"texcoord", {kAttribTexCoord0, kAttribTexCoord1, 6, 7, 8, 9}},
      {"blendweight", {10, -1, -1, -1, -1, -1}},
      {"blendindices", {11, -1, -1, -1, -1, -1}},
      {"tangent", {12, -1, -1, -1, -1, -1}},
      {"binormal", {13, -1, -1, -1, -1, -1}},
      {"pointsize", {14, -1, -1, -1, -1, -1}},
      {"fog", {15, -1, -1, -1, -1, -1}},
  };
  for (const Semantic& s : kSemantics)
    if (word == s.word) return index < 6 ? s.locations[index] : -1;
  return -1;
}

int PackUniformValues(const ShaderUniform& u, const double* values, int count, std::vector<double>* out) {
  out->clear();
  if (u.kind == UniformKind::Sampler) return 0;
  const int per = std::max(1, u.ValuesPerElement());
  const int elements = std::max(1, u.elements);
  const int n = std::clamp(count, 0, per * elements);
  const int written = std::max(1, (n + per - 1) / per);
  out->assign(static_cast<size_t>(written) * per, 0.0);
  for (int i = 0; i < n; ++i) (*out)[static_cast<size_t>(i)] = values[i];
  return written;
}

}  // namespace kv::gfx
