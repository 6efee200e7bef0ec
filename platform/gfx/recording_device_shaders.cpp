// The recording device's user programs: uniforms read from the texts'
// declarations, uploads kept per uniform.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "platform/gfx/recording_device.h"

namespace kv::gfx {
namespace {

struct RecProgram : ShaderProgram {
  ShaderProgramDesc desc;
  std::vector<ShaderUniform> uniforms;
  std::vector<std::vector<double>> values;
};

std::string StripComments(const std::string& t) {
  std::string out;
  for (size_t i = 0; i < t.size();) {
    if (t.compare(i, 2, "//") == 0) {
      i = t.find('\n', i);
      if (i == std::string::npos) break;
    } else if (t.compare(i, 2, "/*") == 0) {
      const size_t end = t.find("*/", i + 2);
      i = end == std::string::npos ? t.size() : end + 2;
      out += ' ';
    } else {
      out += t[i++];
    }
  }
  return out;
}

// Identifiers, numbers and single punctuation characters; preprocessor
// lines become a "#" token followed by their words and a "\n" token.
std::vector<std::string> Tokens(const std::string& t) {
  std::vector<std::string> out;
  bool directive = false;
  for (size_t i = 0; i < t.size();) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c == '\n') {
      if (directive) out.emplace_back("\n");
      directive = false;
      ++i;
    } else if (std::isspace(c)) {
      ++i;
    } else if (std::isalnum(c) || c == '_') {
      size_t j = i;
      while (j < t.size() && (std::isalnum(static_cast<unsigned char>(t[j])) || t[j] == '_')) ++j;
      out.push_back(t.substr(i, j - i));
      i = j;
    } else {
      if (c == '#') directive = true;
      out.emplace_back(1, static_cast<char>(c));
      ++i;
    }
  }
  return out;
}

bool TypeOf(const std::string& type, ShaderUniform* u) {
  struct T {
    const char* name;
    UniformKind kind;
    int columns, rows;
  };
  static const T kTypes[] = {
      {"float", UniformKind::Float, 1, 1}, {"vec2", UniformKind::Float, 2, 1}, {"vec3", UniformKind::Float, 3, 1},
      {"vec4", UniformKind::Float, 4, 1},  {"int", UniformKind::Int, 1, 1},    {"ivec2", UniformKind::Int, 2, 1},
      {"ivec3", UniformKind::Int, 3, 1},   {"ivec4", UniformKind::Int, 4, 1},  {"bool", UniformKind::Bool, 1, 1},
      {"bvec2", UniformKind::Bool, 2, 1},  {"bvec3", UniformKind::Bool, 3, 1}, {"bvec4", UniformKind::Bool, 4, 1},
      {"mat2", UniformKind::Float, 2, 2},  {"mat3", UniformKind::Float, 3, 3}, {"mat4", UniformKind::Float, 4, 4},
  };
  for (const T& t : kTypes)
    if (type == t.name) {
      u->kind = t.kind;
      u->columns = t.columns;
      u->rows = t.rows;
      return true;
    }
  if (type.rfind("sampler", 0) == 0) {
    u->kind = UniformKind::Sampler;
    return true;
  }
  return false;
}

void ReadUniforms(const std::string& text, std::vector<ShaderUniform>* out) {
  const std::vector<std::string> tok = Tokens(StripComments(text));
  std::map<std::string, int> defines;
  auto number = [&](const std::string& s) -> int {
    if (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0]))) return std::atoi(s.c_str());
    auto it = defines.find(s);
    return it == defines.end() ? 1 : it->second;
  };
  for (size_t i = 0; i < tok.size(); ++i) {
    if (tok[i] == "#" && i + 3 < tok.size() && tok[i + 1] == "define" && tok[i + 3] != "\n") {
      if (std::isdigit(static_cast<unsigned char>(tok[i + 3][0]))) defines[tok[i + 2]] = std::atoi(tok[i + 3].c_str());
      continue;
    }
    if (tok[i] != "uniform") continue;
    size_t j = i + 1;
    while (j < tok.size() && (tok[j] == "lowp" || tok[j] == "mediump" || tok[j] == "highp")) ++j;
    if (j >= tok.size()) break;
    ShaderUniform shape;
    if (!TypeOf(tok[j], &shape)) continue;
    for (++j; j < tok.size();) {
      ShaderUniform u = shape;
      u.name = tok[j++];
      if (j + 2 < tok.size() && tok[j] == "[") {
        u.elements = std::max(1, number(tok[j + 1]));
        j += 3;
      }
      bool known = false;
      for (const ShaderUniform& e : *out) known = known || e.name == u.name;
      if (!known) out->push_back(u);
      if (j >= tok.size() || tok[j] != ",") break;
      ++j;
    }
    i = j;
  }
}

bool ErrorMarker(const std::string& text, std::string* log) {
  const size_t at = text.find("#error");
  if (at == std::string::npos) return false;
  const size_t end = text.find('\n', at);
  *log = "error: " + text.substr(at + 6, end == std::string::npos ? std::string::npos : end - at - 6);
  return true;
}

RecProgram* P(ShaderProgram* p) { return static_cast<RecProgram*>(p); }
const RecProgram* P(const ShaderProgram* p) { return static_cast<const RecProgram*>(p); }

}  // namespace

ShaderProgram* RecordingDevice::CreateShaderProgram(const ShaderProgramDesc& desc, ShaderError* error) {
  Log("CreateShaderProgram");
  std::string log;
  const int failed = desc.vertex.empty() || ErrorMarker(desc.vertex, &log) ? kShaderStageVertex
                     : desc.fragment.empty() || ErrorMarker(desc.fragment, &log) ? kShaderStageFragment
                                                                                  : -1;
  if (failed >= 0) {
    if (error) *error = {log.empty() ? "empty shader text" : log, failed};
    return nullptr;
  }
  auto* p = new RecProgram;
  p->desc = desc;
  ReadUniforms(desc.vertex, &p->uniforms);
  ReadUniforms(desc.fragment, &p->uniforms);
  AssignSamplerStages(&p->uniforms);
  for (const ShaderUniform& u : p->uniforms)
    p->values.emplace_back(static_cast<size_t>(u.elements * u.ValuesPerElement()), 0.0);
  programs_.insert(p);
  return p;
}

void RecordingDevice::ReleaseShaderProgram(ShaderProgram* p) {
  Log("ReleaseShaderProgram");
  if (!programs_.erase(p)) return;
  if (program_ == p) program_ = nullptr;
  delete p;
}

std::vector<ShaderUniform> RecordingDevice::GetShaderUniforms(const ShaderProgram* p) const {
  for (ShaderProgram* q : programs_)
    if (q == p) return P(p)->uniforms;
  return {};
}

void RecordingDevice::SetShaderProgram(ShaderProgram* p) {
  Log("SetShaderProgram", p ? 1 : 0);
  program_ = programs_.count(p) ? p : nullptr;
}

bool RecordingDevice::SetShaderUniform(int index, const double* values, int count) {
  Log("SetShaderUniform", index, count);
  RecProgram* p = P(program_);
  if (!p || index < 0 || index >= static_cast<int>(p->uniforms.size())) return false;
  std::vector<double> packed;
  if (PackUniformValues(p->uniforms[static_cast<size_t>(index)], values, count, &packed) == 0) return false;
  std::vector<double>& held = p->values[static_cast<size_t>(index)];
  std::copy(packed.begin(), packed.end(), held.begin());
  return true;
}

std::vector<double> RecordingDevice::UniformValues(const ShaderProgram* p, int index) const {
  for (ShaderProgram* q : programs_)
    if (q == p && index >= 0 && index < static_cast<int>(P(p)->values.size()))
      return P(p)->values[static_cast<size_t>(index)];
  return {};
}

const ShaderProgramDesc* RecordingDevice::ProgramDesc(const ShaderProgram* p) const {
  for (ShaderProgram* q : programs_)
    if (q == p) return &P(p)->desc;
  return nullptr;
}

}  // namespace kv::gfx
