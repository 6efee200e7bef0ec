// The OpenGL device: user shader programs.
//
// Texts without a "#version" line are GLSL ES texts: "#version 100" is put
// in front of them (the core context compiles ES texts that say so). The
// vertex text's own main() is renamed by a macro and called from a main()
// the device appends, which maps the clip position the shader computed
// (Direct3D conventions: y up, depth 0..1, the caller's half-pixel shift
// folded in) to the device's conventions (y negated for top-row-first
// targets, depth -1..1, shift removed), exactly as the built-in program's
// matrix does. Attribute names are bound to the device's input locations
// before linking.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/gfx/gl_device_impl.h"

namespace kv::gfx::gl {
namespace {

constexpr const char* kClipAdjustName = "kvDevClipAdjust";

const char kVertexTail[] = R"(
#undef main
uniform vec2 kvDevClipAdjust;
void main() {
  kv_user_main();
  gl_Position = vec4(gl_Position.x - kvDevClipAdjust.x * gl_Position.w,
                     kvDevClipAdjust.y * gl_Position.w - gl_Position.y,
                     2.0 * gl_Position.z - gl_Position.w, gl_Position.w);
}
)";

size_t SkipSpaceAndComments(const std::string& t, size_t i) {
  while (i < t.size()) {
    if (std::isspace(static_cast<unsigned char>(t[i]))) {
      ++i;
    } else if (t.compare(i, 2, "//") == 0) {
      i = t.find('\n', i);
      if (i == std::string::npos) return t.size();
    } else if (t.compare(i, 2, "/*") == 0) {
      const size_t end = t.find("*/", i + 2);
      if (end == std::string::npos) return t.size();
      i = end + 2;
    } else {
      break;
    }
  }
  return i;
}

// The text as compiled; a #line directive keeps the compiler's line
// numbers those of the original text.
std::string PrepareSource(const std::string& text, bool vertex) {
  const size_t at = SkipSpaceAndComments(text, 0);
  std::string head, body;
  int bodyLine = 1;
  if (text.compare(at, 8, "#version") == 0) {
    const size_t eol = text.find('\n', at);
    head = eol == std::string::npos ? text + "\n" : text.substr(0, eol + 1);
    if (eol != std::string::npos) body = text.substr(eol + 1);
    bodyLine += static_cast<int>(std::count(head.begin(), head.end(), '\n'));
  } else {
    head = "#version 100\n";
    body = text;
  }
  if (vertex) head += "#define main kv_user_main\n";
  head += "#line " + std::to_string(bodyLine) + "\n";
  return vertex ? head + body + kVertexTail : head + body;
}

// A stage compiles only when the compiler has nothing to say: a log with
// any text (warnings too) fails the stage with that text.
GLuint CompileStage(GLenum kind, const std::string& text, std::string* log) {
  GLuint shader = glCreateShader(kind);
  const char* src = text.c_str();
  glShaderSource(shader, 1, &src, nullptr);
  glCompileShader(shader);
  GLint ok = 0, length = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string text_(static_cast<size_t>(std::max(length, 1)), '\0');
  if (length > 0) glGetShaderInfoLog(shader, length, nullptr, text_.data());
  text_.resize(std::strlen(text_.c_str()));
  if (ok && text_.find_first_not_of(" \t\r\n") == std::string::npos) return shader;
  *log = text_.empty() ? "compilation failed" : text_;
  glDeleteShader(shader);
  return 0;
}

// Kind and shape of a reflected uniform type; false for types uploads
// cannot address (images, atomic counters ...).
bool Classify(GLenum type, ShaderUniform* u) {
  auto set = [u](UniformKind k, int columns, int rows) {
    u->kind = k;
    u->columns = columns;
    u->rows = rows;
    return true;
  };
  switch (type) {
    case GL_FLOAT: return set(UniformKind::Float, 1, 1);
    case GL_FLOAT_VEC2: return set(UniformKind::Float, 2, 1);
    case GL_FLOAT_VEC3: return set(UniformKind::Float, 3, 1);
    case GL_FLOAT_VEC4: return set(UniformKind::Float, 4, 1);
    case GL_INT:
    case GL_UNSIGNED_INT: return set(UniformKind::Int, 1, 1);
    case GL_INT_VEC2:
    case GL_UNSIGNED_INT_VEC2: return set(UniformKind::Int, 2, 1);
    case GL_INT_VEC3:
    case GL_UNSIGNED_INT_VEC3: return set(UniformKind::Int, 3, 1);
    case GL_INT_VEC4:
    case GL_UNSIGNED_INT_VEC4: return set(UniformKind::Int, 4, 1);
    case GL_BOOL: return set(UniformKind::Bool, 1, 1);
    case GL_BOOL_VEC2: return set(UniformKind::Bool, 2, 1);
    case GL_BOOL_VEC3: return set(UniformKind::Bool, 3, 1);
    case GL_BOOL_VEC4: return set(UniformKind::Bool, 4, 1);
    case GL_FLOAT_MAT2: return set(UniformKind::Float, 2, 2);
    case GL_FLOAT_MAT3: return set(UniformKind::Float, 3, 3);
    case GL_FLOAT_MAT4: return set(UniformKind::Float, 4, 4);
    case GL_FLOAT_MAT2x3: return set(UniformKind::Float, 2, 3);
    case GL_FLOAT_MAT2x4: return set(UniformKind::Float, 2, 4);
    case GL_FLOAT_MAT3x2: return set(UniformKind::Float, 3, 2);
    case GL_FLOAT_MAT3x4: return set(UniformKind::Float, 3, 4);
    case GL_FLOAT_MAT4x2: return set(UniformKind::Float, 4, 2);
    case GL_FLOAT_MAT4x3: return set(UniformKind::Float, 4, 3);
    case GL_SAMPLER_1D:
    case GL_SAMPLER_2D:
    case GL_SAMPLER_3D:
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_1D_SHADOW:
    case GL_SAMPLER_2D_SHADOW:
    case GL_SAMPLER_1D_ARRAY:
    case GL_SAMPLER_2D_ARRAY:
    case GL_SAMPLER_2D_ARRAY_SHADOW:
    case GL_SAMPLER_CUBE_SHADOW:
    case GL_SAMPLER_2D_RECT:
    case GL_SAMPLER_2D_MULTISAMPLE:
    case GL_SAMPLER_BUFFER:
    case GL_INT_SAMPLER_2D:
    case GL_INT_SAMPLER_3D:
    case GL_INT_SAMPLER_CUBE:
    case GL_INT_SAMPLER_2D_ARRAY:
    case GL_UNSIGNED_INT_SAMPLER_2D:
    case GL_UNSIGNED_INT_SAMPLER_3D:
    case GL_UNSIGNED_INT_SAMPLER_CUBE:
    case GL_UNSIGNED_INT_SAMPLER_2D_ARRAY: return set(UniformKind::Sampler, 1, 1);
    default: return false;
  }
}

bool IsUnsigned(GLenum type) {
  return type == GL_UNSIGNED_INT || type == GL_UNSIGNED_INT_VEC2 || type == GL_UNSIGNED_INT_VEC3 ||
         type == GL_UNSIGNED_INT_VEC4;
}

// Truncation toward zero; NaN gives 0 and values past the range saturate.
int64_t Truncate(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return INT64_MAX;
  if (v <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(v);
}

}  // namespace

void GlDevice::UseProgram(GLuint program) {
  if (usedProgram_ == program) return;
  glUseProgram(program);
  usedProgram_ = program;
}

GlShaderProgram* GlDevice::CreateShaderProgram(const ShaderProgramDesc& desc, ShaderError* error) {
  auto fail = [error](int stage, const std::string& text) -> GlShaderProgram* {
    if (error) *error = {text, stage};
    return nullptr;
  };
  if (desc.vertex.empty()) return fail(kShaderStageVertex, "the vertex shader text is empty");
  if (desc.fragment.empty()) return fail(kShaderStageFragment, "the fragment shader text is empty");
  std::string log;
  GLuint vs = CompileStage(GL_VERTEX_SHADER, PrepareSource(desc.vertex, true), &log);
  if (!vs) return fail(kShaderStageVertex, log);
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, PrepareSource(desc.fragment, false), &log);
  if (!fs) {
    glDeleteShader(vs);
    return fail(kShaderStageFragment, log);
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  uint32_t taken = 0;
  for (const std::string& name : desc.attributes) {
    const int location = ShaderAttributeLocation(name);
    if (location < 0 || (taken & (1u << location))) continue;
    taken |= 1u << location;
    glBindAttribLocation(program, static_cast<GLuint>(location), name.c_str());
  }
  glLinkProgram(program);
  glDetachShader(program, vs);
  glDetachShader(program, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    text.resize(std::strlen(text.c_str()));
    glDeleteProgram(program);
    return fail(kShaderStageVertex, text.empty() ? "linking failed" : text);
  }

  auto* p = new GlShaderProgram;
  p->program = program;
  p->clipAdjust = glGetUniformLocation(program, kClipAdjustName);
  GLint count = 0, longest = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
  std::vector<char> name(static_cast<size_t>(std::max(longest, 1)) + 1);
  for (GLint i = 0; i < count; ++i) {
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length, &size, &type,
                       name.data());
    std::string n(name.data(), static_cast<size_t>(std::max(length, 0)));
    if (n.rfind("gl_", 0) == 0 || n == kClipAdjustName) continue;
    if (n.size() > 3 && n.compare(n.size() - 3, 3, "[0]") == 0) n.resize(n.size() - 3);
    ShaderUniform u;
    if (!Classify(type, &u)) continue;
    const GLint location = glGetUniformLocation(program, n.c_str());
    if (location < 0) continue;  // inside a uniform block
    u.name = n;
    u.elements = std::max(1, size);
    p->uniforms.push_back(u);
    p->locations.push_back(location);
    p->types.push_back(type);
  }
  AssignSamplerStages(&p->uniforms);
  const GLuint previous = usedProgram_;
  UseProgram(program);
  for (size_t i = 0; i < p->uniforms.size(); ++i) {
    const ShaderUniform& u = p->uniforms[i];
    if (u.kind != UniformKind::Sampler || u.stage < 0) continue;
    std::vector<GLint> units(static_cast<size_t>(u.elements));
    for (int e = 0; e < u.elements; ++e) units[static_cast<size_t>(e)] = u.stage + e;
    glUniform1iv(p->locations[i], u.elements, units.data());
  }
  UseProgram(previous);
  userPrograms_.push_back(p);
  return p;
}

void GlDevice::ReleaseShaderProgram(ShaderProgram* in) {
  auto* p = static_cast<GlShaderProgram*>(in);
  auto it = std::find(userPrograms_.begin(), userPrograms_.end(), p);
  if (it == userPrograms_.end()) return;
  userPrograms_.erase(it);
  if (userProgram_ == p) {
    userProgram_ = nullptr;
    program_ = nullptr;
  }
  if (usedProgram_ == p->program) UseProgram(0);
  glDeleteProgram(p->program);
  delete p;
}

std::vector<ShaderUniform> GlDevice::GetShaderUniforms(const ShaderProgram* in) const {
  auto* p = static_cast<const GlShaderProgram*>(in);
  if (!p || std::find(userPrograms_.begin(), userPrograms_.end(), p) == userPrograms_.end()) return {};
  return p->uniforms;
}

void GlDevice::SetShaderProgram(ShaderProgram* in) {
  auto* p = static_cast<GlShaderProgram*>(in);
  if (p && std::find(userPrograms_.begin(), userPrograms_.end(), p) == userPrograms_.end()) p = nullptr;
  if (p == userProgram_) return;
  userProgram_ = p;
  if (p) {
    UseProgram(p->program);
  } else {
    program_ = nullptr;  // the built-in program is bound again at the next draw
  }
}

void GlDevice::ApplyUserProgram() {
  GlShaderProgram* p = userProgram_;
  UseProgram(p->program);
  if (!p->clipValid || p->clipX != shiftX_ || p->clipY != shiftY_) {
    glUniform2f(p->clipAdjust, shiftX_, shiftY_);
    p->clipX = shiftX_;
    p->clipY = shiftY_;
    p->clipValid = true;
  }
}

bool GlDevice::SetShaderUniform(int index, const double* values, int count) {
  GlShaderProgram* p = userProgram_;
  if (!p || index < 0 || index >= static_cast<int>(p->uniforms.size()) || (count > 0 && !values)) return false;
  const ShaderUniform& u = p->uniforms[static_cast<size_t>(index)];
  std::vector<double> packed;
  const int elements = PackUniformValues(u, values, count, &packed);
  if (elements == 0) return false;
  UseProgram(p->program);
  const GLint location = p->locations[static_cast<size_t>(index)];
  const GLenum type = p->types[static_cast<size_t>(index)];
  if (u.kind == UniformKind::Float) {
    std::vector<float> f(packed.begin(), packed.end());
    const float* v = f.data();
    switch (type) {
      case GL_FLOAT: glUniform1fv(location, elements, v); break;
      case GL_FLOAT_VEC2: glUniform2fv(location, elements, v); break;
      case GL_FLOAT_VEC3: glUniform3fv(location, elements, v); break;
      case GL_FLOAT_VEC4: glUniform4fv(location, elements, v); break;
      case GL_FLOAT_MAT2: glUniformMatrix2fv(location, elements, GL_FALSE, v); break;
      case GL_FLOAT_MAT3: glUniformMatrix3fv(location, elements, GL_FALSE, v); break;
      case GL_FLOAT_MAT4: glUniformMatrix4fv(location, elements, GL_FALSE, v); break;
      case GL_FLOAT_MAT2x3: glUniformMatrix2x3fv(location, elements, GL_FALSE, v); break;
      case GL_FLOAT_MAT2x4: glUniformMatrix2x4fv(location, elements, GL_FALSE, v); break;
      case GL_FLOAT_MAT3x2: glUniformMatrix3x2fv(location, elements, GL_FALSE, v); break;
      case GL_FLOAT_MAT3x4: glUniformMatrix3x4fv(location, elements, GL_FALSE, v); break;
      case GL_FLOAT_MAT4x2: glUniformMatrix4x2fv(location, elements, GL_FALSE, v); break;
      case GL_FLOAT_MAT4x3: glUniformMatrix4x3fv(location, elements, GL_FALSE, v); break;
      default: return false;
    }
    return true;
  }
  if (IsUnsigned(type)) {
    std::vector<GLuint> w(packed.size());
    for (size_t i = 0; i < packed.size(); ++i) w[i] = static_cast<GLuint>(Truncate(packed[i]));
    switch (u.columns) {
      case 1: glUniform1uiv(location, elements, w.data()); break;
      case 2: glUniform2uiv(location, elements, w.data()); break;
      case 3: glUniform3uiv(location, elements, w.data()); break;
      default: glUniform4uiv(location, elements, w.data()); break;
    }
    return true;
  }
  std::vector<GLint> w(packed.size());
  for (size_t i = 0; i < packed.size(); ++i) w[i] = static_cast<GLint>(static_cast<int32_t>(Truncate(packed[i])));
  switch (u.columns) {
    case 1: glUniform1iv(location, elements, w.data()); break;
    case 2: glUniform2iv(location, elements, w.data()); break;
    case 3: glUniform3iv(location, elements, w.data()); break;
    default: glUniform4iv(location, elements, w.data()); break;
  }
  return true;
}

}  // namespace kv::gfx::gl
