// The OpenGL device: render and sampler states, transforms, lights and the
// fixed-function emulation program's uniforms.
#include <algorithm>
#include <cstring>

#include "platform/gfx/gl_device_impl.h"

namespace kv::gfx::gl {

void GlDevice::SetRenderState(RenderState state, uint32_t value) {
  uint32_t s = static_cast<uint32_t>(state);
  if (s >= 256) return;
  rs_[s] = value;
  switch (state) {
    case RenderState::ZEnable:
    case RenderState::ZWriteEnable:
    case RenderState::ZFunc: dirty_ |= kDirtyDepth; break;
    case RenderState::SrcBlend:
    case RenderState::DestBlend:
    case RenderState::AlphaBlendEnable: dirty_ |= kDirtyBlend; break;
    case RenderState::CullMode: dirty_ |= kDirtyCull; break;
    case RenderState::FillMode: dirty_ |= kDirtyFill; break;
    case RenderState::ColorWriteEnable: dirty_ |= kDirtyColourMask; break;
    case RenderState::StencilEnable:
    case RenderState::StencilFail:
    case RenderState::StencilZFail:
    case RenderState::StencilPass:
    case RenderState::StencilFunc:
    case RenderState::StencilRef:
    case RenderState::StencilMask:
    case RenderState::StencilWriteMask: dirty_ |= kDirtyStencil; break;
    case RenderState::Lighting:
    case RenderState::Ambient: dirty_ |= kDirtyLights | kDirtyUniforms; break;
    default: dirty_ |= kDirtyUniforms; break;
  }
}

void GlDevice::SetSamplerState(int stage, SamplerState state, uint32_t value) {
  if (stage < 0 || stage >= 8) return;
  int i = state == SamplerState::AddressU ? 0 : state == SamplerState::AddressV ? 1
                                           : state == SamplerState::MagFilter ? 2
                                                                              : 3;
  if (sampler_[stage][i] == value) return;
  sampler_[stage][i] = value;
  ApplySampler(stage);
}

void GlDevice::SetTextureStageModulate(bool modulate) {
  modulate_ = modulate;
  dirty_ |= kDirtyUniforms;
}

void GlDevice::SetTransform(TransformType type, const float m[16]) {
  float* dst = type == TransformType::World ? world_ : type == TransformType::View ? view_ : projection_;
  std::memcpy(dst, m, 16 * sizeof(float));
  dirty_ |= kDirtyMatrices | kDirtyLights | kDirtyUniforms;
}

void GlDevice::SetProjectionShift(float dx, float dy) {
  shiftX_ = dx;
  shiftY_ = dy;
  dirty_ |= kDirtyMatrices;
}

void GlDevice::SetLight(int index, const Light& light) {
  if (index < 0 || index >= 8) return;
  lights_[index] = light;
  dirty_ |= kDirtyLights;
}

void GlDevice::LightEnable(int index, bool on) {
  if (index < 0 || index >= 8) return;
  lightOn_[index] = on;
  dirty_ |= kDirtyLights;
}

void GlDevice::SetViewport(const Viewport& viewport) {
  viewport_ = viewport;
  viewportDirty_ = true;
}

void GlDevice::ApplySampler(int stage) {
  GLuint s = samplers_[stage];
  glSamplerParameteri(s, GL_TEXTURE_WRAP_S, sampler_[stage][0] == kAddressClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
  glSamplerParameteri(s, GL_TEXTURE_WRAP_T, sampler_[stage][1] == kAddressClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
  glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, sampler_[stage][2] == kFilterLinear ? GL_LINEAR : GL_NEAREST);
  glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, sampler_[stage][3] == kFilterLinear ? GL_LINEAR : GL_NEAREST);
}

void GlDevice::ApplyViewport() {
  if (!viewportDirty_) return;
  viewportDirty_ = false;
  glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
  glDepthRange(viewport_.minZ, viewport_.maxZ);
}

void GlDevice::ApplyRenderStates() {
  if (dirty_ & kDirtyDepth) {
    if (RS(RenderState::ZEnable)) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthMask(RS(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);
    glDepthFunc(GlCompare(RS(RenderState::ZFunc)));
  }
  if (dirty_ & kDirtyBlend) {
    if (RS(RenderState::AlphaBlendEnable)) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    uint32_t src = RS(RenderState::SrcBlend), dst = RS(RenderState::DestBlend);
    GLenum s = GlBlend(src, true), d = GlBlend(dst, false);
    if (src == 12 || src == 13) d = GlBlend(src, false);
    glBlendFunc(s, d);
  }
  if (dirty_ & kDirtyCull) {
    uint32_t c = RS(RenderState::CullMode);
    if (c == 2 || c == 3) {
      glEnable(GL_CULL_FACE);
      // Clip y is negated, so a face that is clockwise on screen is
      // counter-clockwise in GL window space.
      glCullFace(c == 2 ? GL_FRONT : GL_BACK);
    } else {
      glDisable(GL_CULL_FACE);
    }
  }
  if (dirty_ & kDirtyFill) {
    uint32_t f = RS(RenderState::FillMode);
    glPolygonMode(GL_FRONT_AND_BACK, f == 1 ? GL_POINT : f == 2 ? GL_LINE : GL_FILL);
  }
  if (dirty_ & kDirtyColourMask) {
    uint32_t m = RS(RenderState::ColorWriteEnable);
    glColorMask((m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0);
  }
  if (dirty_ & kDirtyStencil) {
    if (RS(RenderState::StencilEnable)) glEnable(GL_STENCIL_TEST);
    else glDisable(GL_STENCIL_TEST);
    glStencilFunc(GlCompare(RS(RenderState::StencilFunc)), static_cast<GLint>(RS(RenderState::StencilRef) & 0xFF),
                  RS(RenderState::StencilMask));
    glStencilOp(GlStencilOp(RS(RenderState::StencilFail)), GlStencilOp(RS(RenderState::StencilZFail)),
                GlStencilOp(RS(RenderState::StencilPass)));
    glStencilMask(RS(RenderState::StencilWriteMask));
  }
}

const FfpProgram* GlDevice::ProgramFor(uint32_t features, std::string* error) {
  auto it = programs_.find(features);
  if (it != programs_.end()) return &it->second;
  FfpProgram p;
  if (!BuildFfpProgram(features, &p, error)) return nullptr;
  return &programs_.emplace(features, p).first->second;
}

uint32_t GlDevice::CurrentFeatures() const {
  uint32_t f = 0;
  if (RS(RenderState::ShadeMode) == 1) f |= kFfpFlat;
  if (bound_[0]) f |= kFfpTextured;
  if (modulate_) f |= kFfpModulate;
  if (RS(RenderState::AlphaTestEnable)) f |= kFfpAlphaTest;
  if (RS(RenderState::FogEnable) && (RS(RenderState::FogTableMode) || RS(RenderState::FogVertexMode))) f |= kFfpFog;
  if (RS(RenderState::Lighting) && currentHasNormals_) f |= kFfpLighting;
  return f;
}

void GlDevice::ApplyProgram() {
  if (userProgram_) {
    ApplyUserProgram();
    return;
  }
  uint32_t features = CurrentFeatures();
  if (features != programFeatures_ || !program_) {
    std::string error;
    const FfpProgram* p = ProgramFor(features, &error);
    if (!p) p = ProgramFor(kFfpTextured | kFfpModulate, &error);
    programFeatures_ = features;
    program_ = p;
    // Building a variant leaves no program current, so bind unconditionally.
    glUseProgram(p->program);
    usedProgram_ = p->program;
    dirty_ |= kDirtyUniforms | kDirtyMatrices | kDirtyLights;
  }
  const FfpProgram& p = *program_;
  if (dirty_ & kDirtyMatrices) {
    float wv[16], wvp[16];
    Multiply(world_, view_, wv);
    Multiply(wv, projection_, wvp);
    // Remove the caller's half-pixel shift, then map to GL clip space:
    // y negated (top-row-first targets) and depth 0..1 -> -1..1.
    float adjust[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 2, 0, -shiftX_, shiftY_, -1, 1};
    float mvp[16];
    Multiply(wvp, adjust, mvp);
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, mvp);
    glUniformMatrix4fv(p.worldView, 1, GL_FALSE, wv);
    std::memcpy(worldView_, wv, sizeof wv);
  }
  if (dirty_ & kDirtyLights) {
    bool lighting = RS(RenderState::Lighting) != 0 && currentHasNormals_;
    glUniform1i(p.lighting, lighting ? 1 : 0);
    uint32_t a = RS(RenderState::Ambient);
    glUniform4f(p.ambient, ((a >> 16) & 255) / 255.0f, ((a >> 8) & 255) / 255.0f, (a & 255) / 255.0f, 1.0f);
    float diffuse[32], pos[32], att[32];
    int n = 0;
    for (int i = 0; i < 8; ++i) {
      if (!lightOn_[i]) continue;
      const Light& l = lights_[i];
      std::memcpy(diffuse + n * 4, l.diffuse, 16);
      if (l.type == 3) {
        // Direction towards the light, in eye space.
        float d[3];
        for (int k = 0; k < 3; ++k)
          d[k] = -(l.direction[0] * view_[0 * 4 + k] + l.direction[1] * view_[1 * 4 + k] +
                   l.direction[2] * view_[2 * 4 + k]);
        pos[n * 4 + 0] = d[0];
        pos[n * 4 + 1] = d[1];
        pos[n * 4 + 2] = d[2];
        pos[n * 4 + 3] = 0;
      } else {
        for (int k = 0; k < 3; ++k)
          pos[n * 4 + k] = l.position[0] * view_[0 * 4 + k] + l.position[1] * view_[1 * 4 + k] +
                           l.position[2] * view_[2 * 4 + k] + view_[3 * 4 + k];
        pos[n * 4 + 3] = 1;
      }
      att[n * 4 + 0] = l.attenuation0;
      att[n * 4 + 1] = l.attenuation1;
      att[n * 4 + 2] = l.attenuation2;
      att[n * 4 + 3] = l.range;
      ++n;
    }
    glUniform1i(p.lightCount, n);
    if (n) {
      glUniform4fv(p.lightDiffuse, n, diffuse);
      glUniform4fv(p.lightPos, n, pos);
      glUniform4fv(p.lightAtt, n, att);
    }
  }
  if (dirty_ & kDirtyUniforms) {
    glUniform1i(p.textured, bound_[0] ? 1 : 0);
    glUniform1i(p.modulate, modulate_ ? 1 : 0);
    glUniform1i(p.alphaTest, RS(RenderState::AlphaTestEnable) ? 1 : 0);
    glUniform1i(p.alphaFunc, static_cast<GLint>(RS(RenderState::AlphaFunc)));
    glUniform1f(p.alphaRef, static_cast<float>(RS(RenderState::AlphaRef)));
    uint32_t table = RS(RenderState::FogTableMode), vertex = RS(RenderState::FogVertexMode);
    bool fog = RS(RenderState::FogEnable) != 0 && (table != 0 || vertex != 0);
    glUniform1i(p.fog, fog ? 1 : 0);
    int source = 0;
    if (table != 0) source = projection_[11] == 1.0f ? 1 : 0;
    else source = RS(RenderState::RangeFogEnable) ? 3 : 2;
    glUniform1i(p.fogSource, source);
    uint32_t c = RS(RenderState::FogColor);
    glUniform4f(p.fogColour, ((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f,
                (c >> 24) / 255.0f);
    glUniform1f(p.fogStart, FloatBits(RS(RenderState::FogStart)));
    glUniform1f(p.fogEnd, FloatBits(RS(RenderState::FogEnd)));
  }
}

}  // namespace kv::gfx::gl
