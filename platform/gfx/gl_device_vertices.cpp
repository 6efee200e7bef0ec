// The OpenGL device: vertex buffers, layouts and draws.
#include <algorithm>
#include <cstring>

#include "platform/gfx/gl_device_impl.h"

namespace kv::gfx::gl {

GlVertexBuffer* GlDevice::CreateVertexBuffer(size_t bytes, bool dynamic) {
  if (bytes == 0) return nullptr;
  auto* b = new GlVertexBuffer;
  b->size = bytes;
  b->dynamic = dynamic;
  bool ok = true;
  if (dynamic) {
    ok = AddStorage(b);
    if (ok) UseStorage(b, 0);
  } else {
    ClearGlErrors();
    glGenBuffers(1, &b->vbo);
    BindVbo(b->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STATIC_DRAW);
    ok = glGetError() == GL_NO_ERROR;
  }
  if (!b->dynamic || !persistentBuffers_) b->shadow.resize(bytes);
  attribsValid_ = false;
  if (!ok) {
    DestroyVertexBuffer(b);
    return nullptr;
  }
  buffers_.push_back(b);
  return b;
}

void GlDevice::DestroyVertexBuffer(GlVertexBuffer* b) {
  for (GlBufferStorage& s : b->storages) DeleteStorage(s);
  if (b->storages.empty() && b->vbo) {
    if (boundVbo_ == b->vbo) boundVbo_ = 0;
    glDeleteBuffers(1, &b->vbo);
  }
  delete b;
}

void GlDevice::ReleaseVertexBuffer(VertexBuffer* in) {
  GlVertexBuffer* b = static_cast<GlVertexBuffer*>(in);
  if (!b) return;
  auto it = std::find(buffers_.begin(), buffers_.end(), b);
  if (it == buffers_.end()) return;
  buffers_.erase(it);
  if (stream_ == b) stream_ = nullptr;
  attribsValid_ = false;
  DestroyVertexBuffer(b);
}

bool GlDevice::AddStorage(GlVertexBuffer* b) {
  GlBufferStorage s;
  ClearGlErrors();
  glGenBuffers(1, &s.vbo);
  BindVbo(s.vbo);
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(b->size);
  if (persistentBuffers_) {
    const GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
    glBufferStorage(GL_ARRAY_BUFFER, bytes, nullptr, access);
    s.map = static_cast<uint8_t*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, bytes, access));
  } else {
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  }
  if (glGetError() != GL_NO_ERROR || (persistentBuffers_ && !s.map)) {
    DeleteStorage(s);
    return false;
  }
  b->storages.push_back(s);
  return true;
}

void GlDevice::DeleteStorage(GlBufferStorage& s) {
  if (s.map) {
    BindVbo(s.vbo);
    glUnmapBuffer(GL_ARRAY_BUFFER);
  }
  if (boundVbo_ == s.vbo) boundVbo_ = 0;
  glDeleteBuffers(1, &s.vbo);
  s = GlBufferStorage{};
}

void GlDevice::UseStorage(GlVertexBuffer* b, size_t index) {
  b->current = index;
  b->vbo = b->storages[index].vbo;
  if (stream_ == b) attribsValid_ = false;
}

uint64_t GlDevice::CompletedFrame() {
  size_t done = 0;
  for (; done < fences_.size(); ++done) {
    const GLenum r = glClientWaitSync(fences_[done].sync, 0, 0);
    if (r != GL_ALREADY_SIGNALED && r != GL_CONDITION_SATISFIED) break;
    completedFrame_ = fences_[done].frame;
    glDeleteSync(fences_[done].sync);
  }
  fences_.erase(fences_.begin(), fences_.begin() + static_cast<std::ptrdiff_t>(done));
  return completedFrame_;
}

bool GlDevice::StorageFree(const GlBufferStorage& s) { return s.frame <= completedFrame_; }

void GlDevice::FenceFrame() {
  if (!frameDrewStorage_) return;
  fences_.push_back({glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0), frame_});
  frameDrewStorage_ = false;
  ++frame_;
}

void GlDevice::WaitForFrame(uint64_t frame) {
  if (frame >= frame_) FenceFrame();
  while (completedFrame_ < frame && !fences_.empty()) {
    glClientWaitSync(fences_.front().sync, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000);
    CompletedFrame();
  }
}

void GlDevice::EndScene() {
  FenceFrame();
  CompletedFrame();
}

void GlDevice::MarkStreamDrawn() {
  if (stream_->storages.empty()) return;
  stream_->storages[stream_->current].frame = frame_;
  frameDrewStorage_ = true;
}

void GlDevice::MoveToFreeStorage(GlVertexBuffer* b) {
  CompletedFrame();
  if (StorageFree(b->storages[b->current])) return;  // nothing unfinished reads it
  for (size_t i = 0; i < b->storages.size(); ++i)
    if (StorageFree(b->storages[i])) return UseStorage(b, i);
  auto oldest = [b] {
    size_t at = 0;
    for (size_t i = 1; i < b->storages.size(); ++i)
      if (b->storages[i].frame < b->storages[at].frame) at = i;
    return at;
  };
  const size_t count = b->storages.size();
  if (count < 3 || (count < kDynamicStorageCount && (count + 1) * b->size <= kDynamicStorageBytes)) {
    if (AddStorage(b)) return UseStorage(b, count);
  } else {
    // The set is full and all of it in use: the oldest storage goes to the
    // driver (deleted once its draws are done) and a fresh one takes its place.
    const size_t at = oldest();
    GlBufferStorage retired = b->storages[at];
    b->storages.erase(b->storages.begin() + static_cast<std::ptrdiff_t>(at));
    DeleteStorage(retired);
    if (AddStorage(b)) return UseStorage(b, b->storages.size() - 1);
  }
  // No new storage to be had: wait for the oldest frame still drawing.
  const size_t at = oldest();
  WaitForFrame(b->storages[at].frame);
  UseStorage(b, at);
}

void* GlDevice::LockVertexBuffer(VertexBuffer* in, size_t offset, size_t bytes, uint32_t flags) {
  GlVertexBuffer* b = static_cast<GlVertexBuffer*>(in);
  if (!b || b->locked || offset > b->size) return nullptr;
  if (bytes == 0 || offset + bytes > b->size) bytes = b->size - offset;
  if (b->dynamic && (flags & kLockDiscard)) {
    MoveToFreeStorage(b);
    b->dirtyLo = b->dirtyHi = 0;
  } else if (b->dynamic && !(flags & kLockNoOverwrite) && persistentBuffers_) {
    // A plain lock of mapped storage: wait until no draw reads it.
    WaitForFrame(b->storages[b->current].frame);
  }
  b->locked = true;
  if (uint8_t* map = b->dynamic ? b->storages[b->current].map : nullptr) return map + offset;
  if (b->dirtyLo == b->dirtyHi) {
    b->dirtyLo = offset;
    b->dirtyHi = offset + bytes;
  } else {
    b->dirtyLo = std::min(b->dirtyLo, offset);
    b->dirtyHi = std::max(b->dirtyHi, offset + bytes);
  }
  return b->shadow.data() + offset;
}

bool GlDevice::UnlockVertexBuffer(VertexBuffer* in) {
  GlVertexBuffer* b = static_cast<GlVertexBuffer*>(in);
  if (!b || !b->locked) return false;
  b->locked = false;
  return true;
}

GlVertexLayout* GlDevice::CreateVertexLayout(const VertexElement* elements, int count, int stride) {
  auto* l = new GlVertexLayout;
  l->elements.assign(elements, elements + std::max(0, count));
  l->stride = stride;
  layouts_.push_back(l);
  return l;
}

void GlDevice::ReleaseVertexLayout(VertexLayout* in) {
  GlVertexLayout* l = static_cast<GlVertexLayout*>(in);
  auto it = std::find(layouts_.begin(), layouts_.end(), l);
  if (it == layouts_.end()) return;
  layouts_.erase(it);
  declCache_.erase(l);
  if (currentLayout_ == l) currentLayout_ = nullptr;
  attribsValid_ = false;
  delete l;
}

void GlDevice::SetFVF(uint32_t fvf) {
  if (currentLayout_ == nullptr && fvf == fvf_) return;
  fvf_ = fvf;
  currentLayout_ = nullptr;
  attribsValid_ = false;
}

void GlDevice::SetVertexLayout(VertexLayout* in) {
  GlVertexLayout* layout = static_cast<GlVertexLayout*>(in);
  if (currentLayout_ == layout) return;
  currentLayout_ = layout;
  attribsValid_ = false;
}

void GlDevice::SetStreamSource(VertexBuffer* in, size_t byteOffset, int stride) {
  GlVertexBuffer* buffer = static_cast<GlVertexBuffer*>(in);
  if (stream_ == buffer && streamOffset_ == byteOffset && streamStride_ == stride) return;
  stream_ = buffer;
  streamOffset_ = byteOffset;
  streamStride_ = stride;
  attribsValid_ = false;
}

void GlDevice::DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) {
  if (!stream_ || primitiveCount <= 0) return;
  int count = VerticesFor(type, primitiveCount);
  size_t stride = static_cast<size_t>(streamStride_);
  size_t from = streamOffset_ + stride * static_cast<size_t>(startVertex);
  size_t to = from + stride * static_cast<size_t>(count);
  if (to > stream_->size) return;
  UploadRange(stream_, from, to);
  if (!PrepareDraw(stream_->vbo, streamOffset_, streamStride_)) return;
  MarkStreamDrawn();
  glDrawArrays(GlPrimitive(type), startVertex, count);
}

void GlDevice::DrawIndexedQuads(int startVertex, int quadCount) {
  if (!stream_ || quadCount <= 0 || startVertex < 0) return;
  size_t stride = static_cast<size_t>(streamStride_);
  size_t from = streamOffset_ + stride * static_cast<size_t>(startVertex);
  size_t to = from + stride * 4 * static_cast<size_t>(quadCount);
  if (to > stream_->size) return;
  UploadRange(stream_, from, to);
  if (!PrepareDraw(stream_->vbo, streamOffset_, streamStride_)) return;
  MarkStreamDrawn();
  for (int done = 0; done < quadCount; done += kQuadsPerIndexedDraw) {
    const int n = std::min(kQuadsPerIndexedDraw, quadCount - done);
    glDrawElementsBaseVertex(GL_TRIANGLES, n * 6, GL_UNSIGNED_SHORT, nullptr, startVertex + done * 4);
  }
}

void GlDevice::DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const void* vertices, int stride) {
  if (!vertices || primitiveCount <= 0 || stride <= 0) return;
  int count = VerticesFor(type, primitiveCount);
  BindVbo(upBuffer_);
  GLsizeiptr bytes = static_cast<GLsizeiptr>(count) * stride;
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices);
  attribsValid_ = false;
  if (!PrepareDraw(upBuffer_, 0, stride)) return;
  attribsValid_ = false;
  glDrawArrays(GlPrimitive(type), 0, count);
}

void GlDevice::BindVbo(GLuint vbo) {
  if (boundVbo_ == vbo) return;
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  boundVbo_ = vbo;
}

void GlDevice::UploadRange(GlVertexBuffer* b, size_t from, size_t to) {
  if (b->shadow.empty()) return;  // mapped storage: written in place
  size_t lo = std::max(from, b->dirtyLo), hi = std::min(to, b->dirtyHi);
  if (lo >= hi) return;
  BindVbo(b->vbo);
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(lo), static_cast<GLsizeiptr>(hi - lo),
                  b->shadow.data() + lo);
  if (lo == b->dirtyLo) b->dirtyLo = hi;
  if (b->dirtyLo >= b->dirtyHi) b->dirtyLo = b->dirtyHi = 0;
}

const GlLayout& GlDevice::LayoutForFvf(uint32_t fvf) {
  auto it = fvfCache_.find(fvf);
  if (it != fvfCache_.end()) return it->second;
  GlLayout l;
  int off = 0;
  if (fvf & kFvfXyzRhw) {
    l.attribs.push_back({kAttribPosition, 3, GL_FLOAT, GL_FALSE, off});
    off += 16;
  } else if (fvf & kFvfXyz) {
    l.attribs.push_back({kAttribPosition, 3, GL_FLOAT, GL_FALSE, off});
    off += 12;
  }
  if (fvf & kFvfNormal) {
    l.attribs.push_back({kAttribNormal, 3, GL_FLOAT, GL_FALSE, off});
    off += 12;
  }
  if (fvf & kFvfDiffuse) {
    l.attribs.push_back({kAttribColour, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, off});
    off += 4;
    l.hasColour = true;
  }
  if (fvf & kFvfTex1) {
    l.attribs.push_back({kAttribTexCoord0, 2, GL_FLOAT, GL_FALSE, off});
    off += 8;
  }
  l.stride = off;
  return fvfCache_.emplace(fvf, l).first->second;
}

const GlLayout& GlDevice::LayoutForDecl(GlVertexLayout* d) {
  auto it = declCache_.find(d);
  if (it != declCache_.end()) return it->second;
  GlLayout l;
  l.stride = d->stride;
  for (const VertexElement& e : d->elements) {
    int loc = -1;
    switch (e.usage) {
      case VertexUsage::Position:
      case VertexUsage::PositionT: loc = e.usageIndex == 0 ? static_cast<int>(kAttribPosition) : -1; break;
      case VertexUsage::Normal: loc = e.usageIndex == 0 ? static_cast<int>(kAttribNormal) : -1; break;
      case VertexUsage::Colour: loc = e.usageIndex == 0 ? static_cast<int>(kAttribColour) : e.usageIndex == 1 ? 5 : -1; break;
      case VertexUsage::TexCoord: loc = e.usageIndex < 2 ? kAttribTexCoord0 + e.usageIndex : 6 + e.usageIndex - 2; break;
      case VertexUsage::BlendWeight: loc = 10; break;
      case VertexUsage::BlendIndices: loc = 11; break;
      case VertexUsage::Tangent: loc = 12; break;
      case VertexUsage::Binormal: loc = 13; break;
      case VertexUsage::PointSize: loc = 14; break;
      case VertexUsage::Fog: loc = 15; break;
      default: break;
    }
    if (loc < 0 || loc > 15) continue;
    Attrib a{static_cast<GLuint>(loc), 4, GL_FLOAT, GL_FALSE, e.offset};
    switch (e.type) {
      case VertexElementType::Float1: a.size = 1; break;
      case VertexElementType::Float2: a.size = 2; break;
      case VertexElementType::Float3: a.size = 3; break;
      case VertexElementType::Float4: a.size = 4; break;
      case VertexElementType::Colour: a = {a.location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, e.offset}; break;
      case VertexElementType::UByte4: a = {a.location, 4, GL_UNSIGNED_BYTE, GL_FALSE, e.offset}; break;
    }
    if (loc == kAttribColour) l.hasColour = true;
    l.attribs.push_back(a);
  }
  return declCache_.emplace(d, l).first->second;
}

bool GlDevice::PrepareDraw(GLuint vbo, size_t byteOffset, int stride) {
  ApplyFramebuffer();
  ApplyViewport();
  if (!attribsValid_) {
    const GlLayout& l = currentLayout_ ? LayoutForDecl(currentLayout_) : LayoutForFvf(fvf_);
    BindVbo(vbo);
    uint32_t used = 0;
    bool normals = false;
    for (const Attrib& a : l.attribs) {
      glEnableVertexAttribArray(a.location);
      glVertexAttribPointer(a.location, a.size, a.type, a.normalized, stride,
                            reinterpret_cast<const void*>(byteOffset + static_cast<size_t>(a.offset)));
      used |= 1u << a.location;
      if (a.location == kAttribNormal) normals = true;
    }
    for (GLuint i = 0; i < 16; ++i) {
      if (used & (1u << i)) continue;
      if (enabledAttribs_ & (1u << i)) glDisableVertexAttribArray(i);
    }
    enabledAttribs_ = used;
    // Missing colours read as opaque white, missing normals as zero.
    if (!(used & (1u << kAttribColour))) glVertexAttrib4f(kAttribColour, 1, 1, 1, 1);
    if (!(used & (1u << kAttribNormal))) glVertexAttrib3f(kAttribNormal, 0, 0, 0);
    if (!(used & (1u << kAttribTexCoord0))) glVertexAttrib2f(kAttribTexCoord0, 0, 0);
    if (normals != currentHasNormals_) {
      currentHasNormals_ = normals;
      dirty_ |= kDirtyLights;
    }
    attribsValid_ = true;
  }
  ApplyRenderStates();
  ApplyProgram();
  dirty_ = 0;
  return true;
}

}  // namespace kv::gfx::gl
