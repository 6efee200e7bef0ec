// The built-in program that stands in for the fixed-function pipeline:
// texture stage 0 (modulate or select), alpha test, linear fog (start equal
// to end gives the full fog colour, alpha kept) and per-vertex lighting.
#pragma once
#include <epoxy/gl.h>

#include <string>

namespace kv::gfx {

// Attribute locations shared by every layout.
enum : GLuint { kAttribPosition = 0, kAttribNormal = 1, kAttribColour = 2, kAttribTexCoord0 = 3, kAttribTexCoord1 = 4 };

struct FfpProgram {
  GLuint program = 0;
  GLint mvp = -1, worldView = -1, fogSource = -1, lighting = -1, ambient = -1, lightCount = -1;
  GLint lightDiffuse = -1, lightPos = -1, lightAtt = -1;
  GLint tex = -1, textured = -1, modulate = -1, alphaTest = -1, alphaFunc = -1, alphaRef = -1;
  GLint fog = -1, fogColour = -1, fogStart = -1, fogEnd = -1;
};

// Program variants: only the stages in use are compiled in, which keeps
// the per-pixel work of the common case (textured, modulated) small.
enum FfpFeature : uint32_t {
  kFfpFlat = 1,       // flat-shaded colours (first vertex)
  kFfpTextured = 2,   // stage 0 has a texture
  kFfpModulate = 4,   // texture x vertex colour (else the texture alone)
  kFfpAlphaTest = 8,
  kFfpFog = 16,
  kFfpLighting = 32,
};

bool BuildFfpProgram(uint32_t features, FfpProgram* out, std::string* error);

}  // namespace kv::gfx
