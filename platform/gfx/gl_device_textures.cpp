// The OpenGL device: textures, render targets, clears and pixel transfers.
#include <algorithm>
#include <cstring>

#include "platform/gfx/gl_device_impl.h"

namespace kv::gfx::gl {

GlTexture* GlDevice::CreateTexture(const TextureDesc& desc) {
  if (desc.width <= 0 || desc.height <= 0 || desc.width > caps_.maxTextureWidth ||
      desc.height > caps_.maxTextureHeight)
    return nullptr;
  auto* t = new GlTexture;
  t->desc = desc;
  if (t->desc.levels < 1) t->desc.levels = 1;
  if (desc.renderTarget) t->desc.levels = 1;
  if (!CreateGlObjects(t)) {
    delete t;
    return nullptr;
  }
  textures_.push_back(t);
  return t;
}

void GlDevice::ReleaseTexture(Texture* in) {
  GlTexture* t = static_cast<GlTexture*>(in);
  if (!t || t->backBuffer) return;
  auto it = std::find(textures_.begin(), textures_.end(), t);
  if (it == textures_.end()) return;
  textures_.erase(it);
  for (int i = 0; i < 4; ++i)
    if (targets_[i] == t) {
      targets_[i] = i == 0 ? &backBuffer_ : nullptr;
      fbDirty_ = true;
    }
  if (depthOwner_ == t) {
    depthOwner_ = &backBuffer_;
    fbDirty_ = true;
  }
  for (int i = 0; i < 8; ++i)
    if (bound_[i] == t) bound_[i] = nullptr;
  Destroy(t);
}

TextureDesc GlDevice::GetTextureDesc(const Texture* t) const {
  return t ? static_cast<const GlTexture*>(t)->desc : TextureDesc{};
}

bool GlDevice::UpdateTexture(Texture* in, int level, int x, int y, int w, int h, const void* pixels, int pitch) {
  GlTexture* t = static_cast<GlTexture*>(in);
  if (!t || !pixels || t->backBuffer || level < 0 || level >= t->desc.levels) return false;
  int lw = std::max(1, t->desc.width >> level), lh = std::max(1, t->desc.height >> level);
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > lw || y + h > lh) return false;
  GlFormat f = FormatOf(t->desc.format);
  ClearGlErrors();
  glActiveTexture(GL_TEXTURE0 + 7);
  glBindTexture(GL_TEXTURE_2D, t->tex);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / f.bytes);
  glTexSubImage2D(GL_TEXTURE_2D, level, x, y, w, h, f.format, f.type, pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glBindTexture(GL_TEXTURE_2D, bound_[7] ? bound_[7]->tex : 0);
  return glGetError() == GL_NO_ERROR;
}

void GlDevice::SetTexture(int stage, Texture* in) {
  GlTexture* t = static_cast<GlTexture*>(in);
  if (stage < 0 || stage >= 8) return;
  if (bound_[stage] == t) return;
  bound_[stage] = t;
  glActiveTexture(GL_TEXTURE0 + stage);
  glBindTexture(GL_TEXTURE_2D, t ? t->tex : 0);
  if (stage == 0) dirty_ |= kDirtyUniforms;
}

bool GlDevice::SetRenderTarget(int index, Texture* in) {
  GlTexture* t = static_cast<GlTexture*>(in);
  if (index < 0 || index >= caps_.simultaneousRenderTargets) return false;
  if (index == 0 && !t) t = &backBuffer_;
  if (t && !t->desc.renderTarget && !t->backBuffer) return false;
  targets_[index] = t;
  fbDirty_ = true;
  if (index == 0) {  // a new first target resets the viewport to cover it
    viewport_ = {0, 0, t->desc.width, t->desc.height, 0.0f, 1.0f};
    viewportDirty_ = true;
  }
  return true;
}

bool GlDevice::SetDepthStencil(Texture* in) {
  GlTexture* owner = static_cast<GlTexture*>(in);
  if (owner && !owner->depth) return false;
  depthOwner_ = owner;
  fbDirty_ = true;
  return true;
}

bool GlDevice::ReadPixels(Texture* in, int x, int y, int w, int h, void* out, int pitch) {
  GlTexture* source = static_cast<GlTexture*>(in);
  if (!source || !out || w <= 0 || h <= 0) return false;
  if (x < 0 || y < 0 || x + w > source->desc.width || y + h > source->desc.height) return false;
  ClearGlErrors();
  BindForRead(source);
  glPixelStorei(GL_PACK_ROW_LENGTH, pitch / 4);
  glReadPixels(x, y, w, h, GL_BGRA, GL_UNSIGNED_BYTE, out);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  fbDirty_ = true;
  return glGetError() == GL_NO_ERROR;
}

bool GlDevice::StretchRect(Texture* sourceIn, const Rect& s, Texture* destIn, const Rect& d, bool linear) {
  GlTexture* source = static_cast<GlTexture*>(sourceIn);
  GlTexture* dest = static_cast<GlTexture*>(destIn);
  if (!source || !dest) return false;
  ClearGlErrors();
  BindForRead(source);
  if (dest->fbo) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dest->fbo);
  } else {
    if (!drawFbo_) glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, dest->tex, 0);
  }
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glBlitFramebuffer(s.left, s.top, s.right, s.bottom, d.left, d.top, d.right, d.bottom, GL_COLOR_BUFFER_BIT,
                    linear ? GL_LINEAR : GL_NEAREST);
  fbDirty_ = true;
  return glGetError() == GL_NO_ERROR;
}

void GlDevice::Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) {
  ApplyFramebuffer();
  ApplyViewport();
  GLbitfield bits = 0;
  if (flags & kClearTarget) {
    bits |= GL_COLOR_BUFFER_BIT;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f, (argb & 255) / 255.0f,
                 (argb >> 24) / 255.0f);
    dirty_ |= kDirtyColourMask;
  }
  if ((flags & kClearZBuffer) && depthOwner_) {
    bits |= GL_DEPTH_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    glClearDepth(z);
    dirty_ |= kDirtyDepth;
  }
  if ((flags & kClearStencil) && depthOwner_) {
    bits |= GL_STENCIL_BUFFER_BIT;
    glStencilMask(0xFF);
    glClearStencil(static_cast<GLint>(stencil & 0xFF));
    dirty_ |= kDirtyStencil;
  }
  if (!bits) return;
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
  glClear(bits);
  glDisable(GL_SCISSOR_TEST);
}

bool GlDevice::CreateGlObjects(GlTexture* t) {
  GlFormat f = FormatOf(t->desc.format);
  ClearGlErrors();
  glGenTextures(1, &t->tex);
  glActiveTexture(GL_TEXTURE0 + 7);
  glBindTexture(GL_TEXTURE_2D, t->tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, t->desc.levels - 1);
  for (int l = 0; l < t->desc.levels; ++l)
    glTexImage2D(GL_TEXTURE_2D, l, f.internal, std::max(1, t->desc.width >> l), std::max(1, t->desc.height >> l),
                 0, f.format, f.type, nullptr);
  glBindTexture(GL_TEXTURE_2D, bound_[7] ? bound_[7]->tex : 0);
  bool ok = glGetError() == GL_NO_ERROR;
  if (ok && (t->desc.renderTarget || t->backBuffer)) {
    if (t->desc.depthStencil || t->backBuffer) {
      glGenRenderbuffers(1, &t->depth);
      glBindRenderbuffer(GL_RENDERBUFFER, t->depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t->desc.width, t->desc.height);
    }
    glGenFramebuffers(1, &t->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->tex, 0);
    if (t->depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t->depth);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
    fbDirty_ = true;
  }
  if (!ok) DestroyGlObjects(t);
  return ok;
}

void GlDevice::DestroyGlObjects(GlTexture* t) {
  if (t->msFbo) glDeleteFramebuffers(1, &t->msFbo);
  if (t->msColour) glDeleteRenderbuffers(1, &t->msColour);
  if (t->msDepth) glDeleteRenderbuffers(1, &t->msDepth);
  t->msFbo = t->msColour = t->msDepth = 0;
  t->samples = 0;
  t->unresolved = false;
  if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
  if (t->depth) glDeleteRenderbuffers(1, &t->depth);
  if (t->tex) glDeleteTextures(1, &t->tex);
  t->fbo = t->depth = t->tex = 0;
  scratchKey_.clear();
}

void GlDevice::Destroy(GlTexture* t) {
  DestroyGlObjects(t);
  delete t;
}

void GlDevice::BindForRead(GlTexture* source) {
  if (source->backBuffer) ResolveBackBuffer();
  if (source->fbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source->fbo);
  } else {
    if (!readFbo_) glGenFramebuffers(1, &readFbo_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source->tex, 0);
  }
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  fbDirty_ = true;
}

void GlDevice::ApplyFramebuffer() {
  if (!fbDirty_) return;
  fbDirty_ = false;
  GlTexture* t0 = targets_[0];
  bool single = targets_[1] == nullptr && targets_[2] == nullptr && targets_[3] == nullptr;
  // A target's own framebuffer serves when its depth buffer (or none, for a
  // target made without one) is the one wanted.
  if (single && t0 && t0->msFbo && depthOwner_ == t0) {
    // The multisampled back buffer with its own depth: drawing goes to its
    // samples (resolved into the texture before any read).
    glBindFramebuffer(GL_FRAMEBUFFER, t0->msFbo);
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    t0->unresolved = true;
    targetHeight_ = t0->desc.height;
    return;
  }
  // Any other use of a multisampled back buffer draws into its texture: the
  // samples are resolved first so nothing drawn before is lost.
  for (GlTexture* t : {targets_[0], targets_[1], targets_[2], targets_[3]}) {
    if (t != nullptr && t->backBuffer) ResolveBackBuffer();
  }
  if (single && t0 && t0->fbo && (depthOwner_ == t0 || (depthOwner_ == nullptr && !t0->depth))) {
    glBindFramebuffer(GL_FRAMEBUFFER, t0->fbo);
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    targetHeight_ = t0->desc.height;
    return;
  }
  if (!scratchFbo_) glGenFramebuffers(1, &scratchFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, scratchFbo_);
  std::vector<const void*> key = {targets_[0], targets_[1], targets_[2], targets_[3], depthOwner_};
  if (key != scratchKey_) {
    GLenum bufs[4];
    for (int i = 0; i < 4; ++i) {
      GlTexture* t = targets_[i];
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, t ? t->tex : 0, 0);
      bufs[i] = t ? GL_COLOR_ATTACHMENT0 + i : GL_NONE;
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthOwner_ ? depthOwner_->depth : 0);
    glDrawBuffers(4, bufs);
    scratchKey_ = key;
  }
  targetHeight_ = t0 ? t0->desc.height : 0;
}

}  // namespace kv::gfx::gl
