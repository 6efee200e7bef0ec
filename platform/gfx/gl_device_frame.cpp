// The OpenGL device: start-up, the back buffer, present and reset.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gfx/gl_device_impl.h"

namespace kv::gfx::gl {

bool GlDevice::Init(const GlDeviceOptions& options, std::string* error) {
  const PresentParams& params = options.present;
  if (epoxy_gl_version() < 33) {
    if (error) *error = "OpenGL 3.3 is not available";
    return false;
  }
  if (!ProgramFor(kFfpTextured | kFfpModulate, error)) return false;
  GLint maxTex = 0, maxDraw = 1, maxAttach = 1;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTex);
  glGetIntegerv(GL_MAX_DRAW_BUFFERS, &maxDraw);
  glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &maxAttach);
  caps_.maxTextureWidth = caps_.maxTextureHeight = maxTex;
  caps_.simultaneousRenderTargets = std::max(1, std::min({maxDraw, maxAttach, 4}));
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  caps_.maxMultiSample = maxSamples;
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  description_ = renderer ? renderer : "OpenGL";

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &upBuffer_);
  persistentBuffers_ =
      options.persistentMapping && (epoxy_gl_version() >= 44 || epoxy_has_gl_extension("GL_ARB_buffer_storage"));
  // The quad index list, bound to the one vertex array for good.
  std::vector<uint16_t> indices(static_cast<size_t>(kQuadsPerIndexedDraw) * 6);
  for (int q = 0; q < kQuadsPerIndexedDraw; ++q) {
    static const uint16_t kCorners[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 6; ++i) indices[static_cast<size_t>(q) * 6 + i] = static_cast<uint16_t>(q * 4 + kCorners[i]);
  }
  glGenBuffers(1, &quadIndices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  glGenSamplers(8, samplers_);
  for (int i = 0; i < 8; ++i) {
    glBindSampler(i, samplers_[i]);
    sampler_[i][0] = kAddressWrap;
    sampler_[i][1] = kAddressWrap;
    sampler_[i][2] = kFilterPoint;
    sampler_[i][3] = kFilterPoint;
    ApplySampler(i);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  glFrontFace(GL_CCW);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DITHER);
  SetDefaultStates();

  backBuffer_.backBuffer = true;
  if (!ResizeBackBuffer(params.backBufferWidth, params.backBufferHeight, params.multiSample)) {
    if (error) *error = "cannot create the back buffer";
    return false;
  }
  context_->SetSwapInterval(params.vsync ? 1 : 0);
  targets_[0] = &backBuffer_;
  depthOwner_ = &backBuffer_;
  viewport_ = {0, 0, params.backBufferWidth, params.backBufferHeight, 0.0f, 1.0f};
  std::memcpy(world_, kIdentity, sizeof world_);
  std::memcpy(view_, kIdentity, sizeof view_);
  std::memcpy(projection_, kIdentity, sizeof projection_);
  fbDirty_ = true;
  dirty_ = kDirtyAll;
  return true;
}

bool GlDevice::Present() {
  if (!context_->HasWindow()) {
    glFlush();
    return true;
  }
  int w = 0, h = 0;
  context_->DrawableSize(&w, &h);
  ResolveBackBuffer();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, backBuffer_.desc.width, backBuffer_.desc.height, 0, h, w, 0, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  context_->Swap();
  fbDirty_ = true;
  return true;
}

bool GlDevice::Reset(const PresentParams& params) {
  context_->SetSwapInterval(params.vsync ? 1 : 0);
  bool ok = ResizeBackBuffer(params.backBufferWidth, params.backBufferHeight, params.multiSample);
  for (int i = 1; i < 4; ++i) targets_[i] = nullptr;
  targets_[0] = &backBuffer_;
  depthOwner_ = &backBuffer_;
  fbDirty_ = true;
  viewport_ = {0, 0, backBuffer_.desc.width, backBuffer_.desc.height, 0.0f, 1.0f};
  viewportDirty_ = true;
  return ok;
}

bool GlDevice::GetRasterStatus(bool* inVBlank) {
  if (inVBlank) *inVBlank = false;
  return false;
}

void GlDevice::SetDefaultStates() {
  std::fill(std::begin(rs_), std::end(rs_), 0u);
  auto set = [this](RenderState s, uint32_t v) { rs_[static_cast<uint32_t>(s)] = v; };
  set(RenderState::ZEnable, 1);
  set(RenderState::FillMode, 3);
  set(RenderState::ShadeMode, 2);
  set(RenderState::ZWriteEnable, 1);
  set(RenderState::SrcBlend, 2);
  set(RenderState::DestBlend, 1);
  set(RenderState::CullMode, 3);
  set(RenderState::ZFunc, 4);
  set(RenderState::AlphaFunc, 8);
  set(RenderState::FogEnd, 0x3F800000u);
  set(RenderState::StencilFail, 1);
  set(RenderState::StencilZFail, 1);
  set(RenderState::StencilPass, 1);
  set(RenderState::StencilFunc, 8);
  set(RenderState::StencilMask, 0xFFFFFFFFu);
  set(RenderState::StencilWriteMask, 0xFFFFFFFFu);
  set(RenderState::Lighting, 1);
  set(RenderState::ColorWriteEnable, 0xF);
}

bool GlDevice::ResizeBackBuffer(int w, int h, int samples) {
  DestroyGlObjects(&backBuffer_);
  backBuffer_.desc = TextureDesc{std::max(1, w), std::max(1, h), 1, TextureFormat::A8R8G8B8, true};
  fbDirty_ = true;
  if (!CreateGlObjects(&backBuffer_)) return false;
  if (samples <= 1) return true;
  if (samples > caps_.maxMultiSample) return false;
  GlTexture& b = backBuffer_;
  ClearGlErrors();
  glGenRenderbuffers(1, &b.msColour);
  glBindRenderbuffer(GL_RENDERBUFFER, b.msColour);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, b.desc.width, b.desc.height);
  glGenRenderbuffers(1, &b.msDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, b.msDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, b.desc.width, b.desc.height);
  glGenFramebuffers(1, &b.msFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, b.msFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.msColour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, b.msDepth);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
  if (!ok) {
    DestroyGlObjects(&b);
    return false;
  }
  b.samples = samples;
  return true;
}

void GlDevice::ResolveBackBuffer() {
  GlTexture& b = backBuffer_;
  if (b.samples <= 1 || !b.unresolved) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, b.msFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, b.fbo);
  glBlitFramebuffer(0, 0, b.desc.width, b.desc.height, 0, 0, b.desc.width, b.desc.height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  b.unresolved = false;
  fbDirty_ = true;
}

GlDevice::~GlDevice() {
  context_->MakeCurrent();
  for (GlTexture* t : textures_) Destroy(t);
  for (GlVertexBuffer* b : buffers_) DestroyVertexBuffer(b);
  if (quadIndices_) glDeleteBuffers(1, &quadIndices_);
  for (const FrameFence& f : fences_) glDeleteSync(f.sync);
  for (GlVertexLayout* l : layouts_) delete l;
  DestroyGlObjects(&backBuffer_);
  if (scratchFbo_) glDeleteFramebuffers(1, &scratchFbo_);
  if (readFbo_) glDeleteFramebuffers(1, &readFbo_);
  if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
  glDeleteSamplers(8, samplers_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &upBuffer_);
  for (auto& p : programs_) glDeleteProgram(p.second.program);
  for (GlShaderProgram* p : userPrograms_) {
    glDeleteProgram(p->program);
    delete p;
  }
}

}  // namespace kv::gfx::gl
