#include "platform/gfx/gl_ffp_program.h"

namespace kv::gfx {
namespace {

// Matrices arrive as row-major memory for row vectors; read column-major by
// GLSL, `M * v` then computes v x M.
const char kVertex[] = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUV;
uniform mat4 uMVP;
uniform mat4 uWorldView;
uniform int uFogSource;  // 0 depth z, 1 depth w, 2 eye z, 3 eye distance
uniform bool uLighting;
uniform vec4 uAmbient;
uniform int uLightCount;
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightPos[8];  // eye space; w 0 = direction (towards the light), 1 = position
uniform vec4 uLightAtt[8];  // attenuation 0, 1, 2, range
COLOUR_QUAL out vec4 vColour;
out vec2 vUV;
out float vFog;
void main() {
  vec4 p = vec4(aPos, 1.0);
  vec4 clip = uMVP * p;
  gl_Position = clip;
  vUV = aUV;
  vec4 c = aColour;
  vec4 eye = vec4(0.0);
#if FOG || LIGHTING
  eye = uWorldView * p;
#endif
#if LIGHTING
  {
    vec3 n = mat3(uWorldView) * aNormal;
    float len = length(n);
    n = len > 0.0 ? n / len : n;
    vec3 sum = uAmbient.rgb;
    for (int i = 0; i < uLightCount; ++i) {
      vec3 l;
      float att = 1.0;
      if (uLightPos[i].w == 0.0) {
        l = uLightPos[i].xyz;
      } else {
        vec3 d = uLightPos[i].xyz - eye.xyz;
        float dist = length(d);
        if (uLightAtt[i].w > 0.0 && dist > uLightAtt[i].w) continue;
        l = dist > 0.0 ? d / dist : vec3(0.0);
        float q = uLightAtt[i].x + uLightAtt[i].y * dist + uLightAtt[i].z * dist * dist;
        att = q > 0.0 ? 1.0 / q : 1.0;
      }
      sum += uLightDiffuse[i].rgb * max(dot(n, l), 0.0) * att;
    }
    c.rgb = clamp(c.rgb * sum, 0.0, 1.0);
  }
#endif
  vColour = c;
  vFog = 0.0;
#if FOG
  if (uFogSource == 0) vFog = clip.w != 0.0 ? (clip.z / clip.w + 1.0) * 0.5 : 0.0;
  else if (uFogSource == 1) vFog = clip.w;
  else if (uFogSource == 2) vFog = abs(eye.z);
  else vFog = length(eye.xyz);
#endif
}
)";

const char kFragment[] = R"(
COLOUR_QUAL in vec4 vColour;
in vec2 vUV;
in float vFog;
uniform sampler2D uTex;
uniform bool uTextured;
uniform bool uModulate;
uniform bool uAlphaTest;
uniform int uAlphaFunc;
uniform float uAlphaRef;
uniform bool uFog;
uniform vec4 uFogColour;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 oColour;
bool Passes(int f, float a, float r) {
  if (f == 1) return false;
  if (f == 2) return a < r;
  if (f == 3) return a == r;
  if (f == 4) return a <= r;
  if (f == 5) return a > r;
  if (f == 6) return a != r;
  if (f == 7) return a >= r;
  return true;
}
void main() {
#if TEXTURED
  vec4 t = texture(uTex, vUV);
#else
  vec4 t = vec4(1.0);
#endif
#if MODULATE
  vec4 c = t * vColour;
#else
  vec4 c = t;
#endif
#if ALPHA_TEST
  if (!Passes(uAlphaFunc, floor(c.a * 255.0 + 0.5), uAlphaRef)) discard;
#endif
#if FOG
  float f = uFogEnd == uFogStart ? 0.0 : clamp((uFogEnd - vFog) / (uFogEnd - uFogStart), 0.0, 1.0);
  c.rgb = mix(uFogColour.rgb, c.rgb, f);
#endif
  oColour = c;
}
)";

GLuint Compile(GLenum kind, const std::string& text, std::string* error) {
  GLuint shader = glCreateShader(kind);
  const char* src = text.c_str();
  glShaderSource(shader, 1, &src, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

bool BuildFfpProgram(uint32_t features, FfpProgram* out, std::string* error) {
  auto flag = [&](const char* name, uint32_t bit) {
    return std::string("#define ") + name + ((features & bit) ? " 1\n" : " 0\n");
  };
  std::string head = std::string("#version 330 core\n#define COLOUR_QUAL ") + ((features & kFfpFlat) ? "flat" : "") +
                     "\n" + flag("TEXTURED", kFfpTextured) + flag("MODULATE", kFfpModulate) +
                     flag("ALPHA_TEST", kFfpAlphaTest) + flag("FOG", kFfpFog) + flag("LIGHTING", kFfpLighting);
  GLuint vs = Compile(GL_VERTEX_SHADER, head + kVertex, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, head + kFragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glBindFragDataLocation(p, 0, "oColour");
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = log;
    glDeleteProgram(p);
    return false;
  }
  FfpProgram& f = *out;
  f.program = p;
  f.mvp = glGetUniformLocation(p, "uMVP");
  f.worldView = glGetUniformLocation(p, "uWorldView");
  f.fogSource = glGetUniformLocation(p, "uFogSource");
  f.lighting = glGetUniformLocation(p, "uLighting");
  f.ambient = glGetUniformLocation(p, "uAmbient");
  f.lightCount = glGetUniformLocation(p, "uLightCount");
  f.lightDiffuse = glGetUniformLocation(p, "uLightDiffuse");
  f.lightPos = glGetUniformLocation(p, "uLightPos");
  f.lightAtt = glGetUniformLocation(p, "uLightAtt");
  f.tex = glGetUniformLocation(p, "uTex");
  f.textured = glGetUniformLocation(p, "uTextured");
  f.modulate = glGetUniformLocation(p, "uModulate");
  f.alphaTest = glGetUniformLocation(p, "uAlphaTest");
  f.alphaFunc = glGetUniformLocation(p, "uAlphaFunc");
  f.alphaRef = glGetUniformLocation(p, "uAlphaRef");
  f.fog = glGetUniformLocation(p, "uFog");
  f.fogColour = glGetUniformLocation(p, "uFogColour");
  f.fogStart = glGetUniformLocation(p, "uFogStart");
  f.fogEnd = glGetUniformLocation(p, "uFogEnd");
  glUseProgram(p);
  glUniform1i(f.tex, 0);
  glUseProgram(0);
  return true;
}

}  // namespace kv::gfx
